#include "variation/trend_base_editor.h"

#include "common/dialogs.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "variation/trend_grid.h"

namespace tarvel::ui {

using platform::GridModel;
namespace var = tarvel::variation;

void showLineRows(GridModel& grid, const CL_Tendance& set,
                  const std::function<void(int row, const CL_Delta& line)>& showRest) {
    const CL_Vecteur<CL_Delta>& lines = *set.Lines;
    grid.clearRows(1);
    grid.setRowCount(var::rowCountFor(lines.Nbelt));
    for (int j = 0; j < lines.Nbelt; ++j) {
        CL_Delta* line = lines[j];
        const int row = j + 1;
        if (!line) continue;
        grid.setObject(0, row, line);
        grid.setCell(0, row, std::to_string(row));
        showRest(row, *line);
    }
}

TrendEditorBase::TrendEditorBase(GridModel& grid, EditorServices services)
    : SingleGridEditor(grid, services) {
    ReportTout = true;  // "Report Tout" is ticked at start
}

TrendEditorBase::~TrendEditorBase() = default;

CL_Delta* TrendEditorBase::lineOf(int row) const {
    if (row < 1 || row >= grid_->RowCount()) return nullptr;
    return grid_->Objects<CL_Delta>(0, row);
}

void TrendEditorBase::DefinirLesGrilles() {
    declareGrid(*grid_);
    GrilleCourante = grid_;
}

void TrendEditorBase::opened(CL_Tendance* set) {
    set_.hold(set, dataSet());
    follower_.see();
}

void TrendEditorBase::followData(const model::DataMoved& moved) {
    if (!set_.id()) return;
    if (moved.replaced || !Tendance()) {
        forgetSet();
        if (recordWent) recordWent();
        return;
    }
    if (moved.lost({model::RecordKind::Item})) keepLinesToItemsThere();
}

void TrendEditorBase::keepLinesToItemsThere() {
    GridModel& g = *grid_;
    const DataSet& data = dataSet();
    std::string gone;
    if (pickedItems_.due(data))
        for (int r = g.RowCount() - 1; r >= 1; --r) {
            const CL_Delta* line = lineOf(r);
            if (!line || !g.payload(0, r).owns() || pickedItems_.there(line, line->Item, data)) continue;
            gone = g.Cells(var::kColItem, r) + (gone.empty() ? "" : ", ") + gone;
            shown_.erase(line);
            g.deleteRow(r);
        }
    pickedItems_.restart(data);
    for (int r = 1; r < g.RowCount(); ++r)
        if (const CL_Delta* line = lineOf(r); line && g.payload(0, r).owns()) pickedItems_.link(line, line->Item);
    if (gone.empty()) return;
    services().tell(rowsLeftMessage(services().text("AgriSaisieFrm", "L_LigneRetiree"), gone), "", Dialogs::Icon::Warning);
}

void TrendEditorBase::forgetSet() {
    if (hidePicker) hidePicker();
    set_.letGo();
    shown_.clear();
    unwritten_ = false;
    LabTitre.clear();
    VideGrille(*grid_);
    grid_->setRowCount(var::rowCountFor(0));
    showModified(false);
}

void TrendEditorBase::formatTrendGrid(std::initializer_list<int> widths) {
    GridModel& g = *grid_;
    shapeGrid(g, var::kColCount, widths);
    for (int c = var::kFirstValueCol; c <= var::kLastValueCol; ++c) g.setColWidth(c, 48);
    TypeCol = "00000NNNNNNNNNN";
    columnDecimals.assign(var::kColCount, ' ');
}

void TrendEditorBase::titleTrendGrid(const std::string& item, const std::string& third, const std::string& base,
                                     const var::RowValueTexts& values) {
    GridModel& g = *grid_;
    g.setCell(0, 0, "");
    g.setCell(1, 0, "");
    g.setCell(var::kColItem, 0, item);
    g.setCell(var::kColCategory, 0, third);
    g.setCell(var::kColBase, 0, base);
    for (int i = 0; i < var::kShownValues; ++i) g.setCell(var::kFirstValueCol + i, 0, values[static_cast<size_t>(i)]);
}

void TrendEditorBase::remember(int row) {
    const CL_Delta* line = lineOf(row);
    if (!line) return;
    var::RowValueTexts& texts = shown_[line];
    for (int i = 0; i < var::kShownValues; ++i) texts[static_cast<size_t>(i)] = grid_->Cells(var::kFirstValueCol + i, row);
}

bool TrendEditorBase::unchanged(const CL_Delta* line, int value, const std::string& text) const {
    const auto seen = shown_.find(line);
    return seen != shown_.end() && seen->second[static_cast<size_t>(value)] == text;
}

bool TrendEditorBase::ControleCell(int col, int row) {
    const CL_Delta* line = lineOf(row);
    if (col < var::kFirstValueCol || col > var::kLastValueCol || !line) return true;
    const float base = valueBase(*line, col - var::kFirstValueCol);
    return GrilleNombre(col, row, var::trendCellField(base, valueMode)).has_value();
}

void TrendEditorBase::EntreeCell(int col, int) {
    if (col >= var::kFirstValueCol) ModeEdition();
}

// ----- store

void TrendEditorBase::linesStored() {
    GridModel& g = *grid_;
    // The set holds the new lines now.
    for (int r = 1; r < g.RowCount(); ++r)
        if (lineOf(r) && g.payload(0, r).owns() && Tendance()->Lines->indexOf(lineOf(r)) >= 0) g.payload(0, r).release();
    for (int r = 1; r < g.RowCount(); ++r) remember(r);
    unwritten_ = true;
}

void TrendEditorBase::linesChangedInMemory() {
    unwritten_ = true;
    showModified(true);
}

bool TrendEditorBase::Stocker() {
    if (!Tendance()) return true;
    beforeStore();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!storeLines()) return false;
    if (!services().writeFile()) return false;  // "Modifié !" stays: nothing is lost
    unwritten_ = false;
    RazModif();
    showModified(false);
    return true;
}

