#include "states/TDefEtatSortieFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "calc/output_state_catalogue.h"
#include "model/CL_Categorie.h"
#include "model/CL_EtatSortie.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;

TDefEtatSortieFrm::TDefEtatSortieFrm(QWidget* parent)
    : TNamedGridFrm(parent, "DefEtatSortieFrm", "DefEtatSortie", "Etat de Sortie", 1820),
      OutputStateEditor(Grille0, tarvel::ui::programEditorServices()) {
    QHBoxLayout* top = topRow();
    auto add = [&](const char* name, const char* text) {
        return tarvel::qt::addButton(PanHaut, top, name, QString::fromUtf8(text));
    };
    LabCatVar = tarvel::qt::makeNamed<QLabel>("LabCatVar", QString(), PanHaut);
    top->insertWidget(0, LabCatVar);
    RGModifiable = tarvel::qt::addModifiableSwitch(PanHaut, top, RGModifiableNon, RGModifiableOui);
    LBService = tarvel::qt::makeNamed<QListWidget>("LBService", PanHaut);
    for (const char* item : {"Insérer", "Supprimer Ligne", "Ligne Vide", "Trait", "Titre"})
        LBService->addItem(QString::fromUtf8(item));
    LBService->setMaximumHeight(100);
    top->addWidget(LBService);
    BtBnDico = add("BtBnDico", "Dico");
    BtBnResultat = add("BtBnResultat", "Résultat");
    BtSup = add("BtSup", "Supprimer Ligne");
    BtBnVideTout = add("BtBnVideTout", "Vider");
    BtBnNote = add("BtBnNote", "Notes");
    BtBnAide = add("BtBnAide", "?");
    ChBRepTout->hide();
    BtBnImp->hide();
    BtBnExcel->hide();
    showModifiable(false);

    modifiableChanged = [this](bool on) { showModifiable(on); };
    connect(RGModifiableOui, &QRadioButton::clicked, this, [this] { setModifiable(true); });
    connect(RGModifiableNon, &QRadioButton::clicked, this, [this] { setModifiable(false); });
    connect(LBService, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBServiceClick(LBService->row(item)); });
    connect(BtBnDico, &QPushButton::clicked, this, [this] { BtBnDicoClick(); });
    connect(BtBnResultat, &QPushButton::clicked, this, [this] { BtBnResultatClick(); });
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(BtBnNote, &QPushButton::clicked, this, [this] { BtBnNoteClick(); });
    tarvel::qt::bindHelpButton(BtBnAide);
    refreshHooks();
}

void TDefEtatSortieFrm::refreshHooks() {
    BtBnResultat->setEnabled(static_cast<bool>(printState));
    BtBnNote->setEnabled(static_cast<bool>(openNotes));
    BtBnDico->setEnabled(static_cast<bool>(showDictionary));
}

void TDefEtatSortieFrm::ouvrir(CL_EtatSortie* state, CL_Categorie* category, int nature, bool modifiable) {
    setWindowTitle(category ? toQString(category->Nom) : QString());
    tarvel::qt::setHelpContext(this, nature == tarvel::calc::kNatureComparison ? 1830 : 1820);
    openOn(state, category, nature, modifiable);
    show();
    raise();
}

void TDefEtatSortieFrm::Personnaliser() {
    OutputStateEditor::Personnaliser();
    LabCatVar->setText(Etat() ? toQString(Etat()->Nom) : QString());
    // A comparison series is neither ordered here nor printed.
    const bool states = Nature != tarvel::calc::kNatureComparison;
    BtClasser->setVisible(states);
    BtBnResultat->setVisible(states);
    TitreGrille = Etat() ? Etat()->Nom : std::string();
}

void TDefEtatSortieFrm::showModifiable(bool modifiable) {
    RGModifiableOui->setChecked(modifiable);
    RGModifiableNon->setChecked(!modifiable);
    RGModifiable->setStyleSheet(modifiable ? "QGroupBox { background-color: rgb(0, 255, 0); }"
                                           : "QGroupBox { background-color: rgb(255, 0, 0); }");
    BtClasser->setEnabled(modifiable);
}

void TDefEtatSortieFrm::TexteChaine(CL_Trad& trad) {
    TForme00Frm::TexteChaine(trad);
    loadTexts(trad);
}
