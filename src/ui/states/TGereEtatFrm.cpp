#include "states/TGereEtatFrm.h"

#include <QGroupBox>
#include <QPushButton>

#include "forms/editor_services.h"
#include "datafile/CL_ES.h"
#include "model/CL_Categorie.h"
#include "qt/qt_text.h"

TGereEtatFrm::TGereEtatFrm(QWidget* parent)
    : TGereAtelierFrm(parent), stateManager(Tree, tarvel::ui::programEditorServices()) {
    setUpWindow("GereEtatFrm", "GereEtat", QString::fromUtf8("Etat de Sortie"), 1820);
    Nature = tarvel::calc::kNatureOutputState;
    // States are not cleaned by category.
    BtCatNettoyer->hide();
    // Renaming and deleting act on states, not on activities.
    QObject::disconnect(BtAtelierModifNom, nullptr, this, nullptr);
    QObject::disconnect(BtAtelierSupprimer, nullptr, this, nullptr);
    connect(BtAtelierModifNom, &QPushButton::clicked, this, [this] { BtEtatModifClick(); });
    connect(BtAtelierSupprimer, &QPushButton::clicked, this, [this] { BtEtatSupprimerClick(); });

    stateManager.openEditor = [this](CL_EtatSortie* s, CL_Categorie* c, int nature, bool modifiable) {
        if (openDefinition) openDefinition(s, c, nature, modifiable);
    };
    stateManager.closeEditor = [this] { return !closeDefinition || closeDefinition(); };
    stateManager.askName = [](const std::string& caption, std::string& name) {
        return ES && ES->SaisirNom(caption, "", name);
    };
    stateManager.createCategory = [this](const std::string& name) -> CL_Categorie* {
        return TraiteNomCategorie(name, 130) ? Categorie() : nullptr;
    };
    stateManager.createCategoryFromEntry = [this] { BtCatCreerClick(); };
    stateManager.categoryChosen = [this](bool on) { ActiveBtCategorie(on); };
    stateManager.orderingShown = [this] { return orderingShown(); };
    stateManager.writeFile = [this] { writeFile(); };
    stateManager.markDeletable = [] {
        if (ES) ES->marquerSupprimables();
    };
}

void TGereEtatFrm::forward(const std::function<void()>& command) {
    stateManager.holdCategory(Categorie());
    command();
    manager().holdCategory(stateManager.Categorie());
}

void TGereEtatFrm::Personnaliser() {
    stateManager.setNature(Nature);
    // The base's category commands work on the categories of the nature.
    Vecteurs = {stateManager.Vecteurs.categories, nullptr};
    stateManager.CompleteTV();
}

bool TGereEtatFrm::TraiteNomAtelier(const std::string& name, int mode) {
    stateManager.holdCategory(Categorie());
    const bool done = stateManager.TraiteNomAtelier(name, mode);
    manager().holdCategory(stateManager.Categorie());
    return done;
}

void TGereEtatFrm::setUpNature() {
    const std::string caption = captions()["LC_GBAtelier"];
    const bool series = Nature == tarvel::calc::kNatureComparison;
    GBAtelier->setTitle(caption.empty() ? QString::fromUtf8(series ? "Comparaisons" : "Etats")
                                        : tarvel::qt::toQString(caption));
    if (prepareDefinition) prepareDefinition(Nature);
}

void TGereEtatFrm::FormActivate() {
    if (Initialise) return;
    stateManager.clearChoice();
    stateManager.editorWritable = false;
    TGereAtelierFrm::FormActivate();
    stateManager.PrepareDico();
    setUpNature();
}

bool TGereEtatFrm::FormCloseQuery() {
    if (hideDictionary) hideDictionary();
    if (!stateManager.closeQuery(OrdreModifie)) return false;
    OrdreModifie = false;
    if (modifiedShown()) writeFile();
    showModified(false);
    return true;
}

TGereComparaisonFrm::TGereComparaisonFrm(QWidget* parent) : TGereEtatFrm(parent) {
    setUpDerivedWindow("GereComparaisonFrm", "GereEtat", "GereComparaison", QString::fromUtf8("Comparaison"), 1830);
    Nature = tarvel::calc::kNatureComparison;
}

void TGereComparaisonFrm::setUpNature() {
    TGereEtatFrm::setUpNature();
    stateManager.CompleteSeries();
}
