#pragma once

#include <algorithm>
#include <string>

#include "forms/record_editors.h"
#include "grid_model.h"
#include "variation/price_trend_editor.h"
#include "variation/quantity_pick_editor.h"

struct CL_Delta;

namespace tarvel::platform {
class TreeModel;
}

// What the quantity editor does differently from the price editor, without the
// editor: each helper works on the grid and data it is given.
namespace tarvel::ui::quantity_trend {

// The quantity of the line's item in its activity, for the family of the grid's
// kind code; 0 without one.
float lineBase(const CL_Delta& line, int tag);
std::string activityName(const CL_Delta& line);
// Widths of the item, activity and base columns.
void widenColumns(tarvel::platform::GridModel& grid);
// A row's base and values with the chosen decimals, each blank when 0.
void showRow(tarvel::platform::GridModel& grid, int row, const CL_Delta& line, float base, bool valueMode,
             int decimals);
// The picker's tree: categories and items of the kind code's family. For a code
// above 5, the message " Oubli BtDonneesClick" and false (the tree as it was).
bool fillPickerTree(tarvel::platform::TreeModel& tree, const EditorServices& services, int tag);
// The window caption of a family and kind of quantity sets, as the quantity
// manager names them; empty outside its table.
std::string caption(const EditorServices& services, int family, int kind);

}  // namespace tarvel::ui::quantity_trend

namespace tarvel::ui {

// The quantity trend and scenario editor over an editor of price trends (the
// Qt-free PriceTrendEditor, or the price editor's window): each line belongs to
// an activity and an item, its base is the item's quantity in the activity, shown
// with the chosen decimals. Value mode reads typed numbers against the line's
// own base in full precision, never against the rounded text shown. Lines come
// from the quantity picker, which adds them to the set at once (pickTarget).
template <class Editor>
class QuantityTrendEditorOf : public Editor {
public:
    using Editor::Editor;

    float baseOf(const CL_Delta& line) const override {
        return quantity_trend::lineBase(line, this->Grille().Tag());
    }
    void FormatGrille() override {
        Editor::FormatGrille();
        quantity_trend::widenColumns(this->Grille());
    }
    // Decimals apply to the base as well; what was typed is stored into the lines
    // first (no file write) and "Modifié !" stays until the file is written.
    void RGPrecisionClick(bool twoChosen) override {
        const int chosen = twoChosen ? 2 : 0;
        if (!this->Tendance()) {
            this->decimals = chosen;
            return;
        }
        this->redisplayStoring(this->valueMode, chosen);
    }

    // The picker's tree for the grid's kind.
    bool fillPickerTree(tarvel::platform::TreeModel& tree) const {
        return quantity_trend::fillPickerTree(tree, this->services(), this->Grille().Tag());
    }
    // What the quantity picker acts on: this editor's grid and set.
    QuantityPickTarget pickTarget() {
        QuantityPickTarget t;
        t.grid = &this->Grille();
        t.currentSet = [this]() -> CL_Tendance* { return this->Tendance(); };
        t.family = [this] { return this->family; };
        t.decimals = [this] { return this->decimals; };
        t.redisplay = [this] { afterPick(); };
        return t;
    }
    // The picker added lines to the set: what was typed goes into the lines
    // first, then the set is shown again with the cursor where it was, and the
    // new lines wait for the data file with "Modifié !" shown.
    void afterPick() {
        if (!this->Tendance()) return;
        tarvel::platform::GridModel& g = this->Grille();
        const int col = g.Col(), row = g.Row();
        this->redisplayStoring(this->valueMode, this->decimals);
        this->linesChangedInMemory();
        g.setCursor(std::min(col, g.ColCount() - 1), std::min(row, g.RowCount() - 1));
        this->MemoCell(g.Col(), g.Row());
    }
    // The window caption of the set's kind.
    std::string quantityCaption() const { return quantity_trend::caption(this->services(), this->family, this->kind); }

protected:
    void showRow(int row, const CL_Delta& line) override {
        quantity_trend::showRow(this->Grille(), row, line, baseOf(line), this->valueMode, this->decimals);
        this->remember(row);
    }
    std::string thirdColumnHeading() const override {
        return this->services().textOr("CL_Trad", "L_Atelier", "Atelier");
    }
    std::string thirdColumnText(const CL_Delta& line) const override { return quantity_trend::activityName(line); }
    int copyRightDecimals() const override { return this->decimals; }
};

// The quantity editor without any window.
class QuantityTrendEditor final : public QuantityTrendEditorOf<PriceTrendEditor> {
public:
    using QuantityTrendEditorOf<PriceTrendEditor>::QuantityTrendEditorOf;
};

}  // namespace tarvel::ui
