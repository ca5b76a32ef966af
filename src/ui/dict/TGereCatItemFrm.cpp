#include "dict/TGereCatItemFrm.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/dialogs.h"
#include "common/text.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/herd_kinds.h"
#include "dict/category_rules.h"
#include "dict/vector_order.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "forms/form_messages.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"
#include "forms/ordering_panel.h"

using tarvel::Dialogs;
using tarvel::qt::fromQString;
using tarvel::qt::toQString;

namespace {

const char* const kCreateEntry = "[...]";

std::string sharedText(const char* key) {
    return messageOrKey("CL_Trad", key);
}

}  // namespace

std::string TGereCatItemFrm::texte(const char* key) {
    return messageOrKey("GereCatItemFrm", key);
}

TGereCatItemFrm::TGereCatItemFrm(QWidget* parent) : TListManagerFrm(parent) {
    setObjectName("GereCatItemFrm");
    addCaptions("GereCatItem");
    LB = tarvel::qt::makeNamed<QListWidget>("LB", this);
    setView(LB);
    auto* ens = new QVBoxLayout(GBEnsemble);
    BtBnImp = tarvel::qt::addButton(GBEnsemble, ens, "BtBnImp", QString::fromUtf8("Imprimer"));
    BtBnImp->setEnabled(false);  // the category printouts are not part of this program yet
    GBCategorie = new QGroupBox(GBEnsemble);
    auto* cat = new QVBoxLayout(GBCategorie);
    BtBnCreer = tarvel::qt::addButton(GBCategorie, cat, "BtBnCreer", QString::fromUtf8("Créer"));
    BtSupprimer = tarvel::qt::addButton(GBCategorie, cat, "BtSupprimer", QString::fromUtf8("Supprimer"));
    BtBnCopier = tarvel::qt::addButton(GBCategorie, cat, "BtBnCopier", QString::fromUtf8("Copier"));
    BtModifier = tarvel::qt::addButton(GBCategorie, cat, "BtModifier", QString::fromUtf8("Modif. Nom"));
    addOrdering(GBCategorie, cat, [this] { BtClasserClick(); },
                {"BtClAlpha", "A", [this] { BtClAlphaClick(); }, &BtClAlpha},
                {"BtBnFermClasst", "X", [this] { BtBnFermClasstClick(); }, &BtBnFermClasst});
    ens->addWidget(GBCategorie);
    BtBnAide = tarvel::qt::addButton(Panell, Panell->layout(), "BtBnAide", "?");
    // "?" opens the topic of every category manager; F1 that of each manager.
    tarvel::qt::setHelpContext(this, 295);
    tarvel::qt::setHelpContext(BtBnAide, 295);
    tarvel::qt::bindHelpButton(BtBnAide);
    connect(LB, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(BtBnCreer, &QPushButton::clicked, this, [this] { BtBnCreerClick(); });
    connect(BtSupprimer, &QPushButton::clicked, this, [this] { BtSupprimerClick(); });
    connect(BtBnCopier, &QPushButton::clicked, this, [this] { BtBnCopierClick(); });
    connect(BtModifier, &QPushButton::clicked, this, [this] { BtModifierNomClick(); });
}


void TGereCatItemFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.nature) Nature = *request.nature;
    if (request.title) setWindowTitle(*request.title);
    Initialise = 0;
    if (request.customiseNow) Personnaliser();
    show();
    raise();
    FormActivate();
}

void TGereCatItemFrm::Personnaliser() {
    auto kind = tarvel::dict::itemKindForNature(Nature);
    Kind = kind ? *kind : tarvel::dict::ItemKind{};
}

void TGereCatItemFrm::remplirLB(int selection) {
    LB->clear();
    if (Kind.categories)
        for (CL_Categorie* c : *Kind.categories) {
            auto* e = new QListWidgetItem(toQString(c->Nom), LB);
            e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
        }
    new QListWidgetItem(kCreateEntry, LB);
    if (selection >= 0 && selection < LB->count()) LB->setCurrentRow(selection);
}

