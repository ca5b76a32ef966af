#include "variation/price_trend_picker_editor.h"

#include "common/dialogs.h"
#include "data_window_services.h"
#include "grid_model.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "variation/item_pick_editor.h"
#include "variation/trend_grid.h"

namespace tarvel::ui {

using platform::DataWindowServices;
using platform::TreeNode;
namespace var = tarvel::variation;

namespace {
constexpr const char* kPickerSection = "TVPrixChoixFrm";
}

PriceTrendPickerEditor::PriceTrendPickerEditor(EditorServices services) : services_(std::move(services)) {}

int PriceTrendPickerEditor::natureOf(int tag) {
    switch (tag) {
        case 0:
        case 2: return 0;
        case 1:
        case 3: return 1;
        case 4:
        case 5: return 3;
        case 8:
        case 9: return 119;
        default: return -1;
    }
}

bool PriceTrendPickerEditor::titleFor(int tag, std::string& title) const {
    switch (natureOf(tag)) {
        case 0: title = services_.textOr(kPickerSection, "L_LesProduits", "Les Produits"); return true;
        case 1: title = services_.textOr(kPickerSection, "L_LesCharges", "Les Charges"); return true;
        case 3: title = services_.textOr(kPickerSection, "L_LesExternalites", "Les Externalit\xE9s"); return true;
        case 119: title = services_.textOr(kPickerSection, "L_LesVariables", "Les Variables"); return true;
        default: services_.tell("TVTChoix ActivateOubli", "", Dialogs::Icon::Warning); return false;
    }
}

bool PriceTrendPickerEditor::fillFor(platform::TreeModel& tree) const {
    if (!editor) return false;
    DataSet& d = services_.data;
    DataWindowServices fillers;
    switch (natureOf(editor->Grille().Tag())) {
        case 0: fillers.RemplirTVItem(tree, d.V_CatProduit, d.V_Produit); return true;
        case 1: fillers.RemplirTVItem(tree, d.V_CatCharge, d.V_Charge); return true;
        case 119: fillers.RemplirTVItem(tree, d.V_CatVar, d.V_Variable); return true;
        default: services_.tell(" Oubli BtDonneesClick", "", Dialogs::Icon::Warning); return false;
    }
}

void PriceTrendPickerEditor::chosen(const TreeNode* node) {
    if (!editor || !node || editor->Grille().Col() != var::kColItem) return;
    if (node->Text() == DataWindowServices::kNew) {
        if (hidePicker) hidePicker();
        if (openManager) openManager(natureOf(editor->Grille().Tag()));
        return;
    }
    if (node->Level() == 0) return;  // a category
    // An item deleted since the tree was filled is picked no more.
    if (auto* item = model::foundAgain(services_.data, node->Objects<CL_Item>(), node->Data().recordId()))
        editor->pickItem(item);
}

}  // namespace tarvel::ui
