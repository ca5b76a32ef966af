#include "forms/TQuelExcelCSVFrm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs.h"
#include "forms/CL_Excel.h"
#include "forms/editor_services.h"
#include "forms/form_messages.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

namespace msg = tarvel::forms::messages;
using tarvel::qt::toQString;

std::function<void(TQuelExcelCSVFrm&)> TQuelExcelCSVFrm::ScriptedRun;

namespace {

// The kept name while no data-file object exists.
std::string& fallbackName() {
    static std::string name;
    return name;
}

// File names cross as the file system spells them (UTF-8 on Linux).
bool pickWithQt(QWidget* parent, const QString& caption, const QString& filter, std::string& path) {
    QFileDialog dialog(parent, caption, QString::fromStdString(path), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}

}  // namespace

std::string TQuelExcelCSVFrm::fileName() {
    const CL_ES* file = tarvel::ui::programEditorServices().data.Es;
    return file ? file->spreadsheetFileName : fallbackName();
}

void TQuelExcelCSVFrm::setFileName(const std::string& path) {
    if (CL_ES* file = tarvel::ui::programEditorServices().data.Es) file->spreadsheetFileName = path;
    else fallbackName() = path;
}

TQuelExcelCSVFrm& TQuelExcelCSVFrm::instance() {
    static TQuelExcelCSVFrm* dialog = new TQuelExcelCSVFrm;
    return *dialog;
}

TQuelExcelCSVFrm::TQuelExcelCSVFrm(QWidget* parent) : QDialog(parent), CaptionedWindow(this) {
    setUpWindow("QuelExcelCSVFrm", "QuelExcelCSV", toQString(msg::kCsvCaption));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    EdNomExcel = new QLineEdit(this);
    EdNomExcel->setMinimumWidth(360);
    BtBnParcourir = tarvel::qt::makeNamed<QPushButton>("BtBnParcourir", toQString(msg::kCsvBrowse), this);
    nameRow->addWidget(EdNomExcel, 1);
    nameRow->addWidget(BtBnParcourir);
    layout->addLayout(nameRow);
    RG = tarvel::qt::makeNamed<QGroupBox>("RG", toQString(msg::kCsvGroup), this);
    auto* modes = new QVBoxLayout(RG);
    group_ = new QButtonGroup(this);
    const char* names[3] = {msg::kCsvAppend, msg::kCsvReset, msg::kCsvOther};
    const char* objectNames[3] = {"RBALaSuite", "RBMaz", "RBAutreF"};
    for (int i = 0; i < 3; ++i) {
        Modes[i] = new QRadioButton(toQString(names[i]), RG);
        Modes[i]->setObjectName(objectNames[i]);
        group_->addButton(Modes[i], i);
        modes->addWidget(Modes[i]);
    }
    Modes[ALaSuite]->setChecked(true);
    layout->addWidget(RG);
    auto* buttons = new QHBoxLayout;
    BtBnOK = new QPushButton(QString::fromUtf8("OK"), this);
    BtBnAnnuler = new QPushButton(QString::fromUtf8("Annuler"), this);
    BtBnAnnuler->setObjectName("BtBnAnnuler");
    BtBnAide = new QPushButton(QString::fromUtf8("?"), this);
    BtBnAide->setObjectName("BtBnAide");
    tarvel::qt::setHelpContext(this, 1470);
    tarvel::qt::bindHelpButton(BtBnAide);
    buttons->addStretch(1);
    buttons->addWidget(BtBnOK);
    buttons->addWidget(BtBnAnnuler);
    buttons->addWidget(BtBnAide);
    layout->addLayout(buttons);
    ChoisirFichier = [this](std::string& path) {
        return pickWithQt(this, windowTitle(), toQString(caption("LC_Filtre")), path);
    };
    connect(BtBnParcourir, &QPushButton::clicked, this, [this] { BtBnParcourirClick(); });
    connect(BtBnOK, &QPushButton::clicked, this, [this] { BtBnOKClick(); });
    connect(BtBnAnnuler, &QPushButton::clicked, this, [this] { BtBnAnnulerClick(); });
}

int TQuelExcelCSVFrm::mode() const { return group_->checkedId() < 0 ? 0 : group_->checkedId(); }

void TQuelExcelCSVFrm::setMode(int m) {
    if (m >= 0 && m < 3) Modes[m]->setChecked(true);
}

bool TQuelExcelCSVFrm::Executer() {
    FormActivate();
    if (ScriptedRun) ScriptedRun(*this);
    else exec();
    return Annule == 0;
}

void TQuelExcelCSVFrm::FormActivate() {
    EdNomExcel->setText(QString::fromStdString(fileName()));
    Annule = 1;
}

void TQuelExcelCSVFrm::BtBnParcourirClick() {
    std::string path = fileName();
    if (ChoisirFichier && ChoisirFichier(path)) {
        setFileName(path);
        EdNomExcel->setText(QString::fromStdString(path));
    }
}

void TQuelExcelCSVFrm::BtBnOKClick() {
    bool opened = false;
    switch (mode()) {
        case ALaSuite: opened = Excel.Ouvrir(fileName(), true); break;
        case MettreAZero: opened = Excel.Ouvrir(fileName(), false); break;
        default: {
            std::string path = fileName();
            if (ChoisirFichier && ChoisirFichier(path)) {
                setFileName(path);
                EdNomExcel->setText(QString::fromStdString(path));
                opened = Excel.Ouvrir(path, false);
            } else {
                tarvel::dialogs().message(messageOr("Forme00Frm", "L_CsvPasChoix", msg::kCsvNoChoice), "", tarvel::Dialogs::Buttons::Ok,
                                          tarvel::Dialogs::Icon::None);
            }
        }
    }
    if (opened) {
        Annule = 0;
        accept();
        return;
    }
    tarvel::dialogs().message(messageOr("Forme00Frm", "L_CsvImpossible", msg::kCsvCannotOpen),
                              messageOr("Forme00Frm", "L_CsvProbleme", msg::kCsvProblem), tarvel::Dialogs::Buttons::Ok,
                              tarvel::Dialogs::Icon::Error);
    Annule = 1;
}

void TQuelExcelCSVFrm::BtBnAnnulerClick() {
    Annule = 1;
    reject();
}

