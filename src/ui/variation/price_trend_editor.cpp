#include "variation/price_trend_editor.h"

#include <cmath>
#include <memory>
#include <optional>

#include "common/dialogs.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "shell/program_state.h"
#include "variation/item_pick_editor.h"
#include "variation/trend_grid.h"

namespace tarvel::ui {

using platform::GridModel;
namespace var = tarvel::variation;

namespace {
constexpr const char* kPriceTrendSection = "AleaPrixFrm";
}

PriceTrendEditor::PriceTrendEditor(GridModel& grid, EditorServices services) : SingleGridEditor(grid, services) {
    ReportTout = true;  // "Report Tout" is ticked at start
}

PriceTrendEditor::~PriceTrendEditor() = default;

std::string PriceTrendEditor::tradText(const char* key, const char* fallback) const {
    return services().textOr("CL_Trad", key, fallback);
}

float PriceTrendEditor::baseOf(const CL_Delta& line) const { return line.Item ? line.Item->Prix : 0.0f; }

CL_Delta* PriceTrendEditor::lineOf(int row) const {
    if (row < 1 || row >= grid_->RowCount()) return nullptr;
    return grid_->Objects<CL_Delta>(0, row);
}

// ----- opening

void PriceTrendEditor::Personnaliser() {}

void PriceTrendEditor::DefinirLesGrilles() {
    declareGrid(*grid_);
    GrilleCourante = grid_;
}

void PriceTrendEditor::FormActivate() {
    if (!EstInitialise) {
        Personnaliser();
        DefinirLesGrilles();
        LabTitre.clear();
        EstInitialise = true;
    }
    setStillThere();
}

bool PriceTrendEditor::setStillThere() {
    if (!Tendance) return false;
    if (openedGeneration_ == dataSet().Generation) return true;
    forgetSet();
    return false;
}

void PriceTrendEditor::open(CL_Tendance* set, int familyCode, int kindCode, const std::string& text) {
    if (!EstInitialise) FormActivate();
    Tendance = set;
    family = familyCode;
    kind = kindCode;
    familyText = text;
    openedGeneration_ = dataSet().Generation;
    AfficheTendance();
}

void PriceTrendEditor::forgetSet() {
    if (hidePicker) hidePicker();
    Tendance = nullptr;
    deleted_.clear();
    shown_.clear();
    unwritten_ = false;
    LabTitre.clear();
    VideGrille(*grid_);
    grid_->setRowCount(var::rowCountFor(0));
    showModified(false);
}

void PriceTrendEditor::AfficheTendance() {
    showModified(false);
    unwritten_ = false;
    deleted_.clear();
    OrdreModifie = false;
    LabTitre = Tendance ? Tendance->Nom : std::string();
    grid_->setTag(var::trendTag(family, kind, grid_->Tag()));
    IniGrilleTendance();
    VideGrille(*grid_);
    VersGrille(*grid_);
}

void PriceTrendEditor::FormatGrille() {
    GridModel& g = *grid_;
    shapeGrid(g, var::kColCount, {20, 10, 128, 64, 64});  // the base column holds prices with two decimals
    for (int c = var::kFirstValueCol; c <= var::kLastValueCol; ++c) g.setColWidth(c, 48);
    TypeCol = "00000NNNNNNNNNN";
    columnDecimals.assign(var::kColCount, ' ');
}

void PriceTrendEditor::titleGrid() {
    GridModel& g = *grid_;
    const int tag = g.Tag();
    g.setCell(0, 0, "");
    g.setCell(1, 0, "");
    g.setCell(var::kColItem, 0, familyText);
    g.setCell(var::kColCategory, 0, thirdColumnHeading());
    g.setCell(var::kColBase, 0, services().textOr(kPriceTrendSection, "L_Base", "Base"));
    if (tag == 6 || tag == 7) services().tell("IniGrilleTendance Oubli", "", Dialogs::Icon::Warning);
    for (int i = 0; i < var::kShownValues; ++i)
        g.setCell(var::kFirstValueCol + i, 0, var::valueHeading(tag, firstYear, i));
}

std::string PriceTrendEditor::thirdColumnHeading() const { return tradText("L_Cat", "Cat\xE9gorie"); }

std::string PriceTrendEditor::thirdColumnText(const CL_Delta& line) const {
    return line.Item && line.Item->Categorie ? line.Item->Categorie->Nom : std::string();
}

void PriceTrendEditor::IniGrilleTendance() {
    firstYear = var::trendFirstYear(dataSet().AgriEnCours, AnCourant);
    FormatGrille();
    VideGrille(*grid_);
    titleGrid();
}

void PriceTrendEditor::showRow(int row, const CL_Delta& line) {
    GridModel& g = *grid_;
    const float base = baseOf(line);
    g.setCell(var::kColBase, row, Aff(base, kBaseDecimals));
    for (int i = 0; i < var::kShownValues; ++i)
        g.setCell(var::kFirstValueCol + i, row, Aff0(var::shownValue(line.Pcent[i], base, valueMode), decimals));
    remember(row);
}

void PriceTrendEditor::remember(int row) {
    const CL_Delta* line = lineOf(row);
    if (!line) return;
    auto& texts = shown_[line];
    for (int i = 0; i < var::kShownValues; ++i) texts[static_cast<size_t>(i)] = grid_->Cells(var::kFirstValueCol + i, row);
}

void PriceTrendEditor::VersGrille(GridModel& g) {
    shown_.clear();
    if (!Tendance) return;
    const CL_Vecteur<CL_Delta>& lines = *Tendance->Lines;
    g.setRowCount(var::rowCountFor(lines.Nbelt));
    for (int j = 0; j < lines.Nbelt; ++j) {
        CL_Delta* line = lines.Elements[j];
        const int row = j + 1;
        g.setObject(0, row, line);
        g.setCell(0, row, std::to_string(row));
        g.setCell(var::kColItem, row, line->Item ? line->Item->Nom : std::string());
        g.setCell(var::kColCategory, row, thirdColumnText(*line));
        showRow(row, *line);
    }
    // On the first row's item, where the picker writes.
    CellInitiale(var::kColItem, 1);
}

void PriceTrendEditor::EntreeCell(int col, int) {
    if (col >= var::kFirstValueCol) ModeEdition();
}

// ----- store

void PriceTrendEditor::StockerTendance() {
    if (!Tendance || !LabelModifieVisible()) return;
    GridModel& g = *grid_;
    std::vector<var::TrendRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_Delta* line = lineOf(r);
        if (!line || g.rowIsBlank(r, 1)) continue;
        var::TrendRow row;
        row.line = line;
        row.isNew = g.payload(0, r).owns();
        row.base = baseOf(*line);
        auto seen = shown_.find(line);
        for (int i = 0; i < var::kShownValues; ++i) {
            // An untouched cell keeps the line's value as it is, unrounded; so does one
            // holding no number of its field (the store told it before).
            const var::TrendCell c = var::readTrendCell(g.Cells(var::kFirstValueCol + i, r), row.base, valueMode);
            row.numbers[i] = static_cast<float>(c.number.value);
            row.keep[i] = !c.number.ok() || (seen != shown_.end() &&
                                             seen->second[static_cast<size_t>(i)] == g.Cells(var::kFirstValueCol + i, r));
        }
        rows.push_back(row);
    }
    var::storeRows(*Tendance, rows, deleted_, OrdreModifie, valueMode);
    deleted_.clear();
    // The set holds the new lines now.
    for (int r = 1; r < g.RowCount(); ++r)
        if (lineOf(r) && g.payload(0, r).owns() && Tendance->Lines->indexOf(lineOf(r)) >= 0) g.payload(0, r).release();
    for (int r = 1; r < g.RowCount(); ++r) remember(r);
    unwritten_ = true;
}

