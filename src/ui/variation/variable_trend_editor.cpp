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

VariableTrendEditor::VariableTrendEditor(GridModel& grid, EditorServices services) : SingleGridEditor(grid, services) {
    ReportTout = true;  // "Report Tout" is ticked at start
}

VariableTrendEditor::~VariableTrendEditor() = default;

CL_Agriculteur* VariableTrendEditor::farm() const { return dataSet().AgriEnCours; }

CL_Delta* VariableTrendEditor::lineOf(int row) const {
    if (row < 1 || row >= grid_->RowCount()) return nullptr;
    return grid_->Objects<CL_Delta>(0, row);
}

void VariableTrendEditor::tellNoValue() const {
    services().tell(services().textOr(var::kVariableSection, var::kNoValueKey, var::kNoValueFrench), "",
                    Dialogs::Icon::Warning);
}

// ----- opening

void VariableTrendEditor::DefinirLesGrilles() {
    declareGrid(*grid_);
    GrilleCourante = grid_;
}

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
    setStillThere();
}

bool VariableTrendEditor::setStillThere() {
    if (!Tendance) return false;
    if (openedGeneration_ == dataSet().Generation) return true;
    forgetSet();
    return false;
}

void VariableTrendEditor::open(CL_Tendance* set, const std::string& caption, int tag) {
    if (!EstInitialise) FormActivate();
    Caption = caption;
    grid_->setTag(tag);
    showModified(false);
    Tendance = set;
    openedGeneration_ = dataSet().Generation;
    AfficheTendance();
}

void VariableTrendEditor::forgetSet() {
    if (hidePicker) hidePicker();
    Tendance = nullptr;
    shown_.clear();
    unwritten_ = false;
    LabTitre.clear();
    VideGrille(*grid_);
    grid_->setRowCount(var::rowCountFor(0));
    showModified(false);
}

void VariableTrendEditor::AfficheTendance() {
    unwritten_ = false;
    VideGrille(*grid_);
    VersGrille(*grid_);
}

void VariableTrendEditor::FormatGrille() {
    GridModel& g = *grid_;
    shapeGrid(g, var::kColCount, {20, 10, 96, 96, 48});
    for (int c = var::kFirstValueCol; c <= var::kLastValueCol; ++c) g.setColWidth(c, 48);
    TypeCol = "00000NNNNNNNNNN";
    columnDecimals.assign(var::kColCount, ' ');
    titleGrid();
}

void VariableTrendEditor::titleGrid() {
    GridModel& g = *grid_;
    g.setCell(0, 0, "");
    g.setCell(1, 0, "");
    g.setCell(var::kColItem, 0, services().textOr(kSection, "L_Variable", "Variable"));
    g.setCell(var::kColCategory, 0, "");
    g.setCell(var::kColBase, 0, services().textOr(kSection, "L_Base", "Base"));
    const var::RowValueTexts headings = var::variableHeadings(Caption, var::variableFirstYear(farm()));
    for (int i = 0; i < var::kShownValues; ++i)
        g.setCell(var::kFirstValueCol + i, 0, headings[static_cast<size_t>(i)]);
}

