#include "access/TEcrireAccessFrm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/DataSet.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TEcrireAccessFrm::TEcrireAccessFrm(QWidget* parent)
    : QWidget(parent, Qt::Window), CaptionedWindow(this), DatabaseExchangeEditor(Donnees()) {
    setObjectName("EcrireAccessFrm");
    addCaptions("EcrireAccess");
    setWindowTitle(QStringLiteral("Ecriture Access en cours..."));
    LabelFichier = makeNamed<QLabel>("LabelFichier", QString(), this);
    ProgressBar = makeNamed<QProgressBar>("ProgressBar", this);
    ProgressBar->setRange(0, tarvel::access::kFirstBarEnd);
    ProgressBar1 = makeNamed<QProgressBar>("ProgressBar1", this);
    ProgressBar1->setRange(0, 100);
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
    connect(BtBnAnnuler, &QPushButton::clicked, this, &TEcrireAccessFrm::BtBnAnnulerClick);
}

void TEcrireAccessFrm::Exporter() {
    std::string path;
    if (!chooseExportFile(path)) return;  // nothing created, shown or logged
    EcrireMdb(path);
}

void TEcrireAccessFrm::progressed(int first, int second) {
    ProgressBar->setValue(first);
    ProgressBar1->setValue(second);
    // The window stays drawn and Cancel answers without slowing the rows down.
    if (shown_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        shown_.restart();
    }
}

tarvel::access::ExportOutcome TEcrireAccessFrm::EcrireMdb(const std::string& path) {
    cancelRequested_ = false;
    LabelFichier->setText(tarvel::qt::pathToQString(path));
    ProgressBar->setValue(0);
    ProgressBar1->setValue(0);
    show();
    raise();
    shown_.start();
    QCoreApplication::processEvents();
    tarvel::access::RunProgress progress;
    progress.changed = [this](int first, int second) { progressed(first, second); };
    progress.cancelled = [this] { return cancelRequested_; };
    const auto out = runExport(path, progress);
    // The window closes before the message that ends the run.
    close();
    showExportMessage(out, path);
    return out;
}
