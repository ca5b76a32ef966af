#include "forms/farm_picker_editor.h"

#include "data_window_services.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/held_records.h"
#include "tree_model.h"

namespace tarvel::ui {

tarvel::farm::PickedNode pickedNode(const tarvel::platform::TreeNode& node, const DataSet& data) {
    tarvel::farm::PickedNode picked;
    picked.text = node.Text();
    picked.level = node.Level();
    picked.hasChildren = node.HasChildren();
    const std::uint64_t id = node.Data().recordId();
    picked.activity = model::foundAgain(data, node.Objects<CL_Atelier>(), id);
    picked.item = model::foundAgain(data, node.Objects<CL_Item>(), id);
    if (node.Data().isWord()) picked.familyNature = tarvel::platform::DataWindowServices::natureOfFamily(node.Data().word());
    return picked;
}

tarvel::farm::ChoiceResult farmPickerChoice(const tarvel::platform::TreeModel& tree, tarvel::farm::FarmGrid& grid,
                                            int col, int row, bool modifiable, const DataSet& data) {
    const tarvel::platform::TreeNode* node = tree.Selected();
    if (!modifiable || !node) return {};
    const tarvel::farm::PickedNode picked = pickedNode(*node, data);
    if (node->Data().isObject() && !picked.activity && !picked.item && (node->Objects<CL_Atelier>() || node->Objects<CL_Item>()))
        return {};
    return tarvel::farm::chooseInGrid(grid, col, row, picked, data);
}

}  // namespace tarvel::ui
