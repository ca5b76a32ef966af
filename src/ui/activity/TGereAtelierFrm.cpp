#include "activity/TGereAtelierFrm.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <vector>

#include "common/dialogs.h"
#include "common/text.h"
#include "dict/vector_order.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "forms/form_messages.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"
#include "forms/ordering_panel.h"

using tarvel::Dialogs;
using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;
using tarvel::qt::toQString;

namespace {

const char* const kCreateEntry = "[...]";
const char* const kOwn = "GereAtelierFrm";
const char* const kCategories = "GereCatItemFrm";
const char* const kShared = "CL_Trad";

void say(const std::string& text, const std::string& caption, Dialogs::Icon icon);

// Shows why a typed name is refused; true when it is accepted.
bool acceptName(tarvel::dict::CategoryNameCheck check) {
    switch (check) {
        case tarvel::dict::CategoryNameCheck::Empty:
            say(messageOrKey(kCategories, "L_PasNom"), "", Dialogs::Icon::Warning);
            return false;
        case tarvel::dict::CategoryNameCheck::AlreadyGiven:
            say(messageOrKey(kCategories, "L_Existe"), messageOrKey(kCategories, "L_Erreur"),
                Dialogs::Icon::Warning);
            return false;
        case tarvel::dict::CategoryNameCheck::Ok: break;
    }
    return true;
}

void say(const std::string& text, const std::string& caption, Dialogs::Icon icon) {
    tarvel::dialogs().message(text, caption, Dialogs::Buttons::Ok, icon);
}

}  // namespace

std::string TGereAtelierFrm::texte(const char* section, const char* key) {
    return messageOrKey(section, key);
}

TGereAtelierFrm::TGereAtelierFrm(QWidget* parent) : TListManagerFrm(parent) {
    setObjectName("GereAtelierFrm");
    addCaptions("GereAtelier");
    setWindowTitle(QString::fromUtf8("Ateliers"));
    tarvel::qt::setHelpContext(this, 545);
    TV = tarvel::qt::makeNamed<tarvel::qt::TreeView>("TV", Tree, this);
    setView(TV);
    auto* ens = new QVBoxLayout(GBEnsemble);
    GBCategorie = tarvel::qt::makeNamed<QGroupBox>("GBCategorie", QString::fromUtf8("Catégorie"), GBEnsemble);
    auto* cat = new QVBoxLayout(GBCategorie);
    BtCatCreer = tarvel::qt::addButton(GBCategorie, cat, "BtCatCreer", QString::fromUtf8("Créer"));
    BtCatSupprimer = tarvel::qt::addButton(GBCategorie, cat, "BtCatSupprimer", QString::fromUtf8("Supprimer"));
    BtCatNettoyer = tarvel::qt::addButton(GBCategorie, cat, "BtCatNettoyer", QString::fromUtf8("Nettoyer"));
    BtCatCopier = tarvel::qt::addButton(GBCategorie, cat, "BtCatCopier", QString::fromUtf8("Copier"));
    BtCatModifNom = tarvel::qt::addButton(GBCategorie, cat, "BtCatModifNom", QString::fromUtf8("Modif. Nom"));
    ens->addWidget(GBCategorie);
    GBAtelier = tarvel::qt::makeNamed<QGroupBox>("GBAtelier", QString::fromUtf8("Atelier"), GBEnsemble);
    auto* at = new QVBoxLayout(GBAtelier);
    BtAtelierCreer = tarvel::qt::addButton(GBAtelier, at, "BtAtelierCreer", QString::fromUtf8("Créer"));
    BtAtelierSupprimer = tarvel::qt::addButton(GBAtelier, at, "BtAtelierSupprimer", QString::fromUtf8("Supprimer"));
    BtAtelierCopier = tarvel::qt::addButton(GBAtelier, at, "BtAtelierCopier", QString::fromUtf8("Copier"));
    BtAtelierModifNom = tarvel::qt::addButton(GBAtelier, at, "BtAtelierModifNom", QString::fromUtf8("Modif. Nom"));
    ens->addWidget(GBAtelier);
    addOrdering(GBEnsemble, ens, [this] { BtClasserClick(); },
                {"BtBnAlpha", "A", [this] { BtBnAlphaClick(); }, &BtBnAlpha},
                {"BtClasstFin", "X", [this] { BtBnFermClasstClick(); }, &BtClasstFin});

    Tree.OnClick = [this] { TVClick(); };
    Tree.OnDblClick = [this] { TVClick(); };
    connect(BtCatCreer, &QPushButton::clicked, this, [this] { BtCatCreerClick(); });
    connect(BtCatSupprimer, &QPushButton::clicked, this, [this] { BtCatSupprimerClick(); });
    connect(BtCatNettoyer, &QPushButton::clicked, this, [this] { BtCatNettoyerClick(); });
    connect(BtCatCopier, &QPushButton::clicked, this, [this] { BtCatCopierClick(); });
    connect(BtCatModifNom, &QPushButton::clicked, this, [this] { BtCatModifNomClick(); });
    connect(BtAtelierCreer, &QPushButton::clicked, this, [this] { BtAtelierCreerClick(); });
    connect(BtAtelierSupprimer, &QPushButton::clicked, this, [this] { BtAtelierSupprimerClick(); });
    connect(BtAtelierCopier, &QPushButton::clicked, this, [this] { BtAtelierCopierClick(); });
    connect(BtAtelierModifNom, &QPushButton::clicked, this, [this] { BtAtelierModifClick(); });
}

