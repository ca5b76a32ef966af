#include "shell/work_progress.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>
#include <limits>

#include "common/CL_Trad.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"

namespace tarvel::ui {

class WorkProgress::CloseGuard : public QObject {
public:
    explicit CloseGuard(const QWidget& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~CloseGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window of the work's own boxes closes as ever; the others wait for the work.
        if (event->type() != QEvent::Close || !event->spontaneous()) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == &dialog_ || QApplication::activeModalWidget() == widget) return false;
        event->ignore();  // unseen but accepted, the close would still be done
        return true;
    }

private:
    const QWidget& dialog_;
};

WorkProgress::WorkProgress(QWidget* parent, const std::string& label, int showAfterMs, bool busy)
    : dialog_(std::make_unique<QProgressDialog>(parent)),
      showAfterMs_(showAfterMs),
      modalAtStart_(QApplication::activeModalWidget()),
      underWay_(programDataSet()) {
    dialog_->setWindowModality(Qt::ApplicationModal);  // nothing else may change the data meanwhile
    dialog_->setLabelText(qt::toQString(label));
    dialog_->setCancelButtonText(qt::toQString(messageOr("WorkProgress", "L_Arreter", "Arr\xEAter")));
    // The dialog's own timer would show it in the middle of a message box of the work,
    // whose buttons it would then block: it is shown by the steps alone.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->setRange(0, busy ? 0 : 100);
    dialog_->setValue(0);
    for (QTimer* timer : dialog_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) timer->stop();
    started_.start();
    closeGuard_ = std::make_unique<CloseGuard>(*dialog_);
}

WorkProgress::~WorkProgress() { close(); }

void WorkProgress::showWhenDue() {
    if (closed_ || dialog_->isVisible() || started_.elapsed() < showAfterMs_) return;
    // A box the work opened is answered first: the dialog shown now would be above it.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != dialog_.get() && modal != modalAtStart_) return;
    dialog_->show();
    dialog_->raise();
}

void WorkProgress::handleEvents(int waitMs) {
    // Until the dialog stands over them, the windows repaint but take no input: a
    // second click on the button that started the work would start it again.
    const auto flags = dialog_->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    if (waitMs > 0) QCoreApplication::processEvents(flags, waitMs);
    else QCoreApplication::processEvents(flags);
}

void WorkProgress::step(int done, int total) {
    const int percent = total > 0 ? done * 100 / total : 0;
    if (dialog_->maximum() > 0) dialog_->setValue(percent < 100 ? percent : 99);
    if (onPercent) onPercent(percent);
    showWhenDue();
    handleEvents(0);
}

bool WorkProgress::poll(int waitMs) {
    showWhenDue();
    handleEvents(waitMs);
    return !cancelled();
}

bool WorkProgress::cancelled() const { return dialog_->wasCanceled(); }

void WorkProgress::close() {
    closed_ = true;
    closeGuard_.reset();
    dialog_->hide();
}

void WorkProgress::setObjectName(const QString& name) { dialog_->setObjectName(name); }

void WorkProgress::setWindowTitle(const QString& title) { dialog_->setWindowTitle(title); }

}  // namespace tarvel::ui