void TGereCatItemFrm::FormActivate() {
    // Coming back ends the ordering mode: its buttons come back with it.
    BtBnFermClasstClick();
    showModified(false);
    OrdreModifie = false;
    IndexLB = 0;
    Personnaliser();
    remplirLB(-1);
    Initialise = 1;
}

void TGereCatItemFrm::cliquer(int entry) {
    LB->setCurrentRow(entry);
    LBClick();
}

void TGereCatItemFrm::LBClick() {
    TDefItemFrm* g = grille();
    if (g && g->isVisible() && Categorie && !g->close()) return;
    void* chosen = clickedElement();
    if (!chosen) return;
    Categorie = static_cast<CL_Categorie*>(chosen);
    if (g) g->ouvrirSur(Categorie, Kind, windowTitle());
}

void* TGereCatItemFrm::clickedElement() {
    const int idx = LB->currentRow();
    if (idx < 0) return nullptr;
    IndexLB = idx;
    QListWidgetItem* e = LB->item(idx);
    if (!e->data(Qt::UserRole).isValid()) {
        if (!CreerCategorie()) return nullptr;
        e = LB->item(idx);
        if (!e || !e->data(Qt::UserRole).isValid()) return nullptr;
    }
    return e->data(Qt::UserRole).value<void*>();
}

bool TGereCatItemFrm::CreerCategorie() {
    std::string name;
    if (!ES || !ES->SaisirNom(texte("L_NouvCat"), "", name)) return false;
    name = tarvel::text::trimmed(name);
    if (name.empty()) return false;
    return StockerCategorie(name, 130);
}