// The opener usually gives the window the name of the list entry it came from.
TGereAtelierFrm::~TGereAtelierFrm() {
    Tree.OnClick = nullptr;
    Tree.OnDblClick = nullptr;
    // The view watches the tree, which goes before the base deletes its children.
    delete TV;
    TV = nullptr;
}


bool TGereAtelierFrm::estCreation(const TreeNode* node) { return node && node->Text() == kCreateEntry; }

void TGereAtelierFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.nature) Nature = *request.nature;
    if (request.title) setWindowTitle(*request.title);
    if (request.clearInitialised) Initialise = false;
    // Opened on another nature: the tree of the former one must not stay.
    if (Nature != natureInstallee_) Initialise = false;
    show();
    raise();
    FormActivate();
}

void TGereAtelierFrm::ecrire() {
    if (ES) ES->ecrireFichier();
}

void TGereAtelierFrm::FormActivate() {
    if (Initialise) return;
    PClasst->hide();
    showModified(false);
    OrdreModifie = false;
    Categorie = nullptr;
    Atelier = nullptr;
    Personnaliser();
    Categorie = nullptr;
    Atelier = nullptr;
    ActiveBtCategorie(false);
    ActiveBtAtelier(false);
    natureInstallee_ = Nature;
    Initialise = true;
}

void TGereAtelierFrm::Personnaliser() {
    auto v = tarvel::dict::activityVectorsForNature(Nature);
    if (v) {
        Vecteurs = *v;
    } else {
        Vecteurs = {};
        say("GereAtelier Personnaliser Oubli", "", Dialogs::Icon::Warning);
    }
    CompleteTV();
}

void TGereAtelierFrm::CompleteTV() {
    if (Nature == 16) {
        RemplirTVPerenne(Tree, V_Espece, V_Perenne);
    } else {
        if (!Vecteurs.categories || !Vecteurs.activities) return;
        RemplirTVAtelier(Tree, *Vecteurs.categories, *Vecteurs.activities);
    }
    reselectionner();
}

void TGereAtelierFrm::reselectionner() {
    if (TreeNode* n = noeudDe(Atelier ? static_cast<const void*>(Atelier) : premierNiveau())) {
        if (n->Parent()) Tree.Expand(n->Parent());
        Tree.setSelected(n);
    }
}

