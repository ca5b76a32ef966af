#include "exchange/change_file_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TChangeFileFrm::TChangeFileFrm(QWidget* parent, const char* name, const char* captions, const QString& title)
    : QWidget(parent, Qt::Window), CaptionedWindow(this) {
    setUpWindow(name, captions, title);
}

QGroupBox* TChangeFileFrm::fileBox(const char* name, const QString& title, QLineEdit*& edit, const char* editName,
                                   int width) {
    auto* box = makeNamed<QGroupBox>(name, title, this);
    edit = makeNamed<QLineEdit>(editName, box);
    // The file is chosen through its dialog: a click on the edit opens it.
    edit->setReadOnly(true);
    edit->setMinimumWidth(width);
    (new QVBoxLayout(box))->addWidget(edit);
    return box;
}

void TChangeFileFrm::makeChangeFileBox(int width) {
    GBFicCSV = fileBox("GBFicCSV", QStringLiteral("Fichier CSV *.csv"), EdFicCsv, "EdFicCsv", width);
}

QHBoxLayout* TChangeFileFrm::separatorRow() {
    RGSeparateurCsv = tarvel::qt::twoChoices(this, "RGSeparateurCsv", QString::fromUtf8("Séparateur CSV"),
                                             QStringLiteral(";"), QStringLiteral(","), true, RBCsvPointVirgule,
                                             RBCsvVirgule, [](bool) {});
    RGSeparateurDecimal = tarvel::qt::twoChoices(this, "RGSeparateurDecimal", QString::fromUtf8("Séparateur Decimal"),
                                                 QStringLiteral("."), QStringLiteral(","), true, RBDecimalPoint,
                                                 RBDecimalVirgule, [](bool) {});
    auto* row = new QHBoxLayout;
    row->addWidget(RGSeparateurCsv);
    row->addWidget(RGSeparateurDecimal);
    return row;
}

QHBoxLayout* TChangeFileFrm::okCancelRow() {
    BtBnOK = makeNamed<QPushButton>("BtBnOK", QStringLiteral("OK"), this);
    BtBnOK->setDefault(true);
    BtBnPasOk = makeNamed<QPushButton>("BtBnPasOk", QStringLiteral("Abandon"), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(BtBnOK);
    row->addWidget(BtBnPasOk);
    return row;
}

int TChangeFileFrm::csvChoice() const { return RBCsvVirgule->isChecked() ? 1 : 0; }

int TChangeFileFrm::decimalChoice() const { return RBDecimalVirgule->isChecked() ? 1 : 0; }

std::string TChangeFileFrm::captionOr(const char* key, const char* french) const {
    const std::string loaded = caption(key);
    return loaded.empty() ? french : loaded;
}

bool TChangeFileFrm::chooseChangeFile(std::string& path) const {
    tarvel::Dialogs::FileChoice choice{captionOr("LC_GBFicCSV", "Fichier CSV *.csv"),
                                       captionOr("LC_FiltreCsv", "fichier *.csv|*.csv"), ".csv"};
    return tarvel::dialogs().chooseFileToOpen(choice, path);
}
