#include "activity/tree_manager_editor.h"

#include "common/safe_format.h"
#include "common/text.h"
#include "data_window_services.h"
#include "dict/category_rules.h"
#include "dict/vector_order.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "output/dictionary_listings.h"

namespace tarvel::ui {

using platform::TreeModel;
using platform::TreeNode;

namespace {

const char* const kTreeManagerTexts = "GereAtelierFrm";
const char* const kTreeCategoryTexts = "GereCatItemFrm";

}  // namespace

void TreeManagerView::treeChanged(TreeManagerEditor& editor) { editor.CompleteTV(); }

TreeManagerEditor::TreeManagerEditor(EditorServices services, std::string followerName)
    : services_(std::move(services)),
      follower_(services_.data, std::move(followerName), [this](const model::DataMoved& moved) {
          if (Tree.TopCount() > 0 && moved.lostDictionary())
              platform::refillKeepingSelection(Tree, [this] { CompleteTV(); });
      }) {}

TreeManagerEditor::~TreeManagerEditor() = default;

bool TreeManagerEditor::isCreation(const TreeNode* node) { return node && node->Text() == kCreateEntry; }

// ----- set-up

void TreeManagerEditor::Personnaliser() {
    if (auto v = dict::activityVectorsForNature(data(), Nature)) {
        Vecteurs = *v;
    } else {
        Vecteurs = {};
        tell("GereAtelier Personnaliser Oubli", "", Dialogs::Icon::Warning);
    }
    refillTree();
}

void TreeManagerEditor::clearChoice() {
    holdCategory(nullptr);
    holdActivity(nullptr);
}

void TreeManagerEditor::CompleteTV() {
    platform::DataWindowServices fillers;
    if (Nature == 16) {
        fillers.RemplirTVPerenne(Tree, data().V_Espece, data().V_Perenne);
    } else {
        if (!Vecteurs.categories || !Vecteurs.activities) return;
        fillers.RemplirTVAtelier(Tree, *Vecteurs.categories, *Vecteurs.activities);
    }
    reselect();
}

void TreeManagerEditor::reselect() {
    TreeNode* n = nodeOf(member());
    // A member the tree does not hold yet (a new one, which its editor keeps until the
    // user does) stands where it was asked for: its category's "[...]". The tree
    // stays as the user left it, so that the second click of a double click finds
    // the node the first one chose.
    if (!n && member())
        if (TreeNode* top = nodeOf(firstLevel()))
            for (int i = 0; i < top->Count() && !n; ++i)
                if (isCreation(top->Item(i))) n = top->Item(i);
    if (!n) n = nodeOf(firstLevel());
    if (!n) return;
    if (n->Parent()) Tree.Expand(n->Parent());
    Tree.setSelected(n);
}

TreeNode* TreeManagerEditor::nodeOf(const void* element) const {
    if (!element) return nullptr;
    for (TreeNode* n : Tree.nodesInOrder())
        if (!isCreation(n) && n->Data().isObject() && n->Data().address() == element) return n;
    return nullptr;
}

CL_Categorie* TreeManagerEditor::categoryOfNode(const TreeNode* node) const {
    if (!node) return nullptr;
    const TreeNode* top = node->Parent() ? node->Parent() : node;
    if (isCreation(top)) return nullptr;
    return top->Objects<CL_Categorie>();
}

// ----- the tree

void TreeManagerEditor::TVClick() {
    if (!FermeAtelier()) return;
    TreeNode* node = Tree.Selected();
    if (!node) return;
    if (!node->Parent()) {
        if (isCreation(node)) {
            BtCatCreerClick();
            return;
        }
        chooseTop(node);
        view().categoryChosen(true);
        return;
    }
    chooseParentOf(node);
    view().categoryChosen(true);
    if (isCreation(node)) {
        createMember();
        return;
    }
    chooseMember(node);
    view().memberChosen(true);
    AfficheAtelier();
    memberShown();
}

void TreeManagerEditor::chooseTop(TreeNode* node) {
    holdCategory(node->Objects<CL_Categorie>());
    forgetMemberChoice();
}

void TreeManagerEditor::chooseMember(TreeNode* node) { holdActivity(node->Objects<CL_Atelier>()); }

void TreeManagerEditor::AfficheAtelier() {
    if (view().orderingOpen()) return;
    if (!Atelier()) {
        createMember();
        return;
    }
    edited_.hold(Atelier(), data());
    if (openActivityEditor) openActivityEditor(Atelier(), Categorie(), Nature);
}

bool TreeManagerEditor::FermeAtelier() { return closeActivityEditor ? closeActivityEditor() : true; }

void TreeManagerEditor::holdCategory(CL_Categorie* category) { category_.hold(category, data()); }

void TreeManagerEditor::holdActivity(CL_Atelier* activity) { activity_.hold(activity, data()); }

// ----- categories

bool TreeManagerEditor::acceptName(dict::CategoryNameCheck check) const {
    switch (check) {
        case dict::CategoryNameCheck::Empty: tell(text(kTreeCategoryTexts, "L_PasNom"), "", Dialogs::Icon::Warning); return false;
        case dict::CategoryNameCheck::AlreadyGiven:
            tell(text(kTreeCategoryTexts, "L_Existe"), text(kTreeCategoryTexts, "L_Erreur"), Dialogs::Icon::Warning);
            return false;
        case dict::CategoryNameCheck::Ok: break;
    }
    return true;
}

void TreeManagerEditor::BtCatCreerClick() {
    std::string name;
    if (!services_.enterName(text(kTreeCategoryTexts, "L_NouvCat"), "", name)) return;
    TraiteNomCategorie(name, kCreate);
}

bool TreeManagerEditor::TraiteNomCategorie(const std::string& nameIn, int mode) {
    if (!Vecteurs.categories) return false;
    const std::string name = text::trimmed(nameIn);
    if (!acceptName(dict::checkCategoryName(*Vecteurs.categories, name))) return false;
    if (mode == kRename) {
        if (!Categorie()) return false;
        dict::renameCategory(data(), *Vecteurs.categories, *Categorie(), name);
    } else {
        CL_Categorie* made = dict::createCategory(data(), *Vecteurs.categories, name);
        if (!made) return false;
        holdCategory(made);
        forgetMemberChoice();
    }
    write();
    refillTree();
    return true;
}

bool TreeManagerEditor::categoryHoldsMembers(const CL_Categorie& category) const {
    for (const CL_Atelier* a : *Vecteurs.activities)
        if (a->NoCategorie == category.No) return true;
    return false;
}

bool TreeManagerEditor::categoryRemovable(const CL_Categorie& category) {
    services_.markDeletable();
    return category.Supprimable && !categoryHoldsMembers(category);
}

void TreeManagerEditor::BtCatSupprimerClick() {
    if (!Categorie() || !Vecteurs.categories || !membersKnown()) return;
    if (!categoryRemovable(*Categorie())) {
        tell(text("CL_Trad", "L_CatAElt"), Categorie()->Nom, Dialogs::Icon::Error);
        return;
    }
    const std::string q = shell::formatTableText(text(kTreeCategoryTexts, "L_JSup"), {shell::textArg(Categorie()->Nom)});
    // What made it deletable was checked before the question: nothing may have gone since.
    if (!services_.askYesNoOverData(q, Categorie()->Nom, categoryQuestionIcon())) return;
    model::removeDictionaryRecord(data(), *Vecteurs.categories, Categorie());
    holdCategory(nullptr);
    afterTopRemoval();
}

void TreeManagerEditor::afterTopRemoval() {
    forgetMemberChoice();
    write();
    refillTree();
    view().categoryChosen(false);
    view().memberChosen(false);
}

void TreeManagerEditor::BtCatNettoyerClick() {
    if (!Categorie() || !Vecteurs.activities) return;
    services_.markDeletable();
    if (dict::cleanCategory(data(), *Vecteurs.activities, Categorie()) == 0) return;
    write();
    refillTree();
}

void TreeManagerEditor::BtCatCopierClick() {
    if (!Categorie() || !membersKnown()) return;
    CL_Categorie* source = Categorie();
    std::string name = source->Nom;
    if (!services_.enterName(categoryCopyCaption(), "", name)) return;
    if (!TraiteNomCategorie(name, kCreate)) return;
    copyCategoryMembers(source, Categorie());
    write();
    refillTree();
}

void TreeManagerEditor::copyCategoryMembers(const CL_Categorie* source, CL_Categorie* target) {
    dict::copyCategoryActivities(data(), *Vecteurs.activities, source, target);
}

void TreeManagerEditor::BtCatModifNomClick() {
    renameFirstLevel(text(kTreeManagerTexts, "L_ModifNomCat"), Dialogs::Icon::Error);
}

void TreeManagerEditor::renameFirstLevel(const std::string& question, Dialogs::Icon noSelectionIcon) {
    if (!takeFirstLevelOf(Tree.Selected())) {
        tell(text(kTreeCategoryTexts, "L_PasSel"), text(kTreeCategoryTexts, "L_Impo"), noSelectionIcon);
        return;
    }
    const std::string old = firstLevelName();
    std::string name = old;
    if (!services_.enterName(question, "", name)) return;
    if (text::trimmed(name) == old) return;
    TraiteNomCategorie(name, kRename);
}

// ----- activities

void TreeManagerEditor::BtAtelierCreerClick() {
    if (!FermeAtelier()) return;
    createMember();
}

bool TreeManagerEditor::takeFirstLevelOf(const TreeNode* node) {
    return takeIfAny([this](CL_Categorie* c) { holdCategory(c); }, categoryOfNode(node));
}

std::string TreeManagerEditor::firstLevelName() const { return Categorie() ? Categorie()->Nom : std::string(); }

void TreeManagerEditor::createMember() {
    if (!takeFirstLevelOf(Tree.Selected())) {
        tell(noFirstLevelText(), "", Dialogs::Icon::Warning);
        return;
    }
    std::string name;
    if (!services_.enterName(firstLevelName() + newMemberText(), "", name)) return;
    TraiteNomAtelier(name, kCreate);
}

bool TreeManagerEditor::TraiteNomAtelier(const std::string& nameIn, int mode) {
    if (!Vecteurs.activities) return false;
    const std::string name = text::trimmed(nameIn);
    if (!acceptName(dict::checkActivityName(*Vecteurs.activities, name))) return false;
    if (mode == kRename) {
        if (!Atelier()) return false;
        // The file is written by the next store of the editor, the order or the file.
        dict::renameActivity(data(), *Vecteurs.activities, *Atelier(), name);
        refillTree();
        return true;
    }
    CL_Atelier* made = makeActivity(name);
    if (!made) return false;
    holdActivity(made);
    write();
    refillTree();
    AfficheAtelier();
    return true;
}

CL_Atelier* TreeManagerEditor::makeActivity(const std::string& name) {
    return dict::createActivity(data(), *Vecteurs.activities, name, Categorie(), Nature);
}

void TreeManagerEditor::BtAtelierSupprimerClick() {
    if (!Atelier() || !Vecteurs.activities) return;
    services_.markDeletable();
    if (!Atelier()->Supprimable) {
        tell(text(kTreeManagerTexts, "L_AtUtil"), text(kTreeCategoryTexts, "L_Impo"), Dialogs::Icon::Error);
        return;
    }
    if (!services_.askYesNoOverData(text("GereAleaPrixFrm", "L_Sup"), Atelier()->Nom, Dialogs::Icon::Warning)) return;
    // The windows over the activity find it gone at their next step, and let go of it.
    model::removeDictionaryRecord(data(), *Vecteurs.activities, Atelier());
    write();
    refillTree();
}

void TreeManagerEditor::BtAtelierCopierClick() {
    if (!editedActivity()) {
        tell(text(kTreeCategoryTexts, "L_RienACop"), text(kTreeCategoryTexts, "L_Prob"), Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    if (!CopierDans || !CopierDans(editedActivity())) return;
    write();
    refillTree();
    AfficheAtelier();
}

void TreeManagerEditor::BtAtelierModifClick() {
    if (!Atelier()) {
        tell(text(kTreeCategoryTexts, "L_PasSel"), "", Dialogs::Icon::Warning);
        return;
    }
    std::string name = Atelier()->Nom;
    if (!services_.enterName(text(kTreeManagerTexts, "L_ModifNomAt"), "", name)) return;
    if (text::trimmed(name) == Atelier()->Nom) return;
    TraiteNomAtelier(name, kRename);
}

TreeManagerEditor::MemberTexts TreeManagerEditor::memberTexts(const char* section) const {
    return {services_.textOr(section, "L_RienACop", "Rien \xe0 copier"),
            services_.textOr(section, "L_Prob", "PROBLEME"),
            services_.textOr(section, "L_PasSel", "Aucun el\xe9ment n'est s\xe9lectionn\xe9"),
            services_.textOr(section, "L_Impo", "IMPOSSIBLE")};
}

void TreeManagerEditor::copyChosenMember(const std::function<const std::string*()>& chosenName,
                                         const MemberTexts& texts, const std::string& question) {
    if (!chosenName()) {
        tell(texts.nothingToCopy, texts.problem, Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    const std::string* current = chosenName();
    if (!current) return;
    std::string name = *current;
    if (!services_.enterName(question + *current, "", name)) return;
    TraiteNomAtelier(name, kCopy);
}

TreeManagerEditor::RenameAnswer TreeManagerEditor::renameChosenMember(const std::string* chosenName,
                                                                      const MemberTexts& texts,
                                                                      const std::string& question) {
    TreeNode* node = Tree.Selected();
    if (!node) {
        tell(texts.noSelection, texts.impossible, Dialogs::Icon::Stop);
        return RenameAnswer::NotAsked;
    }
    if (!node->Parent() || isCreation(node) || !chosenName) return RenameAnswer::NotAsked;
    std::string name = *chosenName;
    if (!services_.enterName(question, "", name)) return RenameAnswer::Cancelled;
    if (text::trimmed(name) == *chosenName) return RenameAnswer::SameName;
    TraiteNomAtelier(name, kRename);
    return RenameAnswer::Renamed;
}

// ----- order

bool TreeManagerEditor::BtClHautClick() {
    TreeNode* node = Tree.Selected();
    if (!node || isCreation(node)) return false;
    TreeNode* prev = node->getPrevSibling();
    if (!prev || !Tree.MoveTo(node, prev, TreeModel::Place::Before)) return false;
    Tree.setSelected(node);
    OrdreModifie = true;
    view().setModifiedShown(true);
    return true;
}

bool TreeManagerEditor::BtClBasClick() {
    TreeNode* node = Tree.Selected();
    if (!node || isCreation(node)) return false;
    TreeNode* next = node->getNextSibling();
    if (!next || isCreation(next) || !Tree.MoveTo(node, next, TreeModel::Place::After)) return false;
    Tree.setSelected(node);
    OrdreModifie = true;
    view().setModifiedShown(true);
    return true;
}

template <class Top>
void TreeManagerEditor::orderActivitiesLike(CL_Vecteur<Top>& tops) {
    if (!Vecteurs.activities) return;
    std::vector<Top*> firsts;
    std::vector<CL_Atelier*> acts;
    for (auto& [top, members] : treeOrder<Top, CL_Atelier>()) {
        firsts.push_back(top);
        acts.insert(acts.end(), members.begin(), members.end());
    }
    dict::storeOrderLike(data(), model::StoreKind::DictionaryRecord, tops, firsts);
    dict::storeOrderLike(data(), model::StoreKind::DictionaryRecord, *Vecteurs.activities, acts);
}
template void TreeManagerEditor::orderActivitiesLike(CL_Vecteur<CL_Categorie>&);
template void TreeManagerEditor::orderActivitiesLike(CL_Vecteur<CL_Espece>&);

void TreeManagerEditor::OrdreDepuisTV() {
    if (Vecteurs.categories) orderActivitiesLike(*Vecteurs.categories);
}

bool TreeManagerEditor::closeQuery() {
    if (!FermeAtelier()) return false;
    if (OrdreModifie) {
        OrdreDepuisTV();
        write();
        OrdreModifie = false;
        view().setModifiedShown(false);
    }
    return true;
}

void TreeManagerEditor::keepChangedOrderIfWanted(const std::string& caption, Dialogs::Icon icon) {
    if (!OrdreModifie) return;
    if (services_.dialogs.message(text("CL_Trad", "L_DonModifQ"), caption, Dialogs::Buttons::YesNo, icon) ==
        Dialogs::Answer::Yes) {
        OrdreDepuisTV();
        write();
        view().setModifiedShown(false);
    }
    OrdreModifie = false;
}

bool TreeManagerEditor::hasListing() const {
    return (Nature == 14 || Nature == 15 || Nature == 17) && Vecteurs.categories && Vecteurs.activities;
}

void TreeManagerEditor::EcrireListe(CL_Excel& excel) const {
    if (hasListing()) output::EcrireCategoriesAtelier(excel, *Vecteurs.categories, *Vecteurs.activities);
}

std::optional<output::ItemListPrintout> TreeManagerEditor::printout(const std::string& title) const {
    if (!hasListing()) return std::nullopt;
    const CL_Agriculteur* farm = data().AgriEnCours;
    return output::ImpAteliers(farm ? farm->Nom : std::string(), title, *Vecteurs.activities, *Vecteurs.categories);
}

}  // namespace tarvel::ui