bool TGereCatItemFrm::StockerCategorie(const std::string& nameIn, int mode) {
    if (!Kind.categories) return false;
    const std::string name = tarvel::text::trimmed(nameIn);
    switch (tarvel::dict::checkCategoryName(*Kind.categories, name)) {
        case tarvel::dict::CategoryNameCheck::Empty:
            tarvel::dialogs().message(texte("L_PasNom"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return false;
        case tarvel::dict::CategoryNameCheck::AlreadyGiven:
            tarvel::dialogs().message(texte("L_Existe"), texte("L_Erreur"), Dialogs::Buttons::Ok,
                                      Dialogs::Icon::Warning);
            return false;
        case tarvel::dict::CategoryNameCheck::Ok: break;
    }
    if (mode == 132) {
        if (!Categorie) return false;
        Categorie->Nom = name;
    } else {
        Categorie = tarvel::dict::createCategory(*Kind.categories, name);
        if (!Categorie) return false;
    }
    showModified(true);
    remplirLB(LB->currentRow());
    return true;
}

void TGereCatItemFrm::BtBnCreerClick() {
    IndexLB = LB->count();
    CreerCategorie();
}

void TGereCatItemFrm::BtModifierNomClick() {
    if (!Categorie) {
        tarvel::dialogs().message(texte("L_PasSel"), texte("L_Impo"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return;
    }
    std::string name = Categorie->Nom;
    if (!ES || !ES->SaisirNom(texte("L_ModifNom"), Categorie->Nom, name)) return;
    if (name != Categorie->Nom) StockerCategorie(name, 132);
}

void TGereCatItemFrm::BtBnCopierClick() {
    if (!Categorie) {
        tarvel::dialogs().message(texte("L_RienACop"), texte("L_Prob"), Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Warning);
        return;
    }
    CL_Categorie* source = Categorie;
    std::string name = source->Nom;
    std::string copieDe = Trad ? Trad->Message("GereCatItem", "L_CopieDe") : std::string();
    if (copieDe.empty()) copieDe = "L_CopieDe";
    if (!ES || !ES->SaisirNom(copieDe + source->Nom, "", name)) return;
    if (!StockerCategorie(name, 130)) return;
    if (Kind.items) tarvel::dict::copyCategoryItems(*Kind.items, source, Categorie);
}

void TGereCatItemFrm::BtSupprimerClick() {
    if (!Categorie || !Kind.categories) return;
    if (!Kind.items || !tarvel::dict::categoryDeletable(*Kind.items, Categorie)) {
        tarvel::dialogs().message(sharedText("L_CatAElt"), sharedText("L_Impo"), Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Stop);
        return;
    }
    const std::string q = tarvel::shell::formatTableText(texte("L_JSup"), {tarvel::shell::textArg(Categorie->Nom)});
    if (tarvel::dialogs().message(q, legendeSuppression(), Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) !=
        Dialogs::Answer::Yes)
        return;
    removeChosenCategory(*Kind.categories);
}

void TGereCatItemFrm::removeChosenCategory(CL_Vecteur<CL_Categorie>& categories) {
    // The item grid must not keep showing a category that no longer exists.
    if (TDefItemFrm* g = grille(); g && g->Categorie == Categorie) {
        g->hide();
        g->Categorie = nullptr;
    }
    categories.sup(Categorie);
    Categorie = nullptr;
    afterRemoval();
}

void TGereCatItemFrm::afterRemoval() {
    if (ES) ES->ecrireFichier();
    showModified(false);
    refillList(-1);
    LB->setFocus();
}

std::vector<void*> TGereCatItemFrm::listedElements() const {
    std::vector<void*> elements;
    for (int i = 0; i < LB->count(); ++i) {
        QVariant v = LB->item(i)->data(Qt::UserRole);
        if (v.isValid()) elements.push_back(v.value<void*>());
    }
    return elements;
}

void TGereCatItemFrm::BtClasserClick() {
    PClasst->show();
    for (QPushButton* b : {BtBnCreer, BtSupprimer, BtBnCopier, BtModifier}) b->setEnabled(false);
}

void TGereCatItemFrm::BtClHautClick() { moveEntryTo(tarvel::dict::moveUpIndex(IndexLB, LB->count())); }

void TGereCatItemFrm::BtClBasClick() { moveEntryTo(tarvel::dict::moveDownIndex(IndexLB, LB->count())); }

void TGereCatItemFrm::moveEntryTo(int to) {
    if (to < 0) return;
    showModified(true);
    QListWidgetItem* e = LB->takeItem(IndexLB);
    LB->insertItem(to, e);
    IndexLB = to;
    LB->setCurrentRow(to);
    OrdreModifie = true;
}

// The categories in alphabetical order; the creation entry stays last.
void TGereCatItemFrm::BtClAlphaClick() {
    std::vector<QListWidgetItem*> entries;
    while (LB->count() > 1) entries.push_back(LB->takeItem(0));
    std::stable_sort(entries.begin(), entries.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return QString::localeAwareCompare(a->text(), b->text()) < 0;
    });
    for (size_t i = 0; i < entries.size(); ++i) LB->insertItem(static_cast<int>(i), entries[i]);
}

void TGereCatItemFrm::BtBnFermClasstClick() {
    PClasst->hide();
    for (QPushButton* b : {BtBnCreer, BtSupprimer, BtBnCopier, BtModifier}) b->setEnabled(true);
}

void TGereCatItemFrm::OrdreDepuisLB() {
    if (!Kind.categories) return;
    std::vector<CL_Categorie*> order;
    for (void* e : listedElements()) order.push_back(static_cast<CL_Categorie*>(e));
    tarvel::dict::reorderLike(*Kind.categories, order);
    OrdreModifie = false;
}

bool TGereCatItemFrm::FormCloseQuery() {
    // The grid stores or discards its own edits first; while it refuses to
    // close, so does its manager, so no grid is left on a closed manager.
    if (TDefItemFrm* g = grille(); g && g->isVisible() && Categorie && !g->close()) return false;
    return askBeforeClosing();
}

bool TGereCatItemFrm::askBeforeClosing() {
    if (!modifiedShown()) return true;
    auto a = tarvel::dialogs().message(sharedText("L_DonModifQ"), sharedText("L_DonModifT"), Dialogs::Buttons::YesNoCancel,
                                       Dialogs::Icon::Warning);
    if (a == Dialogs::Answer::Yes) {
        if (OrdreModifie) OrdreDepuisLB();
        if (ES) ES->ecrireFichier();
        showModified(false);
    }
    return true;
}

// ----- the managers of each kind

TGereCatProduitFrm::TGereCatProduitFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatProduitFrm");
    tarvel::qt::setHelpContext(this, 570);
}

TGereCatChStructFrm::TGereCatChStructFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatChStructFrm");
    tarvel::qt::setHelpContext(this, 490);
}

void TGereCatChStructFrm::Personnaliser() {
    TGereCatItemFrm::Personnaliser();
    const char* key = nullptr;
    switch (Nature) {
        case 3: case 4: key = "L_Exter"; break;
        case 5: key = "L_RecDiv"; break;
        case 6: key = "L_DepDiv"; break;
        case 9: key = "L_ChStruct"; break;
        case 10: key = "L_RecFam"; break;
        case 11: key = "L_DepFam"; break;
        default:
            tarvel::dialogs().message("Oubli dans TGereCatChStructFrm::Personnaliser", "", Dialogs::Buttons::Ok,
                                      Dialogs::Icon::Warning);
            return;
    }
    // Without the tables the title the opener gave stays.
    const std::string t = Trad ? Trad->Message("GereCatItemFrm", key) : std::string();
    if (!t.empty()) setWindowTitle(toQString(t));
}

TGereCatVariableFrm::TGereCatVariableFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatVariableFrm");
    addCaptions("GereCatVariable");
    setWindowTitle("Variable");
    tarvel::qt::setHelpContext(this, 570);
}
TGereCatZoneFrm::TGereCatZoneFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatZoneFrm");
    addCaptions("GereCatZone");
    setWindowTitle("Typologie");
    tarvel::qt::setHelpContext(this, 570);
}

