#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/farm_calculation.h"
#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "grid_model.h"
#include "output/quantity_printout.h"
#include "output/statement.h"
#include "sets/long_table.h"

struct CL_Agriculteur;

namespace tarvel::ui {

// The long-duration table without its window: the farm given by the results window,
// the grid of one statement over every decade of the farm's series, the row
// colours, the ten-column moves and the window's caption.
class LongTableEditor {
public:
    static constexpr int kInitialRows = 20;
    static constexpr int kLabelWidth = 128;
    static constexpr int kUnitWidth = 32;
    static constexpr int kValueWidth = 64;

    explicit LongTableEditor(EditorServices services);

    platform::GridModel SG;
    // The rows' labels: the printed statements' texts, in the language in use.
    output::StatementTexts statementTexts;
    output::QuantityPrintoutTexts quantityTexts;
    // The captions by output (50, 121, 122), French until translated.
    std::string accountCaption = "Compte d'entreprise";
    std::string receiptsCaption = "Recettes D\xe9penses";
    std::string quantitiesCaption = "Quantit\xe9s";

    // The captions loaded for the three outputs (an empty one keeps what was there);
    // the caption shown follows.
    void setCaptions(const std::string& account, const std::string& receipts, const std::string& quantities);

    // The farm the results window shows; its series is tabulated, and the editor
    // keeps the series' first farm.
    void setFarm(CL_Agriculteur* farm);
    CL_Agriculteur* farm();
    // Whether the farm has a series list (the table is then offered).
    static bool hasSeries(const CL_Agriculteur& farm);

    // Empties the grid and its colours; 20 rows, the columns, fixed columns, widths
    // and year headings of the output; the caption.
    void IniGrille(int output);
    // Computes every decade in order and writes them; false (the grid left as
    // IniGrille made it) without a farm with a series.
    bool Remplir(int output);
    // What the results window asks: IniGrille then Remplir.
    bool show(CL_Agriculteur& farm, int output);

    int output() const { return output_; }
    const std::string& caption() const { return caption_; }
    // The colour of a row's cells (0x00BBGGRR); none for the grid's own.
    std::optional<std::uint32_t> rowColour(int row) const;
    const sets::LongTable& table() const { return table_; }

    // "+10" and "- 10" on the grid's current column.
    void plus10();
    void minus10();

private:
    void captionFor(int output);
    // False, with everything forgotten, once the farm went (the data replaced, the farm removed).
    bool current();
    void forget();

    EditorServices services_;
    // The series' decades are computed without the window hooks: the picker and the
    // labour window stay with the farm shown.
    calc::FarmCalculationHooks quietHooks_;
    // The editor's answer to what moved: once its farm went, the table is forgotten.
    model::DataFollower follower_{services_.data, "long table", [this](const model::DataMoved&) { current(); }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();  // the series' first farm
    int output_ = 0;
    std::string caption_;
    sets::LongTable table_;
};

}  // namespace tarvel::ui
