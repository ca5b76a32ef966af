#include "states/state_manager_editor.h"

#include <vector>

#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "data_window_services.h"
#include "model/CL_Categorie.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"

using tarvel::Dialogs;
using tarvel::dict::CategoryNameCheck;
using tarvel::platform::TreeNode;

namespace tarvel::ui {

void StateManagerEditor::say(const std::string& text, const std::string& caption, Dialogs::Icon icon) const {
    services_.dialogs.message(text, caption, Dialogs::Buttons::Ok, icon);
}

std::string StateManagerEditor::text(const char* key) { return messageOrKey("GereEtatFrm", key); }

bool StateManagerEditor::isCreation(const TreeNode* node) {
    return node && node->Text() == tarvel::platform::DataWindowServices::kNew;
}

bool StateManagerEditor::setNature(int nature) {
    auto v = tarvel::calc::outputStateVectors(services_.data, nature);
    Nature = nature;
    Vecteurs = v ? *v : tarvel::calc::OutputStateVectors{};
    return v.has_value();
}

void StateManagerEditor::clearChoice() {
    holdCategory(nullptr);
    holdState(nullptr);
}

void StateManagerEditor::write() const {
    if (writeFile) writeFile();
}

void StateManagerEditor::CompleteTV() {
    if (!Vecteurs.categories || !Vecteurs.states) return;
    tarvel::platform::DataWindowServices().RemplirTV(tree_, *Vecteurs.categories, *Vecteurs.states);
    const void* chosen = Etat() ? static_cast<const void*>(Etat()) : static_cast<const void*>(Categorie());
    if (!chosen) return;
    for (TreeNode* n : tree_.nodesInOrder()) {
        if (isCreation(n) || n->Data().address() != chosen) continue;
        if (n->Parent()) tree_.Expand(n->Parent());
        tree_.setSelected(n);
        return;
    }
}

void StateManagerEditor::PrepareDico() {
    DataSet& data = services_.data;
    if (tarvel::calc::resultModeOf(data.ModeResultat) == tarvel::calc::ResultMode::SetMember) {
        // A set's synthetic farm: nothing without a current set.
        if (data.EnsembleEnCours && prepareSetDictionary) prepareSetDictionary();
        return;
    }
    CL_Agriculteur* farm = data.AgriEnCours;
    if (!farm) return;
    // The calculation refreshes every output state too.
    const tarvel::calc::CalculationContext context = services_.calculation(*farm);
    tarvel::calc::calculateFarm(context);
    if (fillDictionary) fillDictionary(*farm);
    tarvel::calc::CompleteToutElt(context);
}

void StateManagerEditor::CompleteSeries() {
    tarvel::calc::CompleteSeries(services_.data.V_SerieComp, services_.data.V_Elt);
}

void StateManagerEditor::holdCategory(CL_Categorie* category) { category_.hold(category, services_.data); }

void StateManagerEditor::holdState(CL_EtatSortie* state) { state_.hold(state, services_.data); }

CL_Categorie* StateManagerEditor::categoryOfNode(const TreeNode* node) const {
    if (!node) return nullptr;
    const TreeNode* top = node->Parent() ? node->Parent() : node;
    return isCreation(top) ? nullptr : top->Objects<CL_Categorie>();
}

// An editor that keeps its edits stays open and the command stops: its edits are
// never dropped by giving it another state.
bool StateManagerEditor::FermeAtelier() { return !closeEditor || closeEditor(); }

void StateManagerEditor::TVClick() {
    if (!FermeAtelier()) return;
    TreeNode* node = tree_.Selected();
    if (!node) return;
    if (node->Parent()) {
        holdCategory(categoryOfNode(node));
        if (categoryChosen) categoryChosen(true);
        if (isCreation(node)) {
            editorWritable = true;
            createState();
            return;
        }
        holdState(node->Objects<CL_EtatSortie>());
        editorWritable = false;
        AfficheAtelier();
        return;
    }
    if (isCreation(node)) {
        if (createCategoryFromEntry) createCategoryFromEntry();
        return;
    }
    holdCategory(node->Objects<CL_Categorie>());
    if (categoryChosen) categoryChosen(true);
}

void StateManagerEditor::AfficheAtelier() {
    if (orderingShown && orderingShown()) return;
    if (!Etat()) {
        createState();
        return;
    }
    if (openEditor) openEditor(Etat(), Categorie() ? Categorie() : Etat()->Categorie, Nature, editorWritable);
}

void StateManagerEditor::BtAtelierCreerClick() {
    if (!FermeAtelier()) return;
    createState();
}

void StateManagerEditor::createState() {
    if (TreeNode* node = tree_.Selected()) holdCategory(categoryOfNode(node));
    if (!Categorie()) {
        say(text("L_PasSel"), "", Dialogs::Icon::Warning);
        return;
    }
    std::string name;
    const char* key = Nature == tarvel::calc::kNatureComparison ? "L_NComp" : "L_NEtat";
    if (!askName || !askName(Categorie()->Nom + text(key), name)) return;
    TraiteNomAtelier(name, 130);
}

bool StateManagerEditor::TraiteNomAtelier(const std::string& nameIn, int mode) {
    if (!Vecteurs.states) return false;
    const std::string name = tarvel::text::trimmed(nameIn);
    switch (tarvel::calc::checkStateName(*Vecteurs.states, name)) {
        case CategoryNameCheck::Empty: say(text("L_PasNom"), "", Dialogs::Icon::Warning); return false;
        case CategoryNameCheck::AlreadyGiven:
            say(text("L_Existe"), text("L_Erreur"), Dialogs::Icon::Warning);
            return false;
        case CategoryNameCheck::Ok: break;
    }
    if (mode == 132) {
        // In memory only: the next store of the whole file keeps the name.
        if (!Etat() || !tarvel::calc::renameState(*Vecteurs.states, *Etat(), name)) return false;
        CompleteTV();
        return true;
    }
    CL_EtatSortie* made = nullptr;
    if (mode == 131)
        made = Etat() ? tarvel::calc::copyState(*Vecteurs.states, *Etat(), name) : nullptr;
    else
        made = tarvel::calc::createState(*Vecteurs.states, name, Categorie());
    if (!made) return false;
    holdState(made);
    holdCategory(made->Categorie);
    write();
    CompleteTV();
    AfficheAtelier();
    return true;
}

void StateManagerEditor::BtAtelierCopierClick() {
    if (!Etat()) {
        say(text("L_RienACop"), text("L_Prob"), Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    std::string name = Etat()->Nom;
    if (!askName || !askName(text("L_CopDe") + Etat()->Nom, name)) return;
    TraiteNomAtelier(name, 131);
}

void StateManagerEditor::BtAtelierModifClick() {
    TreeNode* node = tree_.Selected();
    if (!node) {
        say(text("L_PasSel"), text("L_Impo"), Dialogs::Icon::Stop);
        return;
    }
    if (!node->Parent() || isCreation(node) || !Etat() || node->Objects<CL_EtatSortie>() != Etat()) return;
    std::string name = Etat()->Nom;
    if (!askName || !askName(text("L_ModNom"), name)) return;
    if (tarvel::text::trimmed(name) == Etat()->Nom) return;
    TraiteNomAtelier(name, 132);
}

void StateManagerEditor::BtAtelierSupprimerClick() {
    if (!Etat() || !Vecteurs.states) return;
    if (!services_.askYesNoOverData(text("L_Sup"), Etat()->Nom, Dialogs::Icon::Warning)) return;
    // The definition window finds it gone at its next step, and lets go of it.
    tarvel::model::removeDictionaryRecord(services_.data, *Vecteurs.states, Etat());
    holdState(nullptr);
    write();
    CompleteTV();
}

void StateManagerEditor::BtCatCopierClick() {
    if (!Categorie() || !Vecteurs.states || !createCategory) return;
    CL_Categorie* source = Categorie();
    std::string name = source->Nom;
    if (!askName || !askName(text("L_NCatCopDe"), name)) return;
    CL_Categorie* target = createCategory(name);
    if (!target) return;
    tarvel::calc::copyCategoryStates(*Vecteurs.states, source, target);
    holdCategory(target);
    holdState(nullptr);
    write();
    CompleteTV();
}

void StateManagerEditor::BtCatSupprimerClick() {
    if (!Categorie() || !Vecteurs.categories || !Vecteurs.states) return;
    if (markDeletable) markDeletable();
    bool holds = false;
    for (const CL_EtatSortie* s : *Vecteurs.states) holds = holds || s->NoCategorie == Categorie()->No;
    if (!Categorie()->Supprimable || holds) {
        say(messageOrKey("CL_Trad", "L_CatAElt"), Categorie()->Nom, Dialogs::Icon::Error);
        return;
    }
    const std::string q = tarvel::shell::formatTableText(messageOrKey("GereCatItemFrm", "L_JSup"),
                                                         {tarvel::shell::textArg(Categorie()->Nom)});
    // What made it deletable was checked before the question: nothing may have gone since.
    if (!services_.askYesNoOverData(q, Categorie()->Nom, Dialogs::Icon::Warning)) return;
    tarvel::model::removeDictionaryRecord(services_.data, *Vecteurs.categories, Categorie());
    clearChoice();
    write();
    CompleteTV();
    if (categoryChosen) categoryChosen(false);
}

void StateManagerEditor::OrdreDepuisTV() {
    if (!Vecteurs.categories || !Vecteurs.states) return;
    std::vector<CL_Categorie*> categories;
    std::vector<CL_EtatSortie*> states;
    for (TreeNode* n : tree_.nodesInOrder()) {
        if (isCreation(n)) continue;
        if (!n->Parent()) {
            if (auto* c = n->Objects<CL_Categorie>()) categories.push_back(c);
        } else if (auto* s = n->Objects<CL_EtatSortie>()) {
            states.push_back(s);
        }
    }
    tarvel::calc::orderStates(*Vecteurs.categories, *Vecteurs.states, categories, states);
}

bool StateManagerEditor::closeQuery(bool orderChanged) {
    if (!FermeAtelier()) return false;
    if (orderChanged &&
        services_.dialogs.message(Trad ? Trad->L_DonModifQ : std::string("L_DonModifQ"), "ORDRE MODIFIE",
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) == Dialogs::Answer::Yes) {
        OrdreDepuisTV();
        write();
    }
    return true;
}

}  // namespace tarvel::ui
