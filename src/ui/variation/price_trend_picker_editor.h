#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "tree_model.h"

namespace tarvel::ui {

class ItemPickTarget;

// The item picker of the price and variable editors without any window: the
// family of items the editor's grid Tag names, its tree, and a double click put
// through to the editor's pick (the item column only; "[...]" opens the family's
// dictionary manager instead).
class PriceTrendPickerEditor {
public:
    explicit PriceTrendPickerEditor(EditorServices services);

    // The editor served, set by the opener.
    ItemPickTarget* editor = nullptr;
    std::function<void()> hidePicker;
    std::function<void(int nature)> openManager;

    // The dictionary manager's nature code of a Tag: 0 products, 1 charges,
    // 3 externalities, 119 variables; -1 for any other Tag.
    static int natureOf(int tag);
    // The picker's title for the editor's Tag; for a Tag it has none for, the
    // message "TVTChoix ActivateOubli" and false (the title stays as it was).
    bool titleFor(int tag, std::string& title) const;
    // Fills the tree with the family's categories and items; for a Tag outside
    // products, charges and variables, the message " Oubli BtDonneesClick" and false (the
    // tree stays as it was).
    bool fillFor(platform::TreeModel& tree) const;
    // A double click on a node of the tree.
    void chosen(const platform::TreeNode* node);

private:
    EditorServices services_;
};

}  // namespace tarvel::ui
