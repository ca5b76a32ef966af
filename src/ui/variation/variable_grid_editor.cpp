#include "variation/variable_grid_editor.h"

#include <vector>

#include "forms/cell_texts.h"
#include "grid_model.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/trend_base_editor.h"
#include "variation/trend_grid.h"

namespace tarvel::ui::variable_grid {

void showLines(tarvel::platform::GridModel& grid, const CL_Tendance* set, const CL_Agriculteur* farm,
               std::string_view caption, int mode, int decimals, const std::function<void()>& noValueNote) {
    if (grid.ColCount() < variation::kColCount) grid.setColCount(variation::kColCount);
    const variation::RowValueTexts headings = variation::variableHeadings(caption, variation::variableFirstYear(farm));
    for (int i = 0; i < variation::kShownValues; ++i)
        grid.setCell(variation::kFirstValueCol + i, 0, headings[static_cast<size_t>(i)]);
    if (!set || !set->Lines) return;
    showLineRows(grid, *set, [&](int row, const CL_Delta& line) {
        if (line.Item) {
            grid.setCell(variation::kColItem, row, line.Item->Nom);
            if (line.Item->Categorie) grid.setCell(variation::kColCategory, row, line.Item->Categorie->Nom);
        }
        grid.setCell(variation::kColBase, row, forms::Aff(variation::variableBase(farm, line.Item), decimals));
        const auto values =
            variation::variableValueTexts(line, variation::farmVariableValues(farm, line.Item), mode, decimals);
        if (!values) {
            if (noValueNote) noValueNote();
            return;
        }
        for (int i = 0; i < variation::kShownValues; ++i)
            grid.setCell(variation::kFirstValueCol + i, row, (*values)[static_cast<size_t>(i)]);
    });
}

variation::VariableStore storeLines(const tarvel::platform::GridModel& grid, CL_Tendance& set,
                                    const CL_Agriculteur* farm, int mode) {
    std::vector<variation::VariableRow> rows;
    std::vector<int> gridRows;
    for (int row = 1; row < grid.RowCount(); ++row) {
        CL_Delta* line = grid.Objects<CL_Delta>(0, row);
        if (!line || grid.rowIsBlank(row, 1)) continue;
        variation::VariableRow r;
        r.line = line;
        for (int i = 0; i < variation::kShownValues; ++i)
            r.cells[static_cast<size_t>(i)] = grid.Cells(variation::kFirstValueCol + i, row);
        rows.push_back(std::move(r));
        gridRows.push_back(row);
    }
    variation::VariableStore store = variation::storeVariableRows(set, rows, mode, farm);
    if (store.failedRow >= 0) store.failedRow = gridRows[static_cast<size_t>(store.failedRow)];
    return store;
}

}  // namespace tarvel::ui::variable_grid