bool PriceTrendEditor::ControleCell(int col, int row) {
    const CL_Delta* line = lineOf(row);
    if (col < var::kFirstValueCol || col > var::kLastValueCol || !line) return true;
    return GrilleNombre(col, row, var::trendCellField(baseOf(*line), valueMode)).has_value();
}

bool PriceTrendEditor::valueCellsReadable() {
    GridModel& g = *grid_;
    for (int r = 1; r < g.RowCount(); ++r) {
        const CL_Delta* line = lineOf(r);
        if (!line || g.rowIsBlank(r, 1)) continue;
        const auto seen = shown_.find(line);
        for (int i = 0; i < var::kShownValues; ++i) {
            const int col = var::kFirstValueCol + i;
            if (seen != shown_.end() && seen->second[static_cast<size_t>(i)] == g.Cells(col, r)) continue;
            const var::TrendCell c = var::readTrendCell(g.Cells(col, r), baseOf(*line), valueMode);
            if (c.number.ok()) continue;
            g.setRow(r);
            g.setCol(col);
            MemoCell(col, r);
            services().tell(forms::numberRefusalMessage(c.number.error, c.field), "", Dialogs::Icon::Warning);
            return false;
        }
    }
    return true;
}

bool PriceTrendEditor::Stocker() {
    if (!setStillThere()) return true;
    beforeStore();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!valueCellsReadable()) return false;
    StockerTendance();
    if (!services().writeFile()) return false;  // "Modifié !" stays: nothing is lost
    unwritten_ = false;
    RazModif();
    showModified(false);
    return true;
}

