#include "exchange/TImpDeltaFrm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/qt_text.h"

TImpDeltaFrm::TImpDeltaFrm(QWidget* parent)
    : TChangeFileFrm(parent, "ImpDeltaFrm", "ImpDelta", QStringLiteral("Import Delta")) {
    makeChangeFileBox(380);
    QHBoxLayout* choices = separatorRow();
    QHBoxLayout* buttons = okCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GBFicCSV);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    EdFicCsv->installEventFilter(this);
    connect(BtBnOK, &QPushButton::clicked, this, &TImpDeltaFrm::BtBnOKClick);
    connect(BtBnPasOk, &QPushButton::clicked, this, &QWidget::close);
}

bool TImpDeltaFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdFicCsv && event->type() == QEvent::MouseButtonRelease) EdFicCsvClick();
    return QWidget::eventFilter(watched, event);
}

void TImpDeltaFrm::open() {
    show();
    raise();
    activateWindow();
}

void TImpDeltaFrm::EdFicCsvClick() {
    std::string path = tarvel::qt::pathFromQString(EdFicCsv->text());
    if (chooseChangeFile(path)) EdFicCsv->setText(tarvel::qt::pathToQString(path));
}

void TImpDeltaFrm::BtBnOKClick() {
    const std::string file = tarvel::qt::pathFromQString(EdFicCsv->text());
    // With no file named the batch window says "Pas de Fichier" and does nothing else.
    if (importDelta) importDelta(file, csvChoice(), decimalChoice());
}
