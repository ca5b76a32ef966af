#include "shell/work_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "common/CL_Trad.h"
#include "qt/qt_text.h"

namespace tarvel::ui {

WorkProgress::WorkProgress(QWidget* parent, const std::string& label)
    : dialog_(std::make_unique<QProgressDialog>(parent)) {
    dialog_->setWindowModality(Qt::ApplicationModal);  // nothing else may change the data meanwhile
    dialog_->setLabelText(qt::toQString(label));
    dialog_->setCancelButtonText(qt::toQString(messageOr("WorkProgress", "L_Arreter", "Arr\xEAter")));
    dialog_->setMinimumDuration(1000);
    dialog_->setRange(0, 100);
    dialog_->setValue(0);
}

WorkProgress::~WorkProgress() = default;

void WorkProgress::step(int done, int total) {
    const int percent = total > 0 ? done * 100 / total : 0;
    dialog_->setValue(percent < 100 ? percent : 99);
    if (onPercent) onPercent(percent);
    QCoreApplication::processEvents();
}

bool WorkProgress::cancelled() const { return dialog_->wasCanceled(); }

}  // namespace tarvel::ui
