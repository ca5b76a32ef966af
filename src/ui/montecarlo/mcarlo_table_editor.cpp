#include "montecarlo/mcarlo_table_editor.h"

#include "common/numbers.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::ui {

McarloTableEditor::McarloTableEditor(EditorServices services, int cols, int rows)
    : Grille0(cols, rows, 1, 1),
      services_(std::move(services)) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (!moved.replaced && (!farm_.id() || farm_.find(services_.data))) return;
        farm_.letGo();
        forget();
        if (forgotten) forgotten();
    });
    platform::GridOptions o;
    o.editing = false;
    o.alwaysShowEditor = false;
    Grille0.setOptions(o);
    Grille0.setName("Grille0");
}

void McarloTableEditor::holdFarm(CL_Agriculteur* farm) { farm_.hold(farm, services_.data); }

output::ChartSeries McarloTableEditor::chartSeriesOf(std::string label,
                                                     const std::array<float, variation::kChainYears>& values) const {
    output::ChartSeries s;
    s.label = std::move(label);
    s.unit = unit_;
    s.values = values;
    return s;
}

std::string McarloTableEditor::valueText(float v) { return v == 0.0f ? std::string() : numbers::formatNumber(v, 0); }

}  // namespace tarvel::ui
