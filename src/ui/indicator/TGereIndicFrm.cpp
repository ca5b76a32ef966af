#include "indicator/TGereIndicFrm.h"

#include <QGroupBox>
#include <QPushButton>
#include <vector>

#include "calc/farm_calculation.h"
#include "calc/indicator_catalogue.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "indicator/TIndicateurFrm.h"
#include "model/CL_Categorie.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "shell/help_book.h"

using tarvel::Dialogs;
using tarvel::calc::CategoryNameCheck;
using tarvel::platform::TreeNode;

namespace {

constexpr const char* kOwn = "GereIndicFrm";
constexpr int kHelpContext = tarvel::shell::kIndicatorsHelpContext;
constexpr int kSetResults = 3;

std::string own(const char* key, const char* french) { return messageOr(kOwn, key, french); }

void say(const std::string& text, const std::string& caption, Dialogs::Icon icon) {
    tarvel::dialogs().message(text, caption, Dialogs::Buttons::Ok, icon);
}

bool askYes(const std::string& text, const std::string& caption) {
    return tarvel::dialogs().message(text, caption, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
           Dialogs::Answer::Yes;
}

}  // namespace

TGereIndicFrm::TGereIndicFrm(QWidget* parent) : TGereAtelierFrm(parent) {
    setObjectName("GereIndicFrm");
    addCaptions("GereIndic");
    setWindowTitle(QString::fromUtf8("Indicateurs"));
    GBAtelier->setTitle(QString::fromUtf8("Indicateurs"));
    GBCategorie->setStyleSheet("QGroupBox { color: navy; }");
    tarvel::qt::setHelpContext(this, kHelpContext);
    Nature = 19;
    // Renaming and deleting act on indicators, not on activities.
    QObject::disconnect(BtAtelierModifNom, nullptr, this, nullptr);
    QObject::disconnect(BtAtelierSupprimer, nullptr, this, nullptr);
    connect(BtAtelierModifNom, &QPushButton::clicked, this, [this] { BtIndicModifClick(); });
    connect(BtAtelierSupprimer, &QPushButton::clicked, this, [this] { BtIndicSupprimerClick(); });
}

void TGereIndicFrm::Personnaliser() {
    Vecteurs = {&V_CatIndic, nullptr};
    CompleteTV();
}

void TGereIndicFrm::CompleteTV() {
    RemplirTVIndic(Tree);
    selectCurrent();
}

void TGereIndicFrm::selectCurrent() {
    const void* current = Indicateur ? static_cast<const void*>(Indicateur) : static_cast<const void*>(Categorie);
    if (TreeNode* n = noeudDe(current)) {
        if (n->Parent()) Tree.Expand(n->Parent());
        Tree.setSelected(n);
    }
}

void TGereIndicFrm::FormActivate() {
    if (Initialise) return;
    Indicateur = nullptr;
    TGereAtelierFrm::FormActivate();
    // The indicators are shown for the results in force: a set's or the current farm's.
    if (ModeResultat == kSetResults && EnsembleEnCours && computeSet) {
        computeSet();
    } else if (AgriEnCours) {
        tarvel::calc::CalculAgri(*AgriEnCours);
    }
    if (serveIndicators) serveIndicators();
}

void TGereIndicFrm::editorModifiable(bool writable) {
    if (TIndicateurFrm* e = editor.get()) e->Modifiable(writable);
}

void TGereIndicFrm::TVClick() {
    if (!FermeAtelier()) return;
    TreeNode* node = Tree.Selected();
    if (!node) return;
    if (node->Parent()) {
        Categorie = categorieDuNoeud(node);
        ActiveBtCategorie(true);
        if (estCreation(node)) {
            createIndicator();
            return;
        }
        Indicateur = node->Objects<CL_Indicateur>();
        ActiveBtAtelier(true);
        AfficheAtelier();
        editorModifiable(false);
        return;
    }
    if (estCreation(node)) {
        BtCatCreerClick();
        return;
    }
    Categorie = node->Objects<CL_Categorie>();
    Indicateur = nullptr;
    ActiveBtCategorie(true);
}

void TGereIndicFrm::AfficheAtelier() {
    if (orderingShown()) return;
    if (!Indicateur) {
        createIndicator();
        return;
    }
    if (TIndicateurFrm* e = editor.get()) e->ouvrir(Indicateur, Categorie ? Categorie->Nom : std::string());
}

// ----- indicators

void TGereIndicFrm::BtAtelierCreerClick() {
    if (!FermeAtelier()) return;
    createIndicator();
}

void TGereIndicFrm::createIndicator() {
    CL_Categorie* cat = categorieDuNoeud(Tree.Selected());
    if (!cat) {
        say(own("L_PasCat", "Aucune Cat\xe9gorie s\xe9lectionn\xe9""e"), "", Dialogs::Icon::Warning);
        return;
    }
    Categorie = cat;
    std::string name;
    if (!ES || !ES->SaisirNom(cat->Nom + own("L_NouvIndic", "  Nouvel Indicateur"), "", name)) return;
    TraiteNomAtelier(name, 130);
}

bool TGereIndicFrm::TraiteNomAtelier(const std::string& nameIn, int mode) {
    const std::string name = tarvel::text::trimmed(nameIn);
    switch (tarvel::calc::checkIndicatorName(V_Indicateur, name)) {
        case CategoryNameCheck::Empty:
            say(own("L_PasNom", " Pas de nom"), "", Dialogs::Icon::Warning);
            return false;
        case CategoryNameCheck::AlreadyGiven:
            say(own("L_Existe", "Il existe d\xe9j\xe0"), own("L_Erreur", "ERREUR"), Dialogs::Icon::Warning);
            return false;
        case CategoryNameCheck::Ok: break;
    }
    TIndicateurFrm* e = editor.get();
    if (mode == 132) {
        if (!Indicateur) return false;
        Indicateur->Nom = name;
        showModified(true);
        CompleteTV();
        if (e && e->editeur().indicator() == Indicateur) e->editeur().AfficheIndicateur();
        editorModifiable(false);
        return true;
    }
    std::unique_ptr<CL_Indicateur> made;
    if (mode == 131) {
        if (!Indicateur) return false;
        made = tarvel::calc::copyIndicator(*Indicateur, name);
    } else {
        if (!Categorie) return false;
        made = tarvel::calc::newIndicator(name, Categorie);
    }
    // It enters V_Indicateur only when the user keeps it in the editor.
    Indicateur = made.get();
    if (e) e->ouvrirNouveau(std::move(made), Categorie ? Categorie->Nom : std::string(), mode == 130);
    if (e && e->editeur().indicator() != Indicateur) Indicateur = nullptr;
    return true;
}

void TGereIndicFrm::BtAtelierCopierClick() {
    if (!Indicateur) {
        say(own("L_RienACop", "Rien \xe0 copier"), own("L_Prob", "PROBLEME"), Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    // Closing the editor may have dropped a new indicator.
    if (!Indicateur) return;
    std::string name = Indicateur->Nom;
    if (!ES || !ES->SaisirNom(own("L_CopieDe", "Copie de  ") + Indicateur->Nom, "", name)) return;
    TraiteNomAtelier(name, 131);
}

void TGereIndicFrm::BtIndicModifClick() {
    TreeNode* node = Tree.Selected();
    if (!node) {
        tarvel::dialogs().message(own("L_PasSel", "Aucun el\xe9ment n'est s\xe9lectionn\xe9"),
                                  own("L_Impo", "IMPOSSIBLE"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return;
    }
    if (!node->Parent() || estCreation(node) || !Indicateur) return;
    std::string name = Indicateur->Nom;
    if (!ES || !ES->SaisirNom(own("L_ModifNom", "Modification Nom Atelier"), "", name)) return;
    name = tarvel::text::trimmed(name);
    if (name == Indicateur->Nom) return;
    TraiteNomAtelier(name, 132);
}

void TGereIndicFrm::BtIndicSupprimerClick() {
    if (!Indicateur) return;
    if (ES) ES->marquerSupprimables();
    if (!Indicateur->Supprimable) {
        say(own("L_Utilise", " UTILISE "), "", Dialogs::Icon::Warning);
        return;
    }
    if (!askYes(own("L_SupQ", "Vous voulez vraiment supprimer !"), Indicateur->Nom)) return;
    CL_Indicateur* gone = Indicateur;
    Indicateur = nullptr;
    if (TIndicateurFrm* e = editor.get()) e->oublier(gone);
    V_Indicateur.sup(gone);
    ecrire();
    CompleteTV();
}

void TGereIndicFrm::indicatorKept(CL_Indicateur* indicator) {
    Indicateur = indicator;
    ecrire();
    CompleteTV();
}

void TGereIndicFrm::indicatorDropped(CL_Indicateur* indicator) {
    if (Indicateur == indicator) Indicateur = nullptr;
}

// ----- categories

void TGereIndicFrm::BtCatSupprimerClick() {
    if (!Categorie) return;
    if (ES) ES->marquerSupprimables();
    bool holds = false;
    for (const CL_Indicateur* ind : V_Indicateur) holds = holds || ind->NoCategorie == Categorie->No;
    if (!Categorie->Supprimable || holds) {
        say(messageOrKey("CL_Trad", "L_CatAElt"), Categorie->Nom, Dialogs::Icon::Error);
        return;
    }
    const std::string q = tarvel::shell::formatTableText(messageOrKey("GereCatItemFrm", "L_JSup"),
                                                         {tarvel::shell::textArg(Categorie->Nom)});
    if (!askYes(q, Categorie->Nom)) return;
    V_CatIndic.sup(Categorie);
    Categorie = nullptr;
    Indicateur = nullptr;
    afterTopRemoval();
}

void TGereIndicFrm::BtCatCopierClick() {
    if (!Categorie) return;
    CL_Categorie* source = Categorie;
    std::string name = source->Nom;
    if (!ES || !ES->SaisirNom(own("L_CatCopDe", "Nouvelle Cat\xe9gorie copie de"), "", name)) return;
    if (!TraiteNomCategorie(name, 130)) return;
    Indicateur = nullptr;
    tarvel::calc::copyCategoryIndicators(V_Indicateur, source, Categorie);
    ecrire();
    CompleteTV();
}

void TGereIndicFrm::BtCatNettoyerClick() {
    if (!Categorie) return;
    if (!askYes(own("L_NettoyerQ", "j'efface tous les indicateurs INUTILISES ?"), own("L_Nettoyer", "NETTOYER")))
        return;
    if (ES) ES->marquerSupprimables();
    // Neither this window nor the editor may keep an indicator about to be deleted.
    TIndicateurFrm* e = editor.get();
    for (CL_Indicateur* ind : V_Indicateur) {
        if (ind->NoCategorie != Categorie->No || !ind->Supprimable) continue;
        if (e) e->oublier(ind);
        if (ind == Indicateur) Indicateur = nullptr;
    }
    if (tarvel::calc::cleanCategoryIndicators(V_Indicateur, Categorie) == 0) return;
    ecrire();
    CompleteTV();
}

// ----- order and closing

void TGereIndicFrm::OrdreDepuisTV() {
    std::vector<tarvel::calc::IndicatorTreeOrder> order;
    for (int i = 0; i < Tree.TopCount(); ++i) {
        TreeNode* top = Tree.Top(i);
        if (estCreation(top)) continue;
        tarvel::calc::IndicatorTreeOrder entry{top->Objects<CL_Categorie>(), {}};
        for (int j = 0; j < top->Count(); ++j)
            if (!estCreation(top->Item(j))) entry.indicators.push_back(top->Item(j)->Objects<CL_Indicateur>());
        order.push_back(std::move(entry));
    }
    tarvel::calc::orderIndicatorsLike(V_CatIndic, V_Indicateur, order);
}

bool TGereIndicFrm::FormCloseQuery() {
    if (hideDictionary) hideDictionary();
    if (!FermeAtelier()) return false;
    if (OrdreModifie) {
        if (tarvel::dialogs().message(messageOrKey("CL_Trad", "L_DonModifQ"), own("L_OrdreModif", "ORDRE MODIFIE"),
                                      Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes) {
            OrdreDepuisTV();
            ecrire();
            showModified(false);
        }
        OrdreModifie = false;
    }
    if (modifiedShown()) {
        ecrire();
        showModified(false);
    }
    return true;
}
