#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvel::platform {
class GridModel;
}

namespace tarvel::ui {

// The four palettes that give the type letters of the financial rows.
enum class TypePalette { LongLoan, ShortLoan, Placement, Depreciation };

// The palette of a section of the farm grid (11, 12, 14, 17); none elsewhere.
std::optional<TypePalette> paletteOfSection(int section);
// The section a palette serves.
int sectionOfPalette(TypePalette kind);

// One radio group of a palette: its letters, one per item, and the item chosen.
struct LetterChoice {
    std::string letters;
    int index = 0;
    char letter() const { return index >= 0 && index < static_cast<int>(letters.size()) ? letters[index] : letters[0]; }
};

// A palette without its window: the choices it keeps from one row to the next
// and what OK writes into the current row of the data-entry grid.
class TypePaletteEditor {
public:
    explicit TypePaletteEditor(TypePalette kind);

    TypePalette kind() const { return kind_; }
    // The grid of the data-entry window (not owned; may be null).
    tarvel::platform::GridModel* grid = nullptr;
    // Shows the data-entry window's "Modifié !".
    std::function<void()> showModified;

    // The groups that give letters, in the order of the window: long-term loans:
    // repayment, frequency, owner; short-term loans and placements: interest,
    // owner; fixed assets: depreciation.
    std::vector<LetterChoice> groups;
    // Fixed assets only: "Voir" shows every asset (true) or the current one.
    bool showAllAssets = false;

    // The cells OK writes, as (column, text).
    std::vector<std::pair<int, std::string>> cellsToWrite() const;
    // OK on the grid's current row; true when it wrote.
    bool BtBnOkClick();
    // OK on a given row: nothing on a grid showing another section (its Tag), on
    // a title row or outside the grid, nor on a loan or asset row without a name.
    bool BtBnOkClick(int row);
    // The choices take the letters a row of the grid holds, so that the palette
    // shows the row's type; letters it does not offer (a new row's blanks) leave
    // the last choice. True when a choice changed.
    bool readRow(int row);

private:
    TypePalette kind_;
};

// A palette shows again when the cursor enters a cell it writes.
bool paletteWritesColumn(TypePalette kind, int col);

}  // namespace tarvel::ui