TreeNode* TGereAtelierFrm::noeudDe(const void* element) const {
    if (!element) return nullptr;
    for (TreeNode* n : Tree.nodesInOrder())
        if (!estCreation(n) && n->Data().isObject() && n->Data().address() == element) return n;
    return nullptr;
}

void TGereAtelierFrm::cliquer(TreeNode* node) { Tree.userSelect(node); }

CL_Categorie* TGereAtelierFrm::categorieDuNoeud(const TreeNode* node) const {
    if (!node) return nullptr;
    const TreeNode* top = node->Parent() ? node->Parent() : node;
    if (estCreation(top)) return nullptr;
    return top->Objects<CL_Categorie>();
}

void TGereAtelierFrm::TVClick() {
    if (!FermeAtelier()) return;
    TreeNode* node = Tree.Selected();
    if (!node) return;
    if (node->Parent()) {
        Categorie = categorieDuNoeud(node);
        ActiveBtCategorie(true);
        if (estCreation(node)) {
            creerAtelier();
            return;
        }
        Atelier = node->Objects<CL_Atelier>();
        ActiveBtAtelier(true);
        AfficheAtelier();
        return;
    }
    if (estCreation(node)) {
        BtCatCreerClick();
        return;
    }
    Categorie = node->Objects<CL_Categorie>();
    Atelier = nullptr;
    ActiveBtCategorie(true);
}

void TGereAtelierFrm::AfficheAtelier() {
    if (orderingShown()) return;
    if (!Atelier) {
        creerAtelier();
        return;
    }
    AtelierEdite = Atelier;
    if (OuvrirEditeur) OuvrirEditeur(Atelier, Categorie, Nature);
}

// An editor that keeps its edits stays open and the command stops, so that the
// edits are never dropped by giving it another activity.
bool TGereAtelierFrm::FermeAtelier() { return FermerEditeur ? FermerEditeur() : true; }

// ----- categories

void TGereAtelierFrm::BtCatCreerClick() {
    std::string name;
    if (!ES || !ES->SaisirNom(texte(kCategories, "L_NouvCat"), "", name)) return;
    TraiteNomCategorie(name, 130);
}

bool TGereAtelierFrm::TraiteNomCategorie(const std::string& nameIn, int mode) {
    if (!Vecteurs.categories) return false;
    const std::string name = tarvel::text::trimmed(nameIn);
    if (!acceptName(tarvel::dict::checkCategoryName(*Vecteurs.categories, name))) return false;
    if (mode == 132) {
        if (!Categorie) return false;
        Categorie->Nom = name;
    } else {
        CL_Categorie* made = tarvel::dict::createCategory(*Vecteurs.categories, name);
        if (!made) return false;
        Categorie = made;
        Atelier = nullptr;
    }
    ecrire();
    CompleteTV();
    return true;
}

void TGereAtelierFrm::BtCatSupprimerClick() {
    if (!Categorie || !Vecteurs.categories || !Vecteurs.activities) return;
    if (ES) ES->marquerSupprimables();
    bool holds = false;
    for (CL_Atelier* a : *Vecteurs.activities) holds = holds || a->NoCategorie == Categorie->No;
    if (!Categorie->Supprimable || holds) {
        say(texte(kShared, "L_CatAElt"), Categorie->Nom, Dialogs::Icon::Error);
        return;
    }
    const std::string q =
        tarvel::shell::formatTableText(texte(kCategories, "L_JSup"), {tarvel::shell::textArg(Categorie->Nom)});
    if (tarvel::dialogs().message(q, Categorie->Nom, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) !=
        Dialogs::Answer::Yes)
        return;
    Vecteurs.categories->sup(Categorie);
    Categorie = nullptr;
    afterTopRemoval();
}

void TGereAtelierFrm::afterTopRemoval() {
    Atelier = nullptr;
    ecrire();
    CompleteTV();
    ActiveBtCategorie(false);
    ActiveBtAtelier(false);
}

