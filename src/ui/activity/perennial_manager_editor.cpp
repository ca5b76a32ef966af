#include "activity/perennial_manager_editor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/text.h"
#include "dict/species_rules.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "output/dictionary_listings.h"

namespace tarvel::ui {

using platform::TreeNode;

namespace {

const char* const kSpeciesCategoryTexts = "GereCatItemFrm";

}  // namespace

PerennialManagerEditor::PerennialManagerEditor(EditorServices services)
    : TreeManagerEditor(std::move(services), "perennial manager") {
    Nature = 16;
}

void PerennialManagerEditor::Personnaliser() {
    Vecteurs = {nullptr, &data().V_Perenne};
    refillTree();
}

void PerennialManagerEditor::clearChoice() {
    TreeManagerEditor::clearChoice();
    holdSpecies(nullptr);
}

CL_Espece* PerennialManagerEditor::speciesOfNode(const TreeNode* node) const {
    if (!node) return nullptr;
    const TreeNode* top = node->Parent() ? node->Parent() : node;
    return isCreation(top) ? nullptr : top->Objects<CL_Espece>();
}

void PerennialManagerEditor::chooseTop(TreeNode* node) {
    holdSpecies(node->Objects<CL_Espece>());
    holdActivity(nullptr);
}

void PerennialManagerEditor::chooseMember(TreeNode* node) {
    holdActivity(node->Objects<CL_Atelier>());
    if (Atelier() && dict::periodsOutOfStep(*Atelier())) VerifDuree(Atelier());
}

void PerennialManagerEditor::holdSpecies(CL_Espece* species) { species_.hold(species, data()); }

// How the per-period values follow the new count is the activity editor's matter;
// here the activity takes the species' count so that the editor shows every period.
void PerennialManagerEditor::VerifDuree(CL_Atelier* activity) {
    if (!activity || !activity->Espece) return;
    tell(own("L_DureeModif"), own("L_ARevoir"), Dialogs::Icon::Warning);
    activity->NbPhase = activity->Espece->NbPhase + 1;
}

// A node without a species leaves the current one, as the category managers do.
bool PerennialManagerEditor::takeFirstLevelOf(const TreeNode* node) {
    return takeIfAny([this](CL_Espece* s) { holdSpecies(s); }, speciesOfNode(node));
}

std::string PerennialManagerEditor::firstLevelName() const { return Espece() ? Espece()->Nom : std::string(); }

// ----- species

void PerennialManagerEditor::BtCatCreerClick() {
    if (openSpecies) openSpecies();
}

bool PerennialManagerEditor::TraiteNomCategorie(const std::string& nameIn, int mode) {
    CL_Vecteur<CL_Espece>& species = data().V_Espece;
    const std::string name = text::trimmed(nameIn);
    using Check = dict::CategoryNameCheck;
    if (!acceptName(name.empty() ? Check::Empty : dict::speciesNameFree(species, name) ? Check::Ok : Check::AlreadyGiven))
        return false;
    if (mode == kRename) {
        if (!Espece()) return false;
        dict::renameSpecies(data(), *Espece(), name);
    } else if (mode == kCopy) {
        // The species' perennial activities come with it.
        CL_Espece* made = dict::copySpecies(data(), Espece(), name);
        if (!made) return false;
        holdSpecies(made);
    } else {
        CL_Espece* made = dict::createSpecies(data(), name);
        if (!made) return false;
        holdSpecies(made);
    }
    holdActivity(nullptr);
    write();
    refillTree();
    return true;
}

void PerennialManagerEditor::BtCatSupprimerClick() {
    if (!Espece()) return;
    services_.markDeletable();
    bool holds = false;
    for (const CL_Atelier* a : data().V_Perenne) holds = holds || a->Espece == Espece();
    if (!Espece()->Supprimable || holds) {
        tell(own("L_ADesElts"), Espece()->Nom, Dialogs::Icon::Stop);
        return;
    }
    if (!services_.askYesNoOverData(own("L_VraimentSup"), Espece()->Nom, Dialogs::Icon::Warning)) return;
    model::removeDictionaryRecord(data(), data().V_Espece, Espece());
    holdSpecies(nullptr);
    afterTopRemoval();
}

// Removes, after asking, the perennial activities of the current species that nothing uses.
void PerennialManagerEditor::BtCatNettoyerClick() {
    if (!Espece()) return;
    services_.markDeletable();
    std::vector<CL_Atelier*> leaving;
    for (CL_Atelier* a : data().V_Perenne)
        if (a->Espece == Espece() && a->Supprimable) leaving.push_back(a);
    if (leaving.empty()) return;
    // The activities taken before the question go after it: not if anything went meanwhile.
    if (!services_.askYesNoOverData(own("L_VraimentSup"), Espece()->Nom, Dialogs::Icon::Warning)) return;
    model::removeDictionaryRecords(
        data(), data().V_Perenne, [&leaving](const CL_Atelier* a) {
            return std::find(leaving.begin(), leaving.end(), a) != leaving.end();
        });
    write();
    refillTree();
}

void PerennialManagerEditor::BtCatCopierClick() {
    if (!Espece()) return;
    std::string name = Espece()->Nom;
    if (!services_.enterName(own("L_CopieEspece"), "", name)) return;
    TraiteNomCategorie(name, kCopy);
}

void PerennialManagerEditor::BtCatModifNomClick() { renameFirstLevel(own("L_ModifNomEsp"), Dialogs::Icon::Stop); }

// ----- perennial activities

CL_Atelier* PerennialManagerEditor::makeActivity(const std::string& name) {
    return dict::createPerennial(data(), name, Espece());
}

void PerennialManagerEditor::BtAtelierCopierClick() {
    if (!editedActivity()) {
        tell(text(kSpeciesCategoryTexts, "L_RienACop"), text(kSpeciesCategoryTexts, "L_Prob"), Dialogs::Icon::Warning);
        return;
    }
    if (!FermeAtelier()) return;
    CL_Atelier* source = editedActivity();
    std::string name = source->Nom;
    if (!services_.enterName(text("GereCatItem", "L_CopieDe") + source->Nom, "", name)) return;
    CL_Atelier* made = dict::copyPerennial(data(), *source, name);
    holdActivity(made);
    write();
    refillTree();
    AfficheAtelier();
}

void PerennialManagerEditor::OrdreDepuisTV() { orderActivitiesLike(data().V_Espece); }

std::optional<output::ItemListPrintout> PerennialManagerEditor::printout(const std::string& title) const {
    if (!hasListing()) return std::nullopt;
    const CL_Agriculteur* farm = data().AgriEnCours;
    return output::ImpEspeces(farm ? farm->Nom : std::string(), title, *Vecteurs.activities, data().V_Espece);
}

void PerennialManagerEditor::EcrireListe(CL_Excel& excel) const {
    if (hasListing()) output::EcrireCategoriesEspece(excel, data().V_Espece, *Vecteurs.activities);
}

}  // namespace tarvel::ui
