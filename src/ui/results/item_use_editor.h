#pragma once

#include <string>
#include <vector>

#include "calc/item_use.h"
#include "common/cell_table.h"
#include "data_window_services.h"
#include "tree_model.h"
#include "model/data_follow.h"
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
    // The farm set, found again; null once it went.
    CL_Agriculteur* farm() const { return farm_.find(data_); }

    // The charge categories, each with its charges.
    void fillTree(platform::TreeModel& tree);
    // A charge of the tree becomes the chosen item; categories and "[...]" do not. True
    // when the node was a charge.
    bool chooseNode(const platform::TreeNode* node);
    void chooseItem(const CL_Item* item);
    // The chosen item, found again; null once it went.
    const CL_Item* item() const { return item_.find(data_); }
    // The chosen item's name; empty once it went.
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
    DataSet& data_;
    // The data replaced, the farm and the item chosen in them go with what was computed.
    model::DataFollower follower_{data_, "item use"};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    model::HeldRecord<CL_Item>& item_ = follower_.record<CL_Item>();
    int year_ = 0;
    calc::ItemUses uses_;
    platform::DataWindowServices services_;
};

}  // namespace tarvel::ui