void TGereAtelierFrm::BtCatNettoyerClick() {
    if (!Categorie || !Vecteurs.activities) return;
    if (ES) ES->marquerSupprimables();
    // The editor must not keep an activity about to be deleted.
    for (CL_Atelier* a : *Vecteurs.activities)
        if (a->NoCategorie == Categorie->No && a->Supprimable) lacherAtelier(a);
    if (tarvel::dict::cleanCategory(*Vecteurs.activities, Categorie) == 0) return;
    ecrire();
    CompleteTV();
}

void TGereAtelierFrm::BtCatCopierClick() {
    if (!Categorie || !Vecteurs.activities) return;
    CL_Categorie* source = Categorie;
    std::string name = source->Nom;
    if (!ES || !ES->SaisirNom(texte(kOwn, "L_NouvCatCopDe"), "", name)) return;
    if (!TraiteNomCategorie(name, 130)) return;
    tarvel::dict::copyCategoryActivities(*Vecteurs.activities, source, Categorie);
    ecrire();
    CompleteTV();
}

void TGereAtelierFrm::BtCatModifNomClick() {
    CL_Categorie* cat = categorieDuNoeud(Tree.Selected());
    if (!cat) {
        say(texte(kCategories, "L_PasSel"), texte(kCategories, "L_Impo"), Dialogs::Icon::Error);
        return;
    }
    Categorie = cat;
    std::string name = cat->Nom;
    if (!ES || !ES->SaisirNom(texte(kOwn, "L_ModifNomCat"), "", name)) return;
    if (tarvel::text::trimmed(name) == cat->Nom) return;
    TraiteNomCategorie(name, 132);
}

// ----- activities

void TGereAtelierFrm::BtAtelierCreerClick() {
    if (!FermeAtelier()) return;
    creerAtelier();
}

void TGereAtelierFrm::creerAtelier() {
    TreeNode* node = Tree.Selected();
    if (!node) {
        say(texte(kOwn, "L_PasCatSel"), "", Dialogs::Icon::Warning);
        return;
    }
    CL_Categorie* cat = categorieDuNoeud(node);
    if (!cat) {
        say(texte(kOwn, "L_PasCatSel"), "", Dialogs::Icon::Warning);
        return;
    }
    Categorie = cat;
    std::string name;
    if (!ES || !ES->SaisirNom(cat->Nom + texte(kOwn, "L_NouvAtelier"), "", name)) return;
    TraiteNomAtelier(name, 130);
}

bool TGereAtelierFrm::TraiteNomAtelier(const std::string& nameIn, int mode) {
    if (!Vecteurs.activities) return false;
    const std::string name = tarvel::text::trimmed(nameIn);
    if (!acceptName(tarvel::dict::checkActivityName(*Vecteurs.activities, name))) return false;
    if (mode == 132) {
        if (!Atelier) return false;
        Atelier->Nom = name;
        CompleteTV();
        return true;
    }
    CL_Atelier* made = tarvel::dict::createActivity(*Vecteurs.activities, name, Categorie, Nature);
    if (!made) return false;
    Atelier = made;
    ecrire();
    CompleteTV();
    AfficheAtelier();
    return true;
}

