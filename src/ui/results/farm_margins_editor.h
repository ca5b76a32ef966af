#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/farm_margins.h"
#include "common/cell_table.h"
#include "forms/record_editors.h"
#include "grid_model.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct DataSet;

namespace tarvel::ui {

// Copies a table into a grid, which takes its size.
void showTable(const CellTable& table, platform::GridModel& grid);

// The check list of the activities of a farm ("Marge Ateliers"): the farm's activities and
// herd categories, ticks, and the quantities of the ticked ones, from that same farm. The
// herd pseudo-activities of the list are owned here and freed at the next fill or clear.
class FarmActivityChoice {
public:
    // The quantities are computed over the services' data set.
    explicit FarmActivityChoice(EditorServices services) : services_(services) {}

    platform::CheckListModel& list() { return list_; }
    const platform::CheckListModel& list() const { return list_; }
    // The farm of the fill, found again; null once it went.
    CL_Agriculteur* farm() const { return farm_.find(services_.data); }

    // Every entry unticked; without a farm the list is empty.
    void fill(CL_Agriculteur* farm);
    // "Tous" and "Aucun".
    void tickAll(bool on) { list_.setAllChecked(on); }
    std::vector<const CL_Atelier*> ticked() const;
    // What OK computes: the quantities of the ticked entries; null without a farm, or
    // once the data set was replaced (the list is emptied then).
    std::unique_ptr<calc::FarmMarginQuantities> quantities();
    // The list is closed: entries and pseudo-activities go.
    void clear();

private:
    EditorServices services_;
    platform::CheckListModel list_;
    // The farm gone, the list empties; activities gone leave it, the others staying as ticked.
    model::DataFollower follower_{services_.data, "activity choice",
                                  [this](const model::DataMoved& moved) { followData(moved); }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    calc::HerdActivities herds_;
    void followData(const model::DataMoved& moved);
    // The entry's activity is there: the choice's own, or one of the dictionary still.
    bool entryThere(int i) const;
};

// The margins of the chosen activities ("Marge Atelier"): owns the quantities it was
// given until it is given others or closed; every activation values them again and shows
// the detail.
class FarmMarginsView {
public:
    // The charge categories of the detail are those of `data`.
    explicit FarmMarginsView(DataSet& data);

    // Takes the quantities of the farm; decimals of the detail (0 or 2).
    void set(CL_Agriculteur* farm, std::unique_ptr<calc::FarmMarginQuantities> quantities, int decimals);
    // Lets go of the quantities instead when the data set was replaced since `set`.
    void activate();
    // "Synthèse" / "Détail": shows the other view.
    void toggle();
    void close();

    bool detailShown() const { return detailShown_; }
    const CellTable& table() const { return table_; }
    const calc::FarmMarginTotals& totals() const { return totals_; }
    // The label above the table ("Atelier :  Blé + Bovins"), empty before any set.
    std::string label() const { return quantities_ ? quantities_->Label : std::string(); }
    // The caption of the switch button: the view it would show.
    std::string toggleCaption() const;
    const calc::FarmMarginQuantities* quantities() const { return quantities_.get(); }

private:
    void show();
    DataSet& data_;
    // The quantities and the farm go once the farm went.
    model::DataFollower follower_;
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();  // the farm of the quantities
    std::unique_ptr<calc::FarmMarginQuantities> quantities_;
    calc::FarmMarginTotals totals_;
    CellTable table_;
    int decimals_ = 0;
    bool detailShown_ = true;
};

// The title of the spreadsheet output of the margins.
std::string farmMarginsCsvTitle();
// The word the label of the chosen activities begins with.
std::string activityWord();

}  // namespace tarvel::ui
