#include "exchange/TImpDeltaFrm.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TImpDeltaFrm::TImpDeltaFrm(QWidget* parent) : QWidget(parent, Qt::Window), CaptionedWindow(this) {
    setObjectName("ImpDeltaFrm");
    addCaptions("ImpDelta");
    setWindowTitle(QStringLiteral("Import Delta"));

    GBFicCSV = makeNamed<QGroupBox>("GBFicCSV", QStringLiteral("Fichier CSV *.csv"), this);
    EdFicCsv = makeNamed<QLineEdit>("EdFicCsv", GBFicCSV);
    EdFicCsv->setReadOnly(true);
    EdFicCsv->setMinimumWidth(380);
    (new QVBoxLayout(GBFicCSV))->addWidget(EdFicCsv);
    RGSeparateurCsv = tarvel::qt::twoChoices(this, "RGSeparateurCsv", QString::fromUtf8("Séparateur CSV"),
                                             QStringLiteral(";"), QStringLiteral(","), true, RBCsvPointVirgule,
                                             RBCsvVirgule, [](bool) {});
    RGSeparateurDecimal = tarvel::qt::twoChoices(this, "RGSeparateurDecimal", QString::fromUtf8("Séparateur Decimal"),
                                                 QStringLiteral("."), QStringLiteral(","), true, RBDecimalPoint,
                                                 RBDecimalVirgule, [](bool) {});
    BtBnOK = makeNamed<QPushButton>("BtBnOK", QStringLiteral("OK"), this);
    BtBnOK->setDefault(true);
    BtBnPasOk = makeNamed<QPushButton>("BtBnPasOk", QStringLiteral("Abandon"), this);

    auto* choices = new QHBoxLayout;
    choices->addWidget(RGSeparateurCsv);
    choices->addWidget(RGSeparateurDecimal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtBnOK);
    buttons->addWidget(BtBnPasOk);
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
    const std::string title = caption("LC_GBFicCSV"), filter = caption("LC_FiltreCsv");
    tarvel::Dialogs::FileChoice choice{title.empty() ? "Fichier CSV *.csv" : title,
                                       filter.empty() ? "fichier *.csv|*.csv" : filter, ".csv"};
    std::string path = tarvel::qt::pathFromQString(EdFicCsv->text());
    if (tarvel::dialogs().chooseFileToOpen(choice, path)) EdFicCsv->setText(tarvel::qt::pathToQString(path));
}

void TImpDeltaFrm::BtBnOKClick() {
    const std::string file = tarvel::qt::pathFromQString(EdFicCsv->text());
    // With no file named the batch window says "Pas de Fichier" and does nothing else.
    if (importDelta) importDelta(file, RBCsvVirgule->isChecked() ? 1 : 0, RBDecimalVirgule->isChecked() ? 1 : 0);
}
