#include "treasury/treasury_keys_window_editor.h"

#include "treasury/treasury_keys_grid.h"

namespace tarvel::ui {

using tarvel::treasury::TreasuryKeysGrid;

KeyCellAction keyCellAction(const TreasuryKeysGrid& grid, int col, int row) {
    if (col < 1 || col >= TreasuryKeysGrid::kCols || row < 1 || !grid.lineOf(row)) return KeyCellAction::None;
    return grid.keyOf(col, row) ? KeyCellAction::ShowItemKey : KeyCellAction::ChooseKey;
}

std::string keyCellYear(const TreasuryKeysGrid& grid, int col) {
    if (col < 1 || col >= TreasuryKeysGrid::kCols) return {};
    return grid.SG.cell(col, 0);
}

}  // namespace tarvel::ui
