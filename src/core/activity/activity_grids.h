#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cell_table.h"
#include "forms/cell_texts.h"
#include "model/CL_Vecteur.h"

struct CL_Atelier;
struct CL_EEF;
struct CL_Espece;

// What the activity editor shows in its grids and reads back from them, on
// plain values and cell tables, so that the rules are tested without a window.
namespace tarvel::activity {

// Nature codes of the activities.
inline constexpr int kAnimaux = 14;
inline constexpr int kCulture = 15;
inline constexpr int kPerenne = 16;
inline constexpr int kVivrier = 17;

// Title of the totals row of the labour grid.
inline constexpr const char* kYearTotalTitle = "   Total Annuel";

// The title of each period column, from period 0 (titled `avant`): "  1", "  2"
// for crops and animal activities, "  1" to "  4" for pluriannual crops, one
// title per age phase of the species for perennials ("  %2d" for a one-year
// phase, "  %2d - %2d" for a range, "  %2d ..." for the last, after which the
// titling stops). At most nbPhase titles; fewer when the species has fewer phases.
std::vector<std::string> TitresPeriodes(int nature, int nbPhase, const CL_Espece* espece,
                                        const std::string& avant);

// The nbPhase row titles of the side grid of total charges: `avant`, then the
// phase titles of a perennial, or "   1", "   2" ... for the other natures.
std::vector<std::string> sideGridTitles(int nature, int nbPhase, const CL_Espece* espece,
                                     const std::string& avant);

// Price of a charge per unit of activity: its price divided by the first ratio
// of its unit system (a ratio of 0 counts as 1).
double pricePerUnit(float prix, float ratio21);

// For each period the total value of the activity's charges: quantity x price
// per unit over the lines of V_Charge. nbPhase values.
std::vector<double> chargeTotals(const CL_Atelier& atelier);

// One run of equal monthly values of an advance; months counted over the whole
// life of the activity (12 x period + month, month 1 to 12).
struct AdvanceRun {
    int MoisDeb = 0;
    int MoisFin = 0;
    float Valeur = 0.0f;
    bool operator==(const AdvanceRun&) const = default;
};

// The monthly values of each period (12 per period) spread from the runs.
// Months outside periods 0 to nbPhase - 1 are left out.
std::vector<std::array<float, 12>> monthsFromAdvances(const CL_Vecteur<CL_EEF>& runs, int nbPhase);
// The runs of a table of monthly values: every maximal stretch of consecutive
// months of one period holding the same non-zero value, periods in order,
// months top to bottom.
std::vector<AdvanceRun> advancesFromMonths(const std::vector<std::array<float, 12>>& months);

// What the value cells of the activity grids take: quantities, amounts, advances.
inline constexpr forms::NumberField kActivityValueField = forms::decimalField();

// The advance grid: rows 1 to 12 are the months, column p + 1 period p. Fill
// writes each non-zero value without decimals; read takes the numbers back, from
// cells the checks accepted within kActivityValueField (forms::checkedCellNumber).
void fillAdvanceGrid(CellTable& grid, const CL_Vecteur<CL_EEF>& runs, int nbPhase);
std::vector<AdvanceRun> readAdvanceGrid(const CellTable& grid, int nbPhase);

// Values of one row from column firstCol on, one per period, from cells the checks
// accepted within kActivityValueField: an empty cell gives 0.
std::vector<float> readValues(const CellTable& grid, int row, int firstCol, int count);
// Every cell of the row from column firstCol on is empty or blank.
bool ligneVide(const CellTable& grid, int row, int firstCol);

// The labour grid's totals: for every column from 1 the sum of rows 1 to
// RowCount - 2 (read as the labour need reads its cells) goes into the last row
// with 2 decimals, empty when 0. Returns the sum of every column.
double labourTotals(CellTable& grid);

// A whole number typed in a field: nothing when the trimmed text is not one.
std::optional<int> wholeNumber(std::string_view text);

// Brings every per-period array of the activity to its NbPhase: lines' values,
// immobilised production and labour-need columns keep their first periods and
// get zeros for new ones. The species manager changes NbPhase alone.
void fitToPeriods(CL_Atelier& atelier);

}  // namespace tarvel::activity
