#include "variation/quantity_trend_editor.h"

#include "common/dialogs.h"
#include "data_window_services.h"
#include "model/CL_Atelier.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "variation/quantity_values.h"
#include "variation/variation_sets.h"

namespace tarvel::ui::quantity_trend {

namespace var = tarvel::variation;

float lineBase(const CL_Delta& line, int tag) { return var::quantityLineBase(line, tag).value_or(0.0f); }

std::string activityName(const CL_Delta& line) { return line.Atelier ? line.Atelier->Nom : std::string(); }

void widenColumns(tarvel::platform::GridModel& grid) {
    grid.setColWidth(var::kColItem, 96);
    grid.setColWidth(var::kColCategory, 96);
    grid.setColWidth(var::kColBase, 48);
}

void showRow(tarvel::platform::GridModel& grid, int row, const CL_Delta& line, float base, bool valueMode,
             int decimals) {
    const var::QuantityRowTexts texts =
        var::quantityRowTexts(line, base, valueMode ? var::kValueMode : var::kPercentMode, decimals);
    grid.setCell(var::kColBase, row, texts.base);
    for (int i = 0; i < var::kShownValues; ++i)
        grid.setCell(var::kFirstValueCol + i, row, texts.values[static_cast<size_t>(i)]);
}

bool fillPickerTree(tarvel::platform::TreeModel& tree, const EditorServices& services, int tag) {
    DataSet& d = services.data;
    tarvel::platform::DataWindowServices fillers;
    switch (tag) {
        case var::kTagProductTrend:
        case var::kTagProductScenario: fillers.RemplirTVItem(tree, d.V_CatProduit, d.V_Produit); return true;
        case var::kTagChargeTrend:
        case var::kTagChargeScenario: fillers.RemplirTVItem(tree, d.V_CatCharge, d.V_Charge); return true;
        case var::kTagExternalityTrend:
        case var::kTagExternalityScenario:
            fillers.RemplirTVItem(tree, d.V_CatExternalite, d.V_Externalite);
            return true;
        default: services.tell(" Oubli BtDonneesClick", "", Dialogs::Icon::Warning); return false;
    }
}

std::string caption(const EditorServices& services, int family, int kind) {
    const var::VariationVector* v = var::findVariationVector(var::kQuantities, family, kind);
    if (!v) return {};
    return v->captionKey ? services.textOr(var::kVariationSection, v->captionKey, v->fixedCaption) : v->fixedCaption;
}

}  // namespace tarvel::ui::quantity_trend
