#pragma once

struct CL_Item;

namespace tarvel::platform {
class GridModel;
}

namespace tarvel::ui {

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

}  // namespace tarvel::ui
