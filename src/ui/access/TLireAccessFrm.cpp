#include "access/TLireAccessFrm.h"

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

TLireAccessFrm::TLireAccessFrm(QWidget* parent)
    : QWidget(parent, Qt::Window), CaptionedWindow(this), DatabaseExchangeEditor(Donnees()) {
    setObjectName("LireAccessFrm");
    addCaptions("LireAccess");
    setWindowTitle(QStringLiteral("Lecture en cours ...."));
    LabelFichier = makeNamed<QLabel>("LabelFichier", QString(), this);
    ProgressBar = makeNamed<QProgressBar>("ProgressBar", this);
    ProgressBar->setRange(0, tarvel::access::kFirstBarEnd);
    ProgressBar1 = makeNamed<QProgressBar>("ProgressBar1", this);
    ProgressBar1->setRange(0, tarvel::access::kFirstBarEnd);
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
    connect(BtBnAnnuler, &QPushButton::clicked, this, &TLireAccessFrm::BtBnAnnulerClick);
}

bool TLireAccessFrm::LireBase() {
    if (!ensureDataFileNamed(newDataFile)) return false;
    std::string path;
    if (!chooseImportFile(path)) return false;
    return BaseChoisie(path);
}

void TLireAccessFrm::progressed(int first, int second) {
    ProgressBar->setValue(first);
    ProgressBar1->setValue(second);
    if (shown_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        shown_.restart();
    }
}

bool TLireAccessFrm::BaseChoisie(const std::string& path) {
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
    const auto out = runImport(path, progress, [this](DataSet& data) {
        if (classificationListRefilled) classificationListRefilled(data);
    });
    // The window closes before the message that ends the run.
    close();
    showImportMessage(out, path);
    return out.imported;
}
