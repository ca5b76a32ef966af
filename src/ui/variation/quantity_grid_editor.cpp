#include "variation/quantity_grid_editor.h"

#include <optional>

#include "grid_model.h"
#include "model/CL_Tendance.h"
#include "variation/quantity_values.h"

namespace tarvel::ui::quantity_grid {

namespace {

float baseOf(const CL_Delta& line, int tag) { return variation::quantityLineBase(line, tag).value_or(0.0f); }

}  // namespace

void showLines(tarvel::platform::GridModel& grid, const CL_Tendance* set, int mode, int decimals,
               const std::function<void(const std::string&)>& note) {
    if (!set || !set->Lines) return;
    const CL_Vecteur<CL_Delta>& lines = *set->Lines;
    if (grid.ColCount() < kColumnCount) grid.setColCount(kColumnCount);
    grid.clearRows(1);
    grid.setRowCount(lines.Nbelt + 3);
    for (int j = 0; j < lines.Nbelt; ++j) {
        CL_Delta* line = lines[j];
        const int row = j + 1;
        if (!line) continue;
        const std::optional<float> base = variation::quantityLineBase(*line, grid.Tag());
        if (!base && note) note(std::string(variation::kBaseUnknownTagNote));
        const variation::QuantityRowTexts texts = variation::quantityRowTexts(*line, base.value_or(0.0f), mode, decimals);
        grid.setObject(kRowNumberColumn, row, line);
        grid.setCell(kRowNumberColumn, row, std::to_string(row));
        grid.setCell(kItemColumn, row, texts.item);
        grid.setCell(kActivityColumn, row, texts.activity);
        grid.setCell(kBaseColumn, row, texts.base);
        for (int i = 0; i < variation::kShownValues; ++i)
            grid.setCell(kFirstValueColumn + i, row, texts.values[static_cast<size_t>(i)]);
    }
}

void readLinesBack(const tarvel::platform::GridModel& grid, int mode) {
    for (int row = 1; row < grid.RowCount(); ++row) {
        CL_Delta* line = grid.Objects<CL_Delta>(kRowNumberColumn, row);
        if (!line) continue;
        variation::RowValueTexts cells;
        for (int i = 0; i < variation::kShownValues; ++i)
            cells[static_cast<size_t>(i)] = grid.Cells(kFirstValueColumn + i, row);
        variation::readQuantityRow(cells, *line, baseOf(*line, grid.Tag()), mode);
    }
}

}  // namespace tarvel::ui::quantity_grid
