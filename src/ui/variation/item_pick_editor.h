#pragma once

#include <functional>

struct CL_Delta;
struct CL_Item;

namespace tarvel::platform {
class GridModel;
}

namespace tarvel::ui {

struct EditorServices;

// What the item picker of the price and variable editors puts its picks into:
// the editor's grid (its Tag names the family, its cursor the row) and the pick
// of an item into the current row.
class ItemPickTarget {
public:
    enum class PickResult { Ignored, Duplicate, Declined, Placed };

    virtual ~ItemPickTarget() = default;
    virtual tarvel::platform::GridModel& Grille() const = 0;
    virtual PickResult pickItem(CL_Item* item) = 0;
};

// A pick into the grid's current row, as the price and variable editors take it:
// the cursor in the item column of a row, no other line holding the item (else
// "Existe déjà !"), the replace question when the row holds a line, a new line for
// an empty row; the line then names the item, whose name and category the row shows,
// and one more empty row follows the last line. `line` is the row's line when placed;
// the editor shows the rest of the row.
struct ItemRowPick {
    ItemPickTarget::PickResult result = ItemPickTarget::PickResult::Ignored;
    CL_Delta* line = nullptr;
    int row = 0;
};
ItemRowPick placeItemInRow(tarvel::platform::GridModel& grid, CL_Item* item, const EditorServices& services,
                           const std::function<CL_Delta*(int row)>& lineOf);

}  // namespace tarvel::ui
