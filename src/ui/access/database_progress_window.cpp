#include "access/database_progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "model/DataSet.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

namespace tarvel::ui {

using tarvel::qt::makeNamed;

DatabaseProgressWindow::DatabaseProgressWindow(const char* name, const char* captions, const QString& title,
                                               int secondBarEnd, QWidget* parent)
    : QWidget(parent, Qt::Window),
      CaptionedWindow(this),
      DatabaseExchangeEditor(tarvel::ui::programEditorServices().data) {
    setUpWindow(name, captions, title);
    LabelFichier = makeNamed<QLabel>("LabelFichier", QString(), this);
    ProgressBar = makeNamed<QProgressBar>("ProgressBar", this);
    ProgressBar->setRange(0, access::kFirstBarEnd);
    ProgressBar1 = makeNamed<QProgressBar>("ProgressBar1", this);
    ProgressBar1->setRange(0, secondBarEnd);
    BtBnAnnuler = makeNamed<QPushButton>("BtBnAnnuler", QStringLiteral("Annuler"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtBnAnnuler);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelFichier);
    layout->addWidget(ProgressBar);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    setWindowModality(Qt::ApplicationModal);
    connect(BtBnAnnuler, &QPushButton::clicked, this, [this] { BtBnAnnulerClick(); });
}

access::RunProgress DatabaseProgressWindow::startRun(const std::string& path) {
    cancelRequested_ = false;
    running_ = true;
    LabelFichier->setText(tarvel::qt::pathToQString(path));
    ProgressBar->setValue(0);
    ProgressBar1->setValue(0);
    show();
    raise();
    shown_.start();
    QCoreApplication::processEvents();
    access::RunProgress progress;
    progress.changed = [this](int first, int second) { progressed(first, second); };
    progress.cancelled = [this] { return cancelRequested_; };
    return progress;
}

void DatabaseProgressWindow::endRun() {
    running_ = false;
    close();
}

void DatabaseProgressWindow::closeEvent(QCloseEvent* event) {
    if (!running_) return QWidget::closeEvent(event);
    cancelRequested_ = true;
    event->ignore();
}

void DatabaseProgressWindow::progressed(int first, int second) {
    ProgressBar->setValue(first);
    ProgressBar1->setValue(second);
    // The window stays drawn and Cancel answers without slowing the rows down.
    if (shown_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        shown_.restart();
    }
}

}  // namespace tarvel::ui
