#include "variation/variable_grid_editor.h"

#include <vector>

#include "forms/cell_texts.h"
#include "grid_model.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"

namespace tarvel::ui::variable_grid {

void showLines(tarvel::platform::GridModel& grid, const CL_Tendance* set, const CL_Agriculteur* farm,
               std::string_view caption, int mode, int decimals, const std::function<void()>& noValueNote) {
    if (grid.ColCount() < kColumnCount) grid.setColCount(kColumnCount);
    const variation::RowValueTexts headings = variation::variableHeadings(caption, variation::variableFirstYear(farm));
    for (int i = 0; i < variation::kShownValues; ++i)
        grid.setCell(kFirstValueColumn + i, 0, headings[static_cast<size_t>(i)]);
    if (!set || !set->Lines) return;
    const CL_Vecteur<CL_Delta>& lines = *set->Lines;
    grid.clearRows(1);
    grid.setRowCount(lines.Nbelt + 3);
    for (int j = 0; j < lines.Nbelt; ++j) {
        CL_Delta* line = lines[j];
        const int row = j + 1;
        if (!line) continue;
        grid.setObject(kRowNumberColumn, row, line);
        grid.setCell(kRowNumberColumn, row, std::to_string(row));
        if (line->Item) {
            grid.setCell(kNameColumn, row, line->Item->Nom);
            if (line->Item->Categorie) grid.setCell(kCategoryColumn, row, line->Item->Categorie->Nom);
        }
        grid.setCell(kBaseColumn, row, forms::Aff(variation::variableBase(farm, line->Item), decimals));
        const auto values =
            variation::variableValueTexts(*line, variation::farmVariableValues(farm, line->Item), mode, decimals);
        if (!values) {
            if (noValueNote) noValueNote();
            continue;
        }
        for (int i = 0; i < variation::kShownValues; ++i)
            grid.setCell(kFirstValueColumn + i, row, (*values)[static_cast<size_t>(i)]);
    }
}

variation::VariableStore storeLines(const tarvel::platform::GridModel& grid, CL_Tendance& set,
                                    const CL_Agriculteur* farm, int mode) {
    std::vector<variation::VariableRow> rows;
    std::vector<int> gridRows;
    for (int row = 1; row < grid.RowCount(); ++row) {
        CL_Delta* line = grid.Objects<CL_Delta>(kRowNumberColumn, row);
        if (!line || grid.rowIsBlank(row, 1)) continue;
        variation::VariableRow r;
        r.line = line;
        for (int i = 0; i < variation::kShownValues; ++i)
            r.cells[static_cast<size_t>(i)] = grid.Cells(kFirstValueColumn + i, row);
        rows.push_back(std::move(r));
        gridRows.push_back(row);
    }
    variation::VariableStore store = variation::storeVariableRows(set, rows, mode, farm);
    if (store.failedRow >= 0) store.failedRow = gridRows[static_cast<size_t>(store.failedRow)];
    return store;
}

}  // namespace tarvel::ui::variable_grid
