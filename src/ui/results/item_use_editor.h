#pragma once

#include <string>
#include <vector>

#include "calc/item_use.h"
#include "common/cell_table.h"
#include "data_window_services.h"
#include "tree_model.h"
#include "model/held_records.h"

struct CL_Agriculteur;
struct CL_Item;
struct DataSet;

namespace tarvel::ui {

// The item-use table of a farm: a charge chosen in the tree of charges, a year chosen
// in the list of simulated years, and which crop lines and plantings use it that year.
// The chosen item and year stay from one farm to the next.
class ItemUseEditor {
public:
    // The charges offered are those of `data`.
    explicit ItemUseEditor(DataSet& data);

    void setFarm(CL_Agriculteur* farm);
    // Null once the data set was replaced since setFarm: the farm may be gone.
    CL_Agriculteur* farm() const;

    // The charge categories, each with its charges.
    void fillTree(platform::TreeModel& tree);
    // A charge of the tree becomes the chosen item; categories and "[...]" do not. True
    // when the node was a charge.
    bool chooseNode(const platform::TreeNode* node);
    void chooseItem(const CL_Item* item) { item_ = item; }
    const CL_Item* item() const { return item_; }
    // The chosen item (null once the data set was replaced: it went with them).
    std::string itemName() const;
    // The item's unit at the farm level.
    std::string unitName() const;

    // The simulated years of the farm.
    std::vector<std::string> years() const;
    void chooseYear(int index) { year_ = index < 0 ? 0 : index; }
    int year() const { return year_; }
    std::string yearText() const;

    // The uses of the chosen item in the chosen year; false (nothing computed) without
    // a farm or an item.
    bool calculate();
    const calc::ItemUses& uses() const { return uses_; }
    // With the column titles of the window's language (French when none are given).
    CellTable table(const std::vector<std::string>& titles = {}) const {
        return calc::AfficheUtilisations(uses_, titles);
    }

private:
    // The farm and the item of data replaced since go; true then.
    bool dropIfReplaced();

    DataSet& data_;
    CL_Agriculteur* farm_ = nullptr;
    int farmNo_ = 0;
    unsigned long generation_ = 0;  // of the data the farm and the item were chosen in
    DataWatch farmSet_;              // of the data the farm was chosen in
    const CL_Item* item_ = nullptr;
    int year_ = 0;
    calc::ItemUses uses_;
    platform::DataWindowServices services_;
};

}  // namespace tarvel::ui
