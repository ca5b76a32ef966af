#pragma once

#include "farm/farm_choices.h"

struct DataSet;

namespace tarvel::platform {
class TreeModel;
class TreeNode;
}  // namespace tarvel::platform

namespace tarvel::ui {

// A node of the tree picker as the farm grid's choice reads it: its text, the
// activity or item it carries (found again in `data`: none once it went since the
// tree was filled), and the family of a "[...]" entry from its word.
tarvel::farm::PickedNode pickedNode(const tarvel::platform::TreeNode& node, const DataSet& data);

// The picker's double click on the farm grid at (col, row): nothing while the
// data-entry window's switch is on "Non", no node is selected or the node's
// activity or item was deleted since the tree was filled; otherwise the
// choice of the grid's section. The caller acts on the result: hides the picker
// and opens the manager, shows "Modifié !", adds a row, moves the cursor,
// empties the memo.
tarvel::farm::ChoiceResult farmPickerChoice(const tarvel::platform::TreeModel& tree, tarvel::farm::FarmGrid& grid,
                                            int col, int row, bool modifiable, const DataSet& data);

}  // namespace tarvel::ui
