#pragma once

#include <string>

namespace tarvel::treasury {
class TreasuryKeysGrid;
}

namespace tarvel::ui {

// What a double click on a cell of the keys grid opens.
enum class KeyCellAction {
    None,         // a heading, the items' column, or a row without a line
    ShowItemKey,  // the cell has a key: the key window of that item and year, on that key
    ChooseKey,    // no key yet: the key tree, to choose one
};

KeyCellAction keyCellAction(const tarvel::treasury::TreasuryKeysGrid& grid, int col, int row);

// The year heading of a column as the key window's year box takes it ("" outside the years).
std::string keyCellYear(const tarvel::treasury::TreasuryKeysGrid& grid, int col);

}  // namespace tarvel::ui
