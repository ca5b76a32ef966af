#include "indicator/indicator_manager_editor.h"

#include <vector>

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "calc/indicator_catalogue.h"
#include "common/text.h"
#include "data_window_services.h"
#include "indicator/indicator_editor.h"
#include "model/CL_Categorie.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"

namespace tarvel::ui {

using calc::CategoryNameCheck;
using platform::TreeNode;

namespace {

constexpr const char* kIndicManagerTexts = "GereIndicFrm";

}  // namespace

IndicatorManagerEditor::IndicatorManagerEditor(EditorServices services)
    : TreeManagerEditor(std::move(services), "indicator manager") {
    Nature = 19;
}

std::string IndicatorManagerEditor::own(const char* key, const char* french) const {
    return services_.textOr(kIndicManagerTexts, key, french);
}

void IndicatorManagerEditor::Personnaliser() {
    Vecteurs = {&data().V_CatIndic, nullptr};
    refillTree();
}

void IndicatorManagerEditor::clearChoice() {
    TreeManagerEditor::clearChoice();
    holdIndicator(nullptr);
}

void IndicatorManagerEditor::CompleteTV() {
    platform::DataWindowServices fillers;
    fillers.RemplirTV(Tree, data().V_CatIndic, data().V_Indicateur);
    reselect();
}

void IndicatorManagerEditor::computeResults() {
    DataSet& d = data();
    if (calc::resultModeOf(d.ModeResultat) == calc::ResultMode::SetMember && d.EnsembleEnCours && computeSet) {
        computeSet();
    } else if (d.AgriEnCours) {
        calc::calculateFarm(services_.calculation(*d.AgriEnCours));
    }
}

const void* IndicatorManagerEditor::member() const { return Indicateur(); }

CL_Indicateur* IndicatorManagerEditor::Indicateur() const {
    if (opening_) return opening_;
    if (choosesNew_) return indicatorEditor && indicatorEditor->isNew() ? indicatorEditor->indicator() : nullptr;
    return indicator_.find(data());
}

void IndicatorManagerEditor::holdIndicator(CL_Indicateur* indicator) {
    choosesNew_ = indicator && indicatorEditor && indicatorEditor->isNew() && indicatorEditor->indicator() == indicator;
    indicator_.hold(choosesNew_ ? nullptr : indicator, data());
}

void IndicatorManagerEditor::chooseMember(TreeNode* node) { holdIndicator(node->Objects<CL_Indicateur>()); }

void IndicatorManagerEditor::forgetMemberChoice() {
    holdActivity(nullptr);
    holdIndicator(nullptr);
}

void IndicatorManagerEditor::editorWritable(bool writable) {
    if (indicatorEditor) indicatorEditor->Modifiable(writable);
}

std::string IndicatorManagerEditor::noFirstLevelText() const {
    return own("L_PasCat", "Aucune Cat\xe9gorie s\xe9lectionn\xe9""e");
}

std::string IndicatorManagerEditor::newMemberText() const { return own("L_NouvIndic", "  Nouvel Indicateur"); }

void IndicatorManagerEditor::AfficheAtelier() {
    if (view().orderingOpen()) return;
    if (!Indicateur()) {
        createMember();
        return;
    }
    if (openEditor) openEditor(Indicateur(), Categorie() ? Categorie()->Nom : std::string());
}

// ----- indicators

bool IndicatorManagerEditor::TraiteNomAtelier(const std::string& nameIn, int mode) {
    const std::string name = text::trimmed(nameIn);
    switch (calc::checkIndicatorName(data().V_Indicateur, name)) {
        case CategoryNameCheck::Empty: tell(own("L_PasNom", " Pas de nom"), "", Dialogs::Icon::Warning); return false;
        case CategoryNameCheck::AlreadyGiven:
            tell(own("L_Existe", "Il existe d\xe9j\xe0"), own("L_Erreur", "ERREUR"), Dialogs::Icon::Warning);
            return false;
        case CategoryNameCheck::Ok: break;
    }
    if (mode == kRename) {
        if (!Indicateur()) return false;
        calc::renameIndicator(data(), *Indicateur(), name);
        view().setModifiedShown(true);
        refillTree();
        if (indicatorEditor && indicatorEditor->indicator() == Indicateur()) indicatorEditor->AfficheIndicateur();
        editorWritable(false);
        return true;
    }
    std::unique_ptr<CL_Indicateur> made;
    if (mode == kCopy) {
        if (!Indicateur()) return false;
        made = calc::copyIndicator(*Indicateur(), name);
    } else {
        if (!Categorie()) return false;
        made = calc::newIndicator(name, Categorie());
    }
    // It enters the data set only when the user keeps it in the editor.
    CL_Indicateur* fresh = made.get();
    opening_ = fresh;
    if (openNewInEditor) openNewInEditor(std::move(made), Categorie() ? Categorie()->Nom : std::string(), mode == kCreate);
    opening_ = nullptr;
    holdIndicator(indicatorEditor && indicatorEditor->indicator() == fresh ? fresh : nullptr);
    return true;
}

void IndicatorManagerEditor::BtAtelierCopierClick() {
    // Closing the editor may drop a new indicator.
    copyChosenMember([this] { return Indicateur() ? &Indicateur()->Nom : nullptr; }, memberTexts(kIndicManagerTexts),
                     own("L_CopieDe", "Copie de  "));
}

void IndicatorManagerEditor::BtAtelierModifClick() {
    renameChosenMember(Indicateur() ? &Indicateur()->Nom : nullptr, memberTexts(kIndicManagerTexts),
                       own("L_ModifNom", "Modification Nom Atelier"));
}

void IndicatorManagerEditor::BtAtelierSupprimerClick() {
    if (!Indicateur()) return;
    services_.markDeletable();
    if (!Indicateur()->Supprimable) {
        tell(own("L_Utilise", " UTILISE "), "", Dialogs::Icon::Warning);
        return;
    }
    // What made it deletable was checked before the question: nothing may have gone since.
    if (!services_.askYesNoOverData(own("L_SupQ", "Vous voulez vraiment supprimer !"), Indicateur()->Nom,
                                    Dialogs::Icon::Question))
        return;
    model::removeDictionaryRecord(data(), data().V_Indicateur, Indicateur());
    holdIndicator(nullptr);
    write();
    refillTree();
}

void IndicatorManagerEditor::indicatorKept(CL_Indicateur* indicator) {
    holdIndicator(indicator);
    write();
    refillTree();
}

void IndicatorManagerEditor::indicatorDropped(CL_Indicateur*) {
    if (choosesNew_) holdIndicator(nullptr);
}

// ----- categories

bool IndicatorManagerEditor::categoryHoldsMembers(const CL_Categorie& category) const {
    for (const CL_Indicateur* ind : data().V_Indicateur)
        if (ind->NoCategorie == category.No) return true;
    // The editor's new indicator, not kept yet, is the category's too.
    return indicatorEditor && indicatorEditor->pendingCategory() == category.Id.value();
}

std::string IndicatorManagerEditor::categoryCopyCaption() const {
    return own("L_CatCopDe", "Nouvelle Cat\xe9gorie copie de");
}

void IndicatorManagerEditor::copyCategoryMembers(const CL_Categorie* source, CL_Categorie* target) {
    holdIndicator(nullptr);
    calc::copyCategoryIndicators(data(), source, target);
}

void IndicatorManagerEditor::BtCatNettoyerClick() {
    if (!Categorie()) return;
    if (!services_.askYesNo(own("L_NettoyerQ", "j'efface tous les indicateurs INUTILISES ?"),
                            own("L_Nettoyer", "NETTOYER"), Dialogs::Icon::Question))
        return;
    services_.markDeletable();
    if (calc::cleanCategoryIndicators(data(), Categorie()) == 0) return;
    // The editor lets go of an indicator that went at its next step.
    write();
    refillTree();
}

// ----- order and closing

void IndicatorManagerEditor::OrdreDepuisTV() {
    std::vector<calc::IndicatorTreeOrder> order;
    for (auto& [category, indicators] : treeOrder<CL_Categorie, CL_Indicateur>())
        order.push_back({category, std::move(indicators)});
    calc::orderIndicatorsLike(data(), order);
}

bool IndicatorManagerEditor::closeQuery() {
    if (!FermeAtelier()) return false;
    keepChangedOrderIfWanted(own("L_OrdreModif", "ORDRE MODIFIE"), Dialogs::Icon::Question);
    if (view().isModifiedShown()) {
        write();
        view().setModifiedShown(false);
    }
    return true;
}

}  // namespace tarvel::ui
