#include "classing/classification_sort_editor.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::ui {

using tarvel::farm::ClassificationKeys;
using tarvel::farm::OrderColumn;
using tarvel::farm::OrderGrid;
using tarvel::platform::Payload;

namespace {

int indexOfKind(const ClassificationKeys& keys, const CL_Categorie* kind) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].kind == kind) return static_cast<int>(i);
    return -1;
}

}  // namespace

ClassificationSortEditor::ClassificationSortEditor(DataSet& data)
    : data_(data) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (!moved.replaced) return;
        valueOrder_.clear();
        farmsReordered_ = false;
        showModified(false);
    });
    ChLBCatTypeZone.OnClickCheck = [this](int index) { ChLBCatTypeZoneClickCheck(index); };
}

bool ClassificationSortEditor::takeFarmsReordered() {
    const bool was = farmsReordered_;
    farmsReordered_ = false;
    return was;
}

void ClassificationSortEditor::showModified(bool shown) {
    modified_ = shown;
    if (modifiedChanged) modifiedChanged(shown);
}

OrderGrid ClassificationSortEditor::currentGrid() const {
    OrderGrid grid = tarvel::farm::orderGrid(tarvel::farm::programKeys(data_), data_.V_TypeZone);
    for (OrderColumn& column : grid) {
        auto arranged = valueOrder_.find(column.kind->No);
        if (arranged == valueOrder_.end()) continue;
        // The arranged values that are still values of the kind, then those made since.
        std::vector<CL_Item*> ordered;
        std::unordered_set<const CL_Item*> placed;
        for (int no : arranged->second) {
            CL_Item* v = data_.V_TypeZone.trouve(no);
            if (v && v->Categorie == column.kind && placed.insert(v).second) ordered.push_back(v);
        }
        for (CL_Item* v : column.values)
            if (!placed.count(v)) ordered.push_back(v);
        column.values = std::move(ordered);
    }
    return grid;
}

void ClassificationSortEditor::fillKeys(int selected) {
    const ClassificationKeys keys = tarvel::farm::programKeys(data_);
    ChLBCatTypeZone.Clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int at = ChLBCatTypeZone.Add(keys[i].kind->Nom, Payload::of(keys[i].kind));
        ChLBCatTypeZone.setChecked(at, keys[i].ticked);
    }
    ChLBCatTypeZone.setItemIndex(selected);
}

void ClassificationSortEditor::fillGrid() {
    const OrderGrid grid = currentGrid();
    std::size_t rows = 1;
    for (const OrderColumn& column : grid) rows = std::max(rows, column.values.size());
    LaGrille.clearRows(0);
    LaGrille.setColCount(std::max<int>(1, static_cast<int>(grid.size())));
    LaGrille.setRowCount(static_cast<int>(rows) + 1);
    for (int c = 0; c < LaGrille.ColCount(); ++c) {
        LaGrille.setCell(c, 0, "");
        LaGrille.clearObject(c, 0);
    }
    for (std::size_t c = 0; c < grid.size(); ++c) {
        const int col = static_cast<int>(c);
        LaGrille.setCell(col, 0, grid[c].kind->Nom);
        LaGrille.setObject(col, 0, grid[c].kind);
        for (std::size_t r = 0; r < grid[c].values.size(); ++r) {
            LaGrille.setCell(col, static_cast<int>(r) + 1, grid[c].values[r]->Nom);
            LaGrille.setObject(col, static_cast<int>(r) + 1, grid[c].values[r]);
        }
    }
}

void ClassificationSortEditor::AffOrdreTri() {
    // Kinds gone leave the list, kinds made since join it unticked.
    tarvel::farm::setProgramKeys(data_, tarvel::farm::programKeys(data_));
    const auto* selected = ChLBCatTypeZone.Objects<CL_Categorie>(ChLBCatTypeZone.ItemIndex());
    fillKeys(selected ? indexOfKind(tarvel::farm::programKeys(data_), selected) : -1);
    fillGrid();
}

void ClassificationSortEditor::ChLBCatTypeZoneClickCheck(int index) {
    ClassificationKeys keys = tarvel::farm::programKeys(data_);
    const int at = indexOfKind(keys, ChLBCatTypeZone.Objects<CL_Categorie>(index));
    if (at < 0) return;
    keys[static_cast<std::size_t>(at)].ticked = ChLBCatTypeZone.Checked(index);
    tarvel::farm::setProgramKeys(data_, keys);
    showModified(true);
    fillGrid();
}

void ClassificationSortEditor::BtClLBClick(int step) {
    ClassificationKeys keys = tarvel::farm::programKeys(data_);
    const int at = indexOfKind(keys, ChLBCatTypeZone.Objects<CL_Categorie>(ChLBCatTypeZone.ItemIndex()));
    if (at < 0 || !tarvel::farm::moveKey(keys, at, step)) return;
    tarvel::farm::setProgramKeys(data_, keys);
    fillKeys(at + step);
    showModified(true);
    fillGrid();
}

void ClassificationSortEditor::BtBnClLaGrilleClick(int step) {
    showModified(true);
    OrderGrid grid = currentGrid();
    const int col = LaGrille.Col(), row = LaGrille.Row();
    if (col < 0 || col >= static_cast<int>(grid.size()) || row < 1) return;
    OrderColumn& column = grid[static_cast<std::size_t>(col)];
    if (!tarvel::farm::moveValue(column, row - 1, step)) return;
    std::vector<int>& order = valueOrder_[column.kind->No];
    order.clear();
    for (const CL_Item* v : column.values) order.push_back(v->No);
    fillGrid();
    LaGrille.setCursor(col, row + step);
    LaGrille.setSelection({col, row + step, col, row + step});
}

void ClassificationSortEditor::BtOKClick() {
    if (!modified_) return;
    tarvel::farm::Trier(data_.V_Agriculteur, data_.V_TypeZone, tarvel::farm::programKeys(data_), currentGrid());
    // The values now stand in the order arranged.
    valueOrder_.clear();
    farmsReordered_ = true;
    showModified(false);
    if (farmsSorted) farmsSorted();
    if (VientDe == kFromSelection && sortedForSelection) sortedForSelection();
}

}  // namespace tarvel::ui