void TGereAtelierFrm::BtAtelierSupprimerClick() {
    if (!Atelier || !Vecteurs.activities) return;
    if (ES) ES->marquerSupprimables();
    if (!Atelier->Supprimable) {
        say(texte(kOwn, "L_AtUtil"), texte(kCategories, "L_Impo"), Dialogs::Icon::Error);
        return;
    }
    if (tarvel::dialogs().message(texte("GereAleaPrixFrm", "L_Sup"), Atelier->Nom, Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
        return;
    // No window may keep showing the activity once it is gone.
    CL_Atelier* gone = Atelier;
    lacherAtelier(gone);
    Vecteurs.activities->sup(gone);
    ecrire();
    CompleteTV();
}

void TGereAtelierFrm::BtAtelierCopierClick() {
    if (!AtelierEdite) {
        say(texte(kCategories, "L_RienACop"), texte(kCategories, "L_Prob"), Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    if (!CopierDans || !CopierDans(AtelierEdite)) return;
    ecrire();
    CompleteTV();
    AfficheAtelier();
}

void TGereAtelierFrm::BtAtelierModifClick() {
    if (!Atelier) {
        say(texte(kCategories, "L_PasSel"), "", Dialogs::Icon::Warning);
        return;
    }
    std::string name = Atelier->Nom;
    if (!ES || !ES->SaisirNom(texte(kOwn, "L_ModifNomAt"), "", name)) return;
    if (tarvel::text::trimmed(name) == Atelier->Nom) return;
    TraiteNomAtelier(name, 132);
}

// ----- ordering

void TGereAtelierFrm::BtClasserClick() { PClasst->show(); }
void TGereAtelierFrm::BtBnFermClasstClick() { PClasst->hide(); }

void TGereAtelierFrm::BtClHautClick() {
    TreeNode* node = Tree.Selected();
    if (!node || estCreation(node)) return;
    TreeNode* prev = node->getPrevSibling();
    if (!prev) return;
    if (!Tree.MoveTo(node, prev, TreeModel::Place::Before)) return;
    Tree.setSelected(node);
    OrdreModifie = true;
    showModified(true);
}

void TGereAtelierFrm::BtClBasClick() {
    TreeNode* node = Tree.Selected();
    if (!node || estCreation(node)) return;
    TreeNode* next = node->getNextSibling();
    if (!next || estCreation(next)) return;
    if (!Tree.MoveTo(node, next, TreeModel::Place::After)) return;
    Tree.setSelected(node);
    OrdreModifie = true;
    showModified(true);
}

int TGereAtelierFrm::TVCompare(const TreeNode& a, const TreeNode& b) {
    if (estCreation(&a)) return 1;
    if (estCreation(&b)) return -1;
    return QString::localeAwareCompare(toQString(a.Text()).toLower(), toQString(b.Text()).toLower());
}

void TGereAtelierFrm::BtBnAlphaClick() { Tree.CustomSort(&TGereAtelierFrm::TVCompare, true); }

template <class Top>
void TGereAtelierFrm::ordreDuTV(CL_Vecteur<Top>& tops) {
    if (!Vecteurs.activities) return;
    std::vector<Top*> firsts;
    std::vector<CL_Atelier*> acts;
    for (int i = 0; i < Tree.TopCount(); ++i) {
        TreeNode* top = Tree.Top(i);
        if (estCreation(top)) continue;
        firsts.push_back(top->Objects<Top>());
        for (int j = 0; j < top->Count(); ++j)
            if (!estCreation(top->Item(j))) acts.push_back(top->Item(j)->Objects<CL_Atelier>());
    }
    tarvel::dict::reorderLike(tops, firsts);
    tarvel::dict::reorderLike(*Vecteurs.activities, acts);
}
template void TGereAtelierFrm::ordreDuTV(CL_Vecteur<CL_Categorie>&);
template void TGereAtelierFrm::ordreDuTV(CL_Vecteur<CL_Espece>&);

void TGereAtelierFrm::OrdreDepuisTV() {
    if (Vecteurs.categories) ordreDuTV(*Vecteurs.categories);
}

void TGereAtelierFrm::lacherAtelier(CL_Atelier* activity) {
    if (activity == AtelierEdite) {
        if (OublierAtelier) OublierAtelier(activity);
        AtelierEdite = nullptr;
    }
    if (activity == Atelier) Atelier = nullptr;
}

bool TGereAtelierFrm::FormCloseQuery() {
    if (!FermeAtelier()) return false;
    if (OrdreModifie) {
        OrdreDepuisTV();
        ecrire();
        OrdreModifie = false;
        showModified(false);
    }
    return true;
}