void VariableTrendEditor::VersGrille(GridModel& g) {
    shown_.clear();
    LabTitre = Tendance ? Tendance->Nom : std::string();
    FormatGrille();
    variable_grid::showLines(g, Tendance, farm(), Caption, kMode[valueMode], decimals, [this] { tellNoValue(); });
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

void VariableTrendEditor::remember(int row) {
    const CL_Delta* line = lineOf(row);
    if (!line) return;
    var::RowValueTexts& texts = shown_[line];
    for (int i = 0; i < var::kShownValues; ++i) texts[static_cast<size_t>(i)] = grid_->Cells(var::kFirstValueCol + i, row);
}

bool VariableTrendEditor::ControleCell(int col, int row) {
    const CL_Delta* line = lineOf(row);
    if (col < var::kFirstValueCol || col > var::kLastValueCol || !line) return true;
    const CL_Valeur* values = var::farmVariableValues(farm(), line->Item);
    const float base = values ? values->Valeur[col - var::kFirstValueCol] : 0.0f;
    return GrilleNombre(col, row, var::trendCellField(base, valueMode)).has_value();
}

void VariableTrendEditor::EntreeCell(int col, int) {
    if (col >= var::kFirstValueCol) ModeEdition();
}

// ----- store

bool VariableTrendEditor::StockerTendance() {
    if (!Tendance || !LabelModifieVisible()) return true;
    GridModel& g = *grid_;
    std::vector<var::VariableRow> rows;
    std::vector<int> gridRows;
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_Delta* line = lineOf(r);
        if (!line || g.rowIsBlank(r, 1)) continue;
        var::VariableRow row;
        row.line = line;
        const auto seen = shown_.find(line);
        for (size_t i = 0; i < var::kShownValues; ++i) {
            row.cells[i] = g.Cells(var::kFirstValueCol + static_cast<int>(i), r);
            row.kept[i] = seen != shown_.end() && seen->second[i] == row.cells[i];
        }
        rows.push_back(std::move(row));
        gridRows.push_back(r);
    }
    const var::VariableStore store = var::storeVariableRows(*Tendance, rows, kMode[valueMode], farm());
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
    // The set holds the new lines now.
    for (int r = 1; r < g.RowCount(); ++r)
        if (lineOf(r) && g.payload(0, r).owns() && Tendance->Lines->indexOf(lineOf(r)) >= 0) g.payload(0, r).release();
    for (int r = 1; r < g.RowCount(); ++r) remember(r);
    unwritten_ = true;
    return true;
}

bool VariableTrendEditor::Stocker() {
    if (!setStillThere()) return true;
    beforeStore();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!StockerTendance()) return false;
    if (!services().writeFile()) return false;  // "Modifié !" stays: nothing is lost
    unwritten_ = false;
    RazModif();
    showModified(false);
    return true;
}

void VariableTrendEditor::BtBnStockerClick() {
    if (!setStillThere() || !DerniereCell() || !LabelModifieVisible()) return;
    if (Stocker() && closeWindow) closeWindow();
}

bool VariableTrendEditor::FormCloseQuery() {
    if (hidePicker) hidePicker();
    if (!setStillThere()) return true;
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
    if (!setStillThere()) {
        valueMode = valueChosen;
        return true;
    }
    if (!DerniereCell()) return false;
    const bool pending = LabelModifieVisible() || unwritten_;
    if (!StockerTendance()) return false;
    valueMode = valueChosen;
    VideGrille(*grid_);
    VersGrille(*grid_);
    // Changed lines wait for the data file: "Modifié !" stays so that closing asks.
    unwritten_ = pending;
    if (pending) showModified(true);
    return true;
}

void VariableTrendEditor::RGPrecisionClick(bool twoChosen) {
    decimals = twoChosen ? 2 : 0;
    // The rows show their lines again, picked lines included; what was typed and
    // not stored gives way to the stored values, "Modifié !" stays as it was.
    const bool shown = LabelModifieVisible();
    for (int r = 1; r < grid_->RowCount(); ++r)
        if (CL_Delta* line = lineOf(r)) showRow(r, *line);
    MemoCell(grid_->Col(), grid_->Row());
    showModified(shown);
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

void VariableTrendEditor::copyDown(int col) {
    GridModel& g = *grid_;
    if (g.Cells(col, g.Row()).empty()) return;
    if (fillDown(g, col, var::lastCopyRow(g.RowCount())) > 0) showModified(true);
}

void VariableTrendEditor::BtReportBasClick() {
    GridModel& g = *grid_;
    if (g.Col() < var::kFirstValueCol) return;
    if (!DerniereCell()) return;
    copyDown(g.Col());
    MemoCell(g.Col(), g.Row());
}

void VariableTrendEditor::BtRecopBasClick() {
    GridModel& g = *grid_;
    if (!DerniereCell()) return;
    for (int c = var::kFirstValueCol; c <= var::kLastValueCol; ++c) copyDown(c);
    MemoCell(g.Col(), g.Row());
}

// ----- variable pick

VariableTrendEditor::PickResult VariableTrendEditor::pickItem(CL_Item* item) {
    if (!setStillThere()) return PickResult::Ignored;
    const ItemRowPick pick = placeItemInRow(*grid_, item, services(), [this](int r) { return lineOf(r); });
    if (pick.result != PickResult::Placed) return pick.result;
    showModified(true);
    showRow(pick.row, *pick.line);
    MemoCell(grid_->Col(), pick.row);
    return PickResult::Placed;
}

}  // namespace tarvel::ui