void TrendEditorBase::showAgain(bool pending) {
    VideGrille(*grid_);
    VersGrille(*grid_);
    // Changed lines wait for the data file: "Modifié !" stays so that closing asks.
    unwritten_ = pending;
    if (pending) showModified(true);
}

// ----- switches and copies

void TrendEditorBase::RGPrecisionClick(bool twoChosen) {
    decimals = twoChosen ? 2 : 0;
    const bool shown = LabelModifieVisible();
    for (int r = 1; r < grid_->RowCount(); ++r)
        if (CL_Delta* line = lineOf(r)) showRow(r, *line);
    MemoCell(grid_->Col(), grid_->Row());
    showModified(shown);
}

void TrendEditorBase::copyDown(int col) {
    GridModel& g = *grid_;
    if (g.Cells(col, g.Row()).empty()) return;
    if (fillDown(g, col, var::lastCopyRow(g.RowCount())) > 0) showModified(true);
}

void TrendEditorBase::copyCurrentDown(bool stopOnRefusal) {
    GridModel& g = *grid_;
    if (g.Col() < var::kFirstValueCol) return;
    if (!DerniereCell() && stopOnRefusal) return;
    copyDown(g.Col());
    MemoCell(g.Col(), g.Row());
}

void TrendEditorBase::copyRowDown(bool stopOnRefusal) {
    GridModel& g = *grid_;
    if (!DerniereCell() && stopOnRefusal) return;
    for (int c = var::kFirstValueCol; c <= var::kLastValueCol; ++c) copyDown(c);
    MemoCell(g.Col(), g.Row());
}

// ----- item pick

TrendEditorBase::PickResult TrendEditorBase::pickItem(CL_Item* item) {
    if (!Tendance()) return PickResult::Ignored;
    const ItemRowPick pick = placeItemInRow(*grid_, item, services(), [this](int r) { return lineOf(r); });
    if (pick.result != PickResult::Placed) return pick.result;
    keepLinesToItemsThere();
    showModified(true);
    showRow(pick.row, *pick.line);
    MemoCell(grid_->Col(), pick.row);
    return PickResult::Placed;
}

}  // namespace tarvel::ui