bool PriceTrendEditor::FormCloseQuery() {
    if (hidePicker) hidePicker();
    if (!setStillThere()) return true;
    if (!LabelModifieVisible() && grid_->Cells(ColCellule, LigneCellule) == TexteCellule) return true;
    const bool close = GridEntryForm::FormCloseQuery();
    // "No": what was typed is gone, deletions not stored are forgotten.
    if (close) {
        deleted_.clear();
        unwritten_ = false;
    }
    return close;
}

// ----- switches

void PriceTrendEditor::RGPcentValClick(bool valueChosen) {
    if (valueChosen == valueMode) return;
    if (!setStillThere()) {
        valueMode = valueChosen;
        return;
    }
    redisplayStoring(valueChosen, decimals);
}

void PriceTrendEditor::redisplayStoring(bool newValueMode, int newDecimals) {
    DerniereCell();
    const bool pending = LabelModifieVisible() || unwritten_;
    StockerTendance();
    valueMode = newValueMode;
    decimals = newDecimals;
    VideGrille(*grid_);
    VersGrille(*grid_);
    // Changed lines wait for the data file: "Modifié !" stays so that closing asks.
    unwritten_ = pending;
    if (pending) showModified(true);
}

void PriceTrendEditor::linesChangedInMemory() {
    unwritten_ = true;
    showModified(true);
}

void PriceTrendEditor::RGPrecisionClick(bool twoChosen) {
    decimals = twoChosen ? 2 : 0;
    const bool shown = LabelModifieVisible();
    for (int r = 1; r < grid_->RowCount(); ++r)
        if (CL_Delta* line = lineOf(r)) showRow(r, *line);
    MemoCell(grid_->Col(), grid_->Row());
    showModified(shown);
}

// ----- copies and extension

void PriceTrendEditor::BtBnPcentClick() {
    GridModel& g = *grid_;
    const int col = g.Col(), row = g.Row();
    const CL_Delta* line = lineOf(row);
    if (col < var::kFirstValueCol || col > var::kLastValueCol || !line) return;
    if (!DerniereCell()) return;  // the cell refused said why
    // Both cells read as every value cell; the extension stops before a value the cells do not take.
    const forms::NumberField field = var::trendCellField(baseOf(*line), valueMode);
    // Left of the first value stands the base, a price rather than a value cell.
    const std::optional<double> before =
        GrilleNombre(col - 1, row, col - 1 < var::kFirstValueCol ? forms::decimalField() : field);
    const std::optional<double> current = before ? GrilleNombre(col, row, field) : std::nullopt;
    if (!current) return;
    const float left = static_cast<float>(*before);
    if (left == 0.0f) {
        services().tell(services().textOr(kPriceTrendSection, "L_DivZero", "division par zero  !!"), "", Dialogs::Icon::Warning);
        return;
    }
    const var::Extension e = var::extendGeometric(left, static_cast<float>(*current), var::kLastValueCol - col);
    for (size_t i = 0; i < e.values.size(); ++i) {
        const double v = e.values[i];
        if (!std::isfinite(v) || v < field.min || v > field.max) {
            services().tell(forms::numberRefusalMessage(forms::NumberError::OutOfRange, field), "", Dialogs::Icon::Warning);
            break;
        }
        g.setCell(col + 1 + static_cast<int>(i), row, Aff(e.values[i], decimals));
    }
    if (e.divisionByZero) services().tell(services().textOr(kPriceTrendSection, "L_DivZero", "division par zero  !!"), "", Dialogs::Icon::Warning);
    // Values written are pending, whether or not the extension went to the end.
    if (!e.values.empty()) showModified(true);
    MemoCell(col, row);
}

