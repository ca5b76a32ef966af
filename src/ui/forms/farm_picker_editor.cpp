#include "forms/farm_picker_editor.h"

#include "data_window_services.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "tree_model.h"

namespace tarvel::ui {

tarvel::farm::PickedNode pickedNode(const tarvel::platform::TreeNode& node) {
    tarvel::farm::PickedNode picked;
    picked.text = node.Text();
    picked.level = node.Level();
    picked.hasChildren = node.HasChildren();
    picked.activity = node.Objects<CL_Atelier>();
    picked.item = node.Objects<CL_Item>();
    if (node.Data().isWord()) picked.familyNature = tarvel::platform::DataWindowServices::natureOfFamily(node.Data().word());
    return picked;
}

tarvel::farm::ChoiceResult farmPickerChoice(const tarvel::platform::TreeModel& tree, tarvel::farm::FarmGrid& grid,
                                            int col, int row, bool modifiable, const DataSet& data) {
    const tarvel::platform::TreeNode* node = tree.Selected();
    if (!modifiable || !node) return {};
    return tarvel::farm::chooseInGrid(grid, col, row, pickedNode(*node), data);
}

}  // namespace tarvel::ui
