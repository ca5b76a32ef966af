#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "farm/farm_sorting.h"
#include "grid_model.h"
#include "list_model.h"
#include "model/data_follow.h"

struct DataSet;

namespace tarvel::ui {

// The farm sorting by classification without widgets: the program's keys list
// (kept in the data set, ticked or not, in order of significance), the order grid
// of the ticked kinds' values, and the sort. The value orders the user arranged
// stay with the editor until a sort or another data file, so that leaving the
// window without sorting loses nothing.
class ClassificationSortEditor {
public:
    explicit ClassificationSortEditor(DataSet& data);
    ClassificationSortEditor(const ClassificationSortEditor&) = delete;
    ClassificationSortEditor& operator=(const ClassificationSortEditor&) = delete;
    virtual ~ClassificationSortEditor() = default;

    static constexpr const char* kFromFarmList = "GereAgri";
    static constexpr const char* kFromSelection = "TriAgri";

    // The keys: one entry per kind, the kind as object.
    tarvel::platform::CheckListModel ChLBCatTypeZone;
    // One column per ticked key: row 0 the kind, rows 1 on its values by rank.
    tarvel::platform::GridModel LaGrille{1, 2, 0, 1};
    std::string VientDe;

    // The selection by classification rebuilds its panels after a sort it asked for.
    std::function<void()> sortedForSelection;
    // The farms were put in a new order.
    std::function<void()> farmsSorted;
    // "Modifié !" shown or hidden.
    std::function<void(bool shown)> modifiedChanged;

    // "Modifié !": changes not sorted yet.
    bool modified() const { return modified_; }
    // Whether a sort reordered the farms since the last call (the farm list's grid is
    // then built again).
    bool takeFarmsReordered();

    // The keys list (filled with every kind when never filled) and the order grid.
    void AffOrdreTri();
    // The user ticked or unticked a key.
    void ChLBCatTypeZoneClickCheck(int index);
    // The selected key swaps place with its neighbour above (-1) or below (+1).
    void BtClLBClick(int step);
    // The value of the current cell swaps place with its neighbour above (-1) or below (+1).
    void BtBnClLaGrilleClick(int step);
    // Sorts when changes are shown; the window then closes.
    void BtOKClick();

    // The order grid as it stands.
    tarvel::farm::OrderGrid currentGrid() const;

private:
    DataSet& data_;
    // Per kind number, its value numbers by rank as the user arranged them.
    std::map<int, std::vector<int>> valueOrder_;
    bool modified_ = false;
    bool farmsReordered_ = false;
    // Another data file forgets what this one arranged.
    model::DataFollower follower_{data_, "classification sort"};

    void showModified(bool shown);
    void fillKeys(int selected);
    void fillGrid();
};

}  // namespace tarvel::ui