void PriceTrendEditor::BtReportDroitClick() {
    GridModel& g = *grid_;
    if (g.Col() < var::kFirstValueCol) return;
    showModified(true);
    ReportDroitFloat(g, copyRightDecimals());
}

void PriceTrendEditor::copyDown(int col) {
    GridModel& g = *grid_;
    if (g.Cells(col, g.Row()).empty()) return;
    if (fillDown(g, col, var::lastCopyRow(g.RowCount())) > 0) showModified(true);
}

void PriceTrendEditor::BtReportBasClick() {
    GridModel& g = *grid_;
    if (g.Col() < var::kFirstValueCol) return;
    DerniereCell();
    copyDown(g.Col());
    MemoCell(g.Col(), g.Row());
}

void PriceTrendEditor::BtRecopBasClick() {
    GridModel& g = *grid_;
    DerniereCell();
    for (int c = var::kFirstValueCol; c <= var::kLastValueCol; ++c) copyDown(c);
    MemoCell(g.Col(), g.Row());
}

// ----- deletions

void PriceTrendEditor::renumberRows() {
    GridModel& g = *grid_;
    for (int r = 1; r < g.RowCount(); ++r) g.setCell(0, r, lineOf(r) ? std::to_string(r) : std::string());
}

void PriceTrendEditor::BtSupClick() {
    GridModel& g = *grid_;
    const int row = g.Row();
    CL_Delta* line = lineOf(row);
    if (!line) return;
    DerniereCell();
    SelectLigne();
    const bool yes = services().askYesNo(tradText("L_SupLiQ", "Supprimer la ligne ?"), tradText("L_SupT", "Supprimer"),
                                         Dialogs::Icon::Warning);
    if (yes) {
        if (!g.payload(0, row).owns()) deleted_.push_back(line);
        shown_.erase(line);
        g.deleteRow(row);
        if (g.RowCount() < var::rowCountFor(0)) g.setRowCount(var::rowCountFor(0));
        renumberRows();
        showModified(true);
    }
    DeselectLigne();
    MemoCell(g.Col(), g.Row());
}

void PriceTrendEditor::BtBnVideToutClick() {
    GridModel& g = *grid_;
    if (!services().askYesNo(tradText("L_SupToutQ", "Tout supprimer ?"), tradText("L_SupT", "Supprimer"),
                             Dialogs::Icon::Warning))
        return;
    showModified(true);
    for (int r = 1; r < g.RowCount(); ++r)
        if (CL_Delta* line = lineOf(r); line && !g.payload(0, r).owns()) deleted_.push_back(line);
    shown_.clear();
    VideGrille(g);
    g.setRowCount(var::rowCountFor(0));
    MemoCell(g.Col(), g.Row());
}

void PriceTrendEditor::BtBnNotesClick() {
    if (Tendance && openNotes) openNotes(*Tendance);
}

// ----- item pick

PriceTrendEditor::PickResult PriceTrendEditor::pickItem(CL_Item* item) {
    if (!setStillThere()) return PickResult::Ignored;
    const ItemRowPick pick = placeItemInRow(*grid_, item, services(), [this](int r) { return lineOf(r); });
    if (pick.result != PickResult::Placed) return pick.result;
    showModified(true);
    showRow(pick.row, *pick.line);
    MemoCell(grid_->Col(), pick.row);
    return PickResult::Placed;
}

}  // namespace tarvel::ui
