#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "variation/quantity_values.h"

struct CL_Agriculteur;
struct CL_Delta;
struct CL_Item;
struct CL_Tendance;
struct CL_Valeur;

// The cells of a trend or scenario of variables, whose base is the current
// farm's yearly value of each variable.
namespace tarvel::variation {

// The caption that makes the variable editor head its values with years (one
// trailing blank); any other caption gives the letters "A" to "J".
inline constexpr std::string_view kVariableTrendCaption = "Tendance ";
inline constexpr std::string_view kVariableScenarioCaption = "Scenario";

// Headings of the ten value columns: "  2024" ... from the first year, or
// "    A " ... "    J ".
RowValueTexts variableHeadings(std::string_view caption, int firstYear);
// The first year of those headings: the farm's start year, 0 without a farm.
int variableFirstYear(const CL_Agriculteur* farm);

// The farm's value line of a variable; null without a farm or a line.
const CL_Valeur* farmVariableValues(const CL_Agriculteur* farm, const CL_Item* variable);
// The base shown beside a variable: the farm's value of year 1, 0 when none.
float variableBase(const CL_Agriculteur* farm, const CL_Item* variable);

// The ten value cells of a line: the percentages, or in value mode the farm's
// value of each year x the percentage / 100. Nothing in value mode when the farm
// has no value line for the variable (the editor then says kNoValueKey).
std::optional<RowValueTexts> variableValueTexts(const CL_Delta& line, const CL_Valeur* farmValues, int mode,
                                                int decimals);
// The percentage a typed cell gives for year `year` (0 to 9): the number in
// percent mode; in value mode number / the farm's value x 100, and 100 when the
// farm's value is 0, as for a price of 0. The cell read as every numeric cell is,
// within trendCellField of the year's farm value: its refusal otherwise.
TrendCell variableValueOfText(std::string_view text, const CL_Valeur* farmValues, int year, int mode);

// The message of a variable without value in the farm (section kVariableSection).
inline constexpr std::string_view kVariableSection = "AlVariableFrm";
inline constexpr std::string_view kNoValueKey = "L_AucuneValeur";
inline constexpr std::string_view kNoValueFrench = "Aucune valeur";

// One row of the grid to store: its line (in the set, or new and not yet owned
// by it), its ten value cells, and which of them still show what the line gave
// (kept: the line's value stays as it is, never read back rounded).
struct VariableRow {
    CL_Delta* line = nullptr;
    RowValueTexts cells;
    std::array<bool, kShownValues> kept{};
};

struct VariableStore {
    bool stored = false;
    int failedRow = -1;  // index in the rows of the first row without farm values
    // The first cell to read that holds no number of its field: its row (index in the
    // rows), its value column (0 to 9) and why, in the language loaded.
    int refusedRow = -1, refusedValue = -1;
    std::string refusal;
};

// Stores the rows into the set, all or nothing. In value mode every row is
// checked first: a variable the farm has no value line for stops the store
// before anything changes, unless none of its cells is to be read (all kept); so does
// a cell to read that holds no number of its field (refusedRow). Then the set's lines become the rows' lines in row
// order, numbered afresh from 0 (the set owns the new ones; lines no longer in a
// row are deleted), and each takes its ten values from its cells.
VariableStore storeVariableRows(CL_Tendance& set, const std::vector<VariableRow>& rows, int mode,
                                const CL_Agriculteur* farm);

}  // namespace tarvel::variation
