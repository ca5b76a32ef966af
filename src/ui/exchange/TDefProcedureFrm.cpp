#include "exchange/TDefProcedureFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "forms/editor_services.h"
#include "model/CL_Procedure.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

std::string fromEdit(const QLineEdit* edit) { return tarvel::qt::fromQString(edit->text()).text; }

}  // namespace

TDefProcedureFrm::TDefProcedureFrm(QWidget* parent)
    : TProcedureSheetFrm(parent, "DefProcedureFrm", "DefProcedure", "Définition de la Procédure", 640, 560),
      editor_(tarvel::ui::programEditorServices()) {
    editor_.recordWent = [this] { display(); };
    LabProcedure = addSheetLabel("LabProcedure", "Procédure");
    EdProcedure = makeNamed<QLineEdit>("EdProcedure", sheet);
    topRow->addWidget(EdProcedure, 1);
    RGModifiable = tarvel::qt::addModifiableSwitch(sheet, topRow, RGModifiableNon, RGModifiableOui);
    BtBnDico = tarvel::qt::addButton(sheet, topRow, "BtBnDico", QStringLiteral("Dico"));

    auto* paths = new QGridLayout;
    LabExecutable = makeNamed<QLabel>("LabExecutable", QStringLiteral("Programme"), sheet);
    EdExe = makeNamed<QLineEdit>("EdExe", sheet);
    BtExe = makeNamed<QPushButton>("BtExe", QStringLiteral("...."), sheet);
    LabFichierTransfert = makeNamed<QLabel>("LabFichierTransfert", QStringLiteral("Fichier de transfert"), sheet);
    EdFichier = makeNamed<QLineEdit>("EdFichier", sheet);
    BtFichier = makeNamed<QPushButton>("BtFichier", QStringLiteral("...."), sheet);
    paths->addWidget(LabExecutable, 0, 0);
    paths->addWidget(EdExe, 0, 1);
    paths->addWidget(BtExe, 0, 2);
    paths->addWidget(LabFichierTransfert, 1, 0);
    paths->addWidget(EdFichier, 1, 1);
    paths->addWidget(BtFichier, 1, 2);
    sheetLayout->addLayout(paths);

    GBElements = makeNamed<QGroupBox>("GBElements", QString::fromUtf8("Éléments"), sheet);
    auto* elements = new QHBoxLayout(GBElements);
    Grille0View = makeNamed<tarvel::qt::GridView>("Grille0", editor_.Grille0, GBElements);
    elements->addWidget(Grille0View, 1);
    auto* rowButtons = new QVBoxLayout;
    BtBnSup = tarvel::qt::addButton(GBElements, rowButtons, "BtBnSup", QStringLiteral("-"));
    BtBnSup->setToolTip(QStringLiteral("Supprimer la ligne"));
    BtBnVideTout = tarvel::qt::addButton(GBElements, rowButtons, "BtBnVideTout", QStringLiteral("X"));
    BtBnVideTout->setToolTip(QStringLiteral("Vide le Tableau"));
    BtBnStocker = tarvel::qt::addButton(GBElements, rowButtons, "BtBnStocker", QStringLiteral("Stocker"));
    rowButtons->addStretch(1);
    elements->addLayout(rowButtons);
    sheetLayout->addWidget(GBElements, 1);

    auto* bottom = new QHBoxLayout;
    RGTraitement = makeNamed<QGroupBox>("RGTraitement", QStringLiteral("Exploitations"), sheet);
    auto* choices = new QHBoxLayout(RGTraitement);
    RGTraitement0 = makeNamed<QRadioButton>("RGTraitement0", QStringLiteral("Agri En cours"), RGTraitement);
    RGTraitement1 = makeNamed<QRadioButton>("RGTraitement1", QStringLiteral("Tous"), RGTraitement);
    RGTraitement2 = makeNamed<QRadioButton>("RGTraitement2", QString::fromUtf8("Sélection"), RGTraitement);
    choices->addWidget(RGTraitement0);
    choices->addWidget(RGTraitement1);
    choices->addWidget(RGTraitement2);
    RGTraitement0->setChecked(true);
    bottom->addWidget(RGTraitement, 1);
    BtBnExecuter = tarvel::qt::addButton(sheet, bottom, "BtBnExecuter", QString::fromUtf8("Lancer la Procédure"));
    sheetLayout->addLayout(bottom);

    connect(RGModifiableOui, &QRadioButton::toggled, this, [this] { RGModifiableClick(); });
    connect(BtBnDico, &QPushButton::clicked, this, [this] {
        if (showElementTrees) showElementTrees();
    });
    connect(BtExe, &QPushButton::clicked, this, [this] { BtExeClick(); });
    connect(BtFichier, &QPushButton::clicked, this, [this] { BtFichierClick(); });
    connect(BtBnSup, &QPushButton::clicked, this, [this] { BtBnSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(BtBnStocker, &QPushButton::clicked, this, [this] { BtBnStockerClick(); });
    connect(BtBnExecuter, &QPushButton::clicked, this, [this] { BtBnExecuterClick(); });
    connect(RGTraitement0, &QRadioButton::clicked, this, [this] { RGTraitementClick(0); });
    connect(RGTraitement1, &QRadioButton::clicked, this, [this] { RGTraitementClick(1); });
    connect(RGTraitement2, &QRadioButton::clicked, this, [this] { RGTraitementClick(2); });
    // Typed texts go to the editor; the paths only while the definition may be changed.
    auto typed = [this](QLineEdit* edit, std::string& field) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, &field] {
            field = fromEdit(edit);
            editor_.Modifie = true;
            LabelModifie->show();
        });
    };
    typed(EdProcedure, editor_.EdProcedure);
    typed(EdExe, editor_.EdExe);
    typed(EdFichier, editor_.EdFichier);
    display();
}

