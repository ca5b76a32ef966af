#include "variation/quantity_grid_editor.h"

#include <optional>

#include "grid_model.h"
#include "model/CL_Tendance.h"
#include "variation/trend_base_editor.h"
#include "variation/trend_grid.h"
#include "variation/quantity_values.h"

namespace tarvel::ui::quantity_grid {

namespace {

float baseOf(const CL_Delta& line, int tag) { return variation::quantityLineBase(line, tag).value_or(0.0f); }

}  // namespace

void showLines(tarvel::platform::GridModel& grid, const CL_Tendance* set, int mode, int decimals,
               const std::function<void(const std::string&)>& note) {
    if (!set || !set->Lines) return;
    if (grid.ColCount() < variation::kColCount) grid.setColCount(variation::kColCount);
    showLineRows(grid, *set, [&](int row, const CL_Delta& line) {
        const std::optional<float> base = variation::quantityLineBase(line, grid.Tag());
        if (!base && note) note(std::string(variation::kBaseUnknownTagNote));
        const variation::QuantityRowTexts texts = variation::quantityRowTexts(line, base.value_or(0.0f), mode, decimals);
        grid.setCell(variation::kColItem, row, texts.item);
        grid.setCell(variation::kColCategory, row, texts.activity);
        grid.setCell(variation::kColBase, row, texts.base);
        for (int i = 0; i < variation::kShownValues; ++i)
            grid.setCell(variation::kFirstValueCol + i, row, texts.values[static_cast<size_t>(i)]);
    });
}

void readLinesBack(const tarvel::platform::GridModel& grid, int mode) {
    for (int row = 1; row < grid.RowCount(); ++row) {
        CL_Delta* line = grid.Objects<CL_Delta>(0, row);
        if (!line) continue;
        variation::RowValueTexts cells;
        for (int i = 0; i < variation::kShownValues; ++i)
            cells[static_cast<size_t>(i)] = grid.Cells(variation::kFirstValueCol + i, row);
        variation::readQuantityRow(cells, *line, baseOf(*line, grid.Tag()), mode);
    }
}

}  // namespace tarvel::ui::quantity_grid
