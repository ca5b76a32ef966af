#include "variation/variable_trend_editor.h"

#include <memory>
#include <vector>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "variation/item_pick_editor.h"
#include "variation/trend_grid.h"
#include "variation/variable_grid_editor.h"

namespace tarvel::ui {

using platform::GridModel;
namespace var = tarvel::variation;

namespace {
constexpr const char* kSection = "AlVariableFrm";
constexpr int kMode[] = {var::kPercentMode, var::kValueMode};
}  // namespace

VariableTrendEditor::VariableTrendEditor(GridModel& grid, EditorServices services)
    : TrendEditorBase(grid, services) {}

VariableTrendEditor::~VariableTrendEditor() = default;

CL_Agriculteur* VariableTrendEditor::farm() const { return dataSet().AgriEnCours; }

void VariableTrendEditor::tellNoValue() const {
    services().tell(services().textOr(var::kVariableSection, var::kNoValueKey, var::kNoValueFrench), "",
                    Dialogs::Icon::Warning);
}

// ----- opening

void VariableTrendEditor::FormActivate() {
    if (!EstInitialise) {
        DefinirLesGrilles();
        decimals = 0;
        LabTitre.clear();
        FormatGrille();
        grid_->setRowCount(var::rowCountFor(0));
        VideGrille(*grid_);
        CellInitiale(1, 1);
        EstInitialise = true;
    }
}

void VariableTrendEditor::open(CL_Tendance* set, const std::string& caption, int tag) {
    if (!EstInitialise) FormActivate();
    Caption = caption;
    grid_->setTag(tag);
    showModified(false);
    opened(set);
    AfficheTendance();
}

void VariableTrendEditor::AfficheTendance() {
    unwritten_ = false;
    VideGrille(*grid_);
    VersGrille(*grid_);
}

void VariableTrendEditor::FormatGrille() {
    formatTrendGrid({20, 10, 96, 96, 48});
    titleGrid();
}

void VariableTrendEditor::titleGrid() {
    titleTrendGrid(services().textOr(kSection, "L_Variable", "Variable"), "",
                   services().textOr(kSection, "L_Base", "Base"),
                   var::variableHeadings(Caption, var::variableFirstYear(farm())));
}

void VariableTrendEditor::VersGrille(GridModel& g) {
    shown_.clear();
    LabTitre = Tendance() ? Tendance()->Nom : std::string();
    FormatGrille();
    variable_grid::showLines(g, Tendance(), farm(), Caption, kMode[valueMode], decimals, [this] { tellNoValue(); });
    for (int r = 1; r < g.RowCount(); ++r) remember(r);
    CellInitiale(1, 1);
}

void VariableTrendEditor::showRow(int row, const CL_Delta& line) {
    GridModel& g = *grid_;
    const CL_Agriculteur* f = farm();
    g.setCell(var::kColBase, row, Aff(var::variableBase(f, line.Item), decimals));
    const auto values = var::variableValueTexts(line, var::farmVariableValues(f, line.Item), kMode[valueMode], decimals);
    for (int i = 0; i < var::kShownValues; ++i)
        g.setCell(var::kFirstValueCol + i, row, values ? (*values)[static_cast<size_t>(i)] : std::string());
    remember(row);
}

float VariableTrendEditor::valueBase(const CL_Delta& line, int value) const {
    const CL_Valeur* values = var::farmVariableValues(farm(), line.Item);
    return values ? values->Valeur[value] : 0.0f;
}

// ----- store

bool VariableTrendEditor::StockerTendance() {
    if (!Tendance() || !LabelModifieVisible()) return true;
    GridModel& g = *grid_;
    std::vector<var::VariableRow> rows;
    std::vector<int> gridRows;
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_Delta* line = lineOf(r);
        if (!line || g.rowIsBlank(r, 1)) continue;
        var::VariableRow row;
        row.line = line;
        for (size_t i = 0; i < var::kShownValues; ++i) {
            row.cells[i] = g.Cells(var::kFirstValueCol + static_cast<int>(i), r);
            row.kept[i] = unchanged(line, static_cast<int>(i), row.cells[i]);
        }
        rows.push_back(std::move(row));
        gridRows.push_back(r);
    }
    const var::VariableStore store = var::storeVariableRows(*Tendance(), rows, kMode[valueMode], farm());
    if (!store.stored) {
        const bool refused = store.refusedRow >= 0;
        const int row = gridRows[static_cast<size_t>(refused ? store.refusedRow : store.failedRow)];
        const int col = var::kFirstValueCol + (refused ? store.refusedValue : 0);
        if (refused) services().tell(store.refusal, "", Dialogs::Icon::Warning);
        else tellNoValue();
        g.setRow(row);
        g.setCol(col);
        MemoCell(col, row);
        showModified(true);
        return false;
    }
    linesStored();
    return true;
}

void VariableTrendEditor::BtBnStockerClick() {
    if (!Tendance() || !DerniereCell() || !LabelModifieVisible()) return;
    if (Stocker() && closeWindow) closeWindow();
}

bool VariableTrendEditor::FormCloseQuery() {
    if (hidePicker) hidePicker();
    if (!Tendance()) return true;
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    const Dialogs::Answer a = dialogs().message(Trad ? Trad->L_DonModifQ : std::string(),
                                                Trad ? Trad->L_DonModifT : std::string(),
                                                Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Warning);
    if (a == Dialogs::Answer::Yes) return Stocker();
    if (a != Dialogs::Answer::No) return false;
    // "No": what was typed is gone; picked lines not stored go with their rows.
    unwritten_ = false;
    shown_.clear();
    VideGrille(*grid_);
    showModified(false);
    return true;
}

// ----- switches

bool VariableTrendEditor::RGPcentValClick(bool valueChosen) {
    if (valueChosen == valueMode) return true;
    if (!Tendance()) {
        valueMode = valueChosen;
        return true;
    }
    if (!DerniereCell()) return false;
    const bool pending = LabelModifieVisible() || unwritten_;
    if (!StockerTendance()) return false;
    valueMode = valueChosen;
    showAgain(pending);
    return true;
}

// ----- copies

void VariableTrendEditor::BtReportDroitClick() {
    GridModel& g = *grid_;
    const int col = g.Col(), row = g.Row();
    if (col < var::kFirstValueCol) return;
    if (!DerniereCell()) return;
    showModified(true);
    fillRight(g, var::kLastValueCol);
    MemoCell(col, row);
}

// A refused cell stops the copy.
void VariableTrendEditor::BtReportBasClick() { copyCurrentDown(true); }

void VariableTrendEditor::BtRecopBasClick() { copyRowDown(true); }

}  // namespace tarvel::ui
