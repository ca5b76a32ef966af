#include "montecarlo/long_table_editor.h"

#include <algorithm>
#include <utility>

#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "common/error_log.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::ui {

LongTableEditor::LongTableEditor(EditorServices services)
    : SG(1 + 10, kInitialRows, 1, 1), services_(std::move(services)) {
    SG.setName("SG");
    platform::GridOptions options;
    options.editing = false;
    SG.setOptions(options);
}

bool LongTableEditor::hasSeries(const CL_Agriculteur& farm) { return farm.LstSerie && !farm.LstSerie->empty(); }

bool LongTableEditor::current() {
    if (!farm_.id() || farm_.find(services_.data)) return true;
    forget();
    return false;
}

void LongTableEditor::forget() {
    farm_.letGo();
    table_ = {};
    SG.clearRows(0);
    SG.setRowCount(kInitialRows);
}

void LongTableEditor::setFarm(CL_Agriculteur* farm) {
    current();
    // The series' first farm: shortening a series deletes its copies, never it.
    farm_.hold(farm ? &farm::seriesHead(*farm) : nullptr, services_.data);
}

CL_Agriculteur* LongTableEditor::farm() { return current() ? farm_.find(services_.data) : nullptr; }

void LongTableEditor::IniGrille(int output) {
    output_ = output;
    table_ = {};
    const bool units = output == sets::kLongQuantities;
    const int first = units ? 2 : 1;
    const CL_Agriculteur* f = farm();
    CL_Agriculteur* head = f ? &farm::seriesHead(*farm()) : nullptr;
    const int decades = head && head->LstSerie ? std::max(1, head->LstSerie->Count()) : 1;
    const int startYear = head ? head->firstYear() : 0;
    SG.clearRows(0);
    SG.setRowCount(kInitialRows);
    SG.setColCount(first + 10 * decades);
    SG.setFixedCols(first);
    SG.setFixedRows(1);
    SG.setColWidth(0, kLabelWidth);
    if (units) {
        SG.setColWidth(1, kUnitWidth);
        SG.setCell(1, 0, " " + quantityTexts.unitHeader);
    }
    for (int c = first; c < SG.ColCount(); ++c) {
        SG.setColWidth(c, kValueWidth);
        SG.setCell(c, 0, std::to_string(farm::yearOfColumn(startYear, c, first)));
    }
    captionFor(output);
}

void LongTableEditor::captionFor(int output) {
    caption_ = output == sets::kLongAccount     ? accountCaption
               : output == sets::kLongReceipts  ? receiptsCaption
               : output == sets::kLongQuantities ? quantitiesCaption
                                                 : std::string();
}

void LongTableEditor::setCaptions(const std::string& account, const std::string& receipts,
                                  const std::string& quantities) {
    if (!account.empty()) accountCaption = account;
    if (!receipts.empty()) receiptsCaption = receipts;
    if (!quantities.empty()) quantitiesCaption = quantities;
    captionFor(output_);
}

bool LongTableEditor::Remplir(int output) {
    CL_Agriculteur* f = farm();
    if (!f || !hasSeries(*f)) return false;
    CL_Agriculteur& shown = *f;
    const sets::LongTableTexts texts{statementTexts, quantityTexts};
    const calc::ResultMode mode = calc::resultModeOf(services_.data.ModeResultat);
    // The decades share what depends on the dictionary and the formulas alone, and tell
    // a line of the log once, with its count.
    calc::CalculationRun run;
    ErrorLog::Run logRun(services_.calculation(shown).log);
    auto built = sets::buildLongTable(output, shown, services_.data, texts, mode, [this, &run](CL_Agriculteur& decade) {
        const calc::CalculationContext c = services_.calculation(decade);
        calc::calculateFarm({c.data, c.farm, c.mode, c.compiler, quietHooks_, c.trace, c.log, c.random, c.dialogs,
                             c.traced, false, &run});
    });
    // The dictionary and the output states follow the farm shown again, not the
    // decade computed last.
    const calc::CalculationContext back = services_.calculation(shown);
    calc::CompleteToutElt(back);
    calc::MajEtatsSortie(back);
    if (!built) return false;
    table_ = std::move(*built);

    const int rows = static_cast<int>(table_.rows.size());
    int rowCount = kInitialRows;
    while (rowCount < rows + 1) rowCount += 10;
    // The receipts and expenses end after their last row.
    if (output == sets::kLongReceipts) rowCount = std::max(2, rows + 1);
    SG.setRowCount(rowCount);
    if (SG.ColCount() != table_.columnCount()) {
        SG.setColCount(table_.columnCount());
        for (int c = table_.firstValueColumn; c < SG.ColCount(); ++c) {
            SG.setColWidth(c, kValueWidth);
            SG.setCell(c, 0, table_.cell(c, 0));
        }
    }
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < SG.ColCount(); ++c) SG.setCell(c, r, table_.cell(c, r));
    return true;
}

bool LongTableEditor::show(CL_Agriculteur& farm, int output) {
    setFarm(&farm);
    IniGrille(output);
    return Remplir(output);
}

std::optional<std::uint32_t> LongTableEditor::rowColour(int row) const {
    const std::uint32_t c = table_.colour(row);
    if (c == 0) return std::nullopt;
    return c;
}

void LongTableEditor::plus10() { SG.setCol(sets::longColumnRight(SG.Col(), SG.ColCount())); }

void LongTableEditor::minus10() { SG.setCol(sets::longColumnLeft(SG.Col(), SG.FixedCols())); }

}  // namespace tarvel::ui