TDefProcedureFrm::~TDefProcedureFrm() {
    // The view watches the grid, which goes before the base deletes its children.
    delete Grille0View;
    Grille0View = nullptr;
}

void TDefProcedureFrm::display() {
    const tarvel::ui::ProcedureDefinitionEditor& e = editor_;
    EdProcedure->setText(toQString(e.EdProcedure));
    EdExe->setText(toQString(e.EdExe));
    EdFichier->setText(toQString(e.EdFichier));
    {
        const QSignalBlocker quiet(RGModifiableOui);
        (e.Modifiable ? RGModifiableOui : RGModifiableNon)->setChecked(true);
    }
    RGModifiable->setStyleSheet(e.Modifiable ? "QGroupBox { color: green; }" : "QGroupBox { color: red; }");
    for (QLineEdit* edit : {EdProcedure, EdExe, EdFichier}) edit->setReadOnly(!e.Modifiable);
    BtExe->setEnabled(e.Modifiable);
    BtFichier->setEnabled(e.Modifiable);
    LabelModifie->setVisible(e.Modifie);
    QRadioButton* choice[] = {RGTraitement0, RGTraitement1, RGTraitement2};
    if (e.Traitement >= 0 && e.Traitement < 3) choice[e.Traitement]->setChecked(true);
}

void TDefProcedureFrm::ouvrir(CL_Procedure* procedure, bool modifiable) {
    editor_.open(procedure, modifiable);
    display();
    show();
    raise();
}


void TDefProcedureFrm::dropNew() {
    editor_.dropNew();
    display();
}

void TDefProcedureFrm::IniCaption() {
    TProcedureSheetFrm::IniCaption();
    editor_.titleGrid();
}

void TDefProcedureFrm::FormActivate() {
    editor_.FormActivate();
    display();
}

bool TDefProcedureFrm::FormCloseQuery() {
    const bool closes = editor_.FormCloseQuery();
    display();
    return closes;
}

void TDefProcedureFrm::RGModifiableClick() {
    editor_.Modifiable = RGModifiableOui->isChecked();
    display();
}

void TDefProcedureFrm::chooseFile(QLineEdit* edit, std::string& field, const std::string& filter,
                                  const char* fallback, const char* extension) {
    if (!editor_.Modifiable) return;
    tarvel::Dialogs::FileChoice choice{tarvel::qt::fromQString(LabExecutable->text()).text, filter, extension};
    if (edit == EdFichier) choice.caption = tarvel::qt::fromQString(LabFichierTransfert->text()).text;
    if (choice.filter.empty()) choice.filter = fallback;
    std::string path = field;
    // The exchange file is written by the run: it may not exist yet.
    const bool chosen = edit == EdFichier ? tarvel::dialogs().chooseFileToSave(choice, path)
                                          : tarvel::dialogs().chooseFileToOpen(choice, path);
    if (!chosen) return;
    editor_.pathChosen(field, path);
    display();
}

void TDefProcedureFrm::BtExeClick() {
    chooseFile(EdExe, editor_.EdExe,
               tarvel::ui::programEditorServices().textOr(tarvel::ui::ProcedureDefinitionEditor::kTexts, "L_TousFichiers",
                                                         "Tous les fichiers|*"),
               "Tous les fichiers|*", "");
}

void TDefProcedureFrm::BtFichierClick() {
    chooseFile(EdFichier, editor_.EdFichier,
               tarvel::ui::programEditorServices().textOr(tarvel::ui::ProcedureDefinitionEditor::kTexts, "L_FichierCsv",
                                                         "*.csv|*.csv"),
               "*.csv|*.csv", ".csv");
}

void TDefProcedureFrm::BtBnSupClick() {
    editor_.BtBnSupClick();
    display();
}

void TDefProcedureFrm::BtBnVideToutClick() {
    editor_.BtBnVideToutClick();
    display();
}

void TDefProcedureFrm::BtBnStockerClick() {
    editor_.StockerDefinition();
    display();
}

void TDefProcedureFrm::BtBnExecuterClick() {
    editor_.BtBnExecuterClick();
    display();
}

void TDefProcedureFrm::RGTraitementClick(int choice) {
    editor_.RGTraitementClick(choice);
    display();
}

void TDefProcedureFrm::elementAdded() {
    editor_.Modifie = true;
    LabelModifie->show();
}
