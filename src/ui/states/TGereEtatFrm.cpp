#include "states/TGereEtatFrm.h"

#include <QGroupBox>
#include <QPushButton>

#include "forms/editor_services.h"
#include "datafile/CL_ES.h"
#include "model/CL_Categorie.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"

TGereEtatFrm::TGereEtatFrm(QWidget* parent)
    : TGereAtelierFrm(parent), Gestion(Tree, tarvel::ui::programEditorServices()) {
    setObjectName("GereEtatFrm");
    addCaptions("GereEtat");
    setWindowTitle(QString::fromUtf8("Etat de Sortie"));
    tarvel::qt::setHelpContext(this, 1820);
    Nature = tarvel::calc::kNatureOutputState;
    // States are not cleaned by category.
    BtCatNettoyer->hide();
    // Renaming and deleting act on states, not on activities.
    QObject::disconnect(BtAtelierModifNom, nullptr, this, nullptr);
    QObject::disconnect(BtAtelierSupprimer, nullptr, this, nullptr);
    connect(BtAtelierModifNom, &QPushButton::clicked, this, [this] { BtEtatModifClick(); });
    connect(BtAtelierSupprimer, &QPushButton::clicked, this, [this] { BtEtatSupprimerClick(); });

    Gestion.openEditor = [this](CL_EtatSortie* s, CL_Categorie* c, int nature, bool modifiable) {
        if (OuvrirDefinition) OuvrirDefinition(s, c, nature, modifiable);
    };
    Gestion.closeEditor = [this] { return !FermerDefinition || FermerDefinition(); };
    Gestion.forgetState = [this](CL_EtatSortie* s) {
        if (OublierEtat) OublierEtat(s);
    };
    Gestion.askName = [](const std::string& caption, std::string& name) {
        return ES && ES->SaisirNom(caption, "", name);
    };
    Gestion.createCategory = [this](const std::string& name) -> CL_Categorie* {
        return TraiteNomCategorie(name, 130) ? Categorie : nullptr;
    };
    Gestion.createCategoryFromEntry = [this] { BtCatCreerClick(); };
    Gestion.categoryChosen = [this](bool on) { ActiveBtCategorie(on); };
    Gestion.orderingShown = [this] { return orderingShown(); };
    Gestion.writeFile = [this] { ecrire(); };
    Gestion.markDeletable = [] {
        if (ES) ES->marquerSupprimables();
    };
}

void TGereEtatFrm::forward(const std::function<void()>& command) {
    Gestion.Categorie = Categorie;
    command();
    Categorie = Gestion.Categorie;
}

void TGereEtatFrm::Personnaliser() {
    Gestion.setNature(Nature);
    // The base's category commands work on the categories of the nature.
    Vecteurs = {Gestion.Vecteurs.categories, nullptr};
    Gestion.CompleteTV();
}

bool TGereEtatFrm::TraiteNomAtelier(const std::string& name, int mode) {
    Gestion.Categorie = Categorie;
    const bool done = Gestion.TraiteNomAtelier(name, mode);
    Categorie = Gestion.Categorie;
    return done;
}

void TGereEtatFrm::setUpNature() {
    const std::string caption = captions()["LC_GBAtelier"];
    const bool series = Nature == tarvel::calc::kNatureComparison;
    GBAtelier->setTitle(caption.empty() ? QString::fromUtf8(series ? "Comparaisons" : "Etats")
                                        : tarvel::qt::toQString(caption));
    if (PreparerDefinition) PreparerDefinition(Nature);
}

void TGereEtatFrm::FormActivate() {
    if (Initialise) return;
    Gestion.clearChoice();
    Gestion.EditeurModifiable = false;
    TGereAtelierFrm::FormActivate();
    Gestion.PrepareDico();
    setUpNature();
}

bool TGereEtatFrm::FormCloseQuery() {
    if (CacherDico) CacherDico();
    if (!Gestion.closeQuery(OrdreModifie)) return false;
    OrdreModifie = false;
    if (modifiedShown()) ecrire();
    showModified(false);
    return true;
}

TGereComparaisonFrm::TGereComparaisonFrm(QWidget* parent) : TGereEtatFrm(parent) {
    setObjectName("GereComparaisonFrm");
    removeCaptions("GereEtat");
    addCaptions("GereComparaison");
    setWindowTitle(QString::fromUtf8("Comparaison"));
    tarvel::qt::setHelpContext(this, 1830);
    Nature = tarvel::calc::kNatureComparison;
}

void TGereComparaisonFrm::setUpNature() {
    TGereEtatFrm::setUpNature();
    Gestion.CompleteSeries();
}
