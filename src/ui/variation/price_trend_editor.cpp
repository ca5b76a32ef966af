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

PriceTrendEditor::PriceTrendEditor(GridModel& grid, EditorServices services) : TrendEditorBase(grid, services) {}

PriceTrendEditor::~PriceTrendEditor() = default;

std::string PriceTrendEditor::tradText(const char* key, const char* fallback) const {
    return services().textOr("CL_Trad", key, fallback);
}

float PriceTrendEditor::baseOf(const CL_Delta& line) const { return line.Item ? line.Item->Prix : 0.0f; }

// ----- opening

void PriceTrendEditor::Personnaliser() {}

void PriceTrendEditor::FormActivate() {
    if (!EstInitialise) {
        Personnaliser();
        DefinirLesGrilles();
        LabTitre.clear();
        EstInitialise = true;
    }
}

void PriceTrendEditor::open(CL_Tendance* set, int familyCode, int kindCode, const std::string& text) {
    if (!EstInitialise) FormActivate();
    family = familyCode;
    kind = kindCode;
    familyText = text;
    opened(set);
    AfficheTendance();
}

void PriceTrendEditor::forgetSet() {
    deleted_.clear();
    TrendEditorBase::forgetSet();
}

void PriceTrendEditor::AfficheTendance() {
    showModified(false);
    unwritten_ = false;
    deleted_.clear();
    OrdreModifie = false;
    LabTitre = Tendance() ? Tendance()->Nom : std::string();
    grid_->setTag(var::trendTag(family, kind, grid_->Tag()));
    IniGrilleTendance();
    VideGrille(*grid_);
    VersGrille(*grid_);
}

void PriceTrendEditor::FormatGrille() {
    formatTrendGrid({20, 10, 128, 64, 64});  // the base column holds prices with two decimals
}

void PriceTrendEditor::titleGrid() {
    const int tag = grid_->Tag();
    var::RowValueTexts headings;
    for (int i = 0; i < var::kShownValues; ++i) headings[static_cast<size_t>(i)] = var::valueHeading(tag, firstYear, i);
    titleTrendGrid(familyText, thirdColumnHeading(), services().textOr(kPriceTrendSection, "L_Base", "Base"), headings);
    if (tag == 6 || tag == 7) services().tell("IniGrilleTendance Oubli", "", Dialogs::Icon::Warning);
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

void PriceTrendEditor::VersGrille(GridModel& g) {
    shown_.clear();
    if (!Tendance()) return;
    const CL_Vecteur<CL_Delta>& lines = *Tendance()->Lines;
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

// ----- store

void PriceTrendEditor::StockerTendance() {
    if (!Tendance() || !LabelModifieVisible()) return;
    GridModel& g = *grid_;
    std::vector<var::TrendRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        CL_Delta* line = lineOf(r);
        if (!line || g.rowIsBlank(r, 1)) continue;
        var::TrendRow row;
        row.line = line;
        row.isNew = g.payload(0, r).owns();
        row.base = baseOf(*line);
        for (int i = 0; i < var::kShownValues; ++i) {
            // An untouched cell keeps the line's value as it is, unrounded; so does one
            // holding no number of its field (the store told it before).
            const std::string& text = g.Cells(var::kFirstValueCol + i, r);
            const var::TrendCell c = var::readTrendCell(text, row.base, valueMode);
            row.numbers[i] = static_cast<float>(c.number.value);
            row.keep[i] = !c.number.ok() || unchanged(line, i, text);
        }
        rows.push_back(row);
    }
    var::storeRows(*Tendance(), rows, deleted_, OrdreModifie, valueMode);
    deleted_.clear();
    linesStored();
}

bool PriceTrendEditor::valueCellsReadable() {
    GridModel& g = *grid_;
    for (int r = 1; r < g.RowCount(); ++r) {
        const CL_Delta* line = lineOf(r);
        if (!line || g.rowIsBlank(r, 1)) continue;
        for (int i = 0; i < var::kShownValues; ++i) {
            const int col = var::kFirstValueCol + i;
            if (unchanged(line, i, g.Cells(col, r))) continue;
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

bool PriceTrendEditor::storeLines() {
    if (!valueCellsReadable()) return false;
    StockerTendance();
    return true;
}

bool PriceTrendEditor::FormCloseQuery() {
    if (hidePicker) hidePicker();
    if (!Tendance()) return true;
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
    if (!Tendance()) {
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
    showAgain(pending);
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

// A refused cell says why; the copy goes on from the text it holds.
void PriceTrendEditor::BtReportBasClick() { copyCurrentDown(false); }

void PriceTrendEditor::BtRecopBasClick() { copyRowDown(false); }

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
    if (Tendance() && openNotes) openNotes(*Tendance());
}

}  // namespace tarvel::ui