void TGereCatZoneFrm::LBClick() {
    // While ordering, a click only chooses the entry the moves act on.
    if (orderingShown()) {
        if (LB->currentRow() >= 0) IndexLB = LB->currentRow();
        return;
    }
    TGereCatItemFrm::LBClick();
}

std::string TGereCatZoneFrm::legendeSuppression() const { return sharedText("L_SupT"); }

TGereCatBestiauxFrm::TGereCatBestiauxFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatBestiauxFrm");
    tarvel::qt::setHelpContext(this, 570);
}

void TGereCatBestiauxFrm::Personnaliser() {
    // The animal kinds are no plain items: the herd grid works on V_Bestiaux itself.
    Kind = tarvel::dict::ItemKind{&V_CatBestiaux, nullptr, 0};
}

void TGereCatBestiauxFrm::BtSupprimerClick() {
    if (!Categorie) return;
    if (tarvel::dict::herdHoldsKinds(V_Bestiaux, Categorie) || !Categorie->Supprimable) {
        tarvel::dialogs().message(texte("L_TroupeauUtil"), texte("L_Impo"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return;
    }
    const std::string q = tarvel::shell::formatTableText(texte("L_JSup"), {tarvel::shell::textArg(Categorie->Nom)});
    if (tarvel::dialogs().message(q, texte("L_Sup"), Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) !=
        Dialogs::Answer::Yes)
        return;
    removeChosenCategory(V_CatBestiaux);
}

void TGereCatBestiauxFrm::BtBnCopierClick() {
    if (!Categorie) {
        tarvel::dialogs().message(texte("L_RienACop"), texte("L_Prob"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    CL_Categorie* source = Categorie;
    std::string name = source->Nom;
    if (!ES || !ES->SaisirNom(messageOrKey("GereCatItem", "L_CopieDe") + source->Nom, "", name)) return;
    if (!StockerCategorie(name, 130)) return;
    tarvel::dict::copyHerdKinds(V_Bestiaux, source, Categorie);
}
