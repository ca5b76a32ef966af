#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/cell_texts.h"
#include "variation/variation_sets.h"

struct CL_Agriculteur;
struct CL_Delta;
struct CL_Tendance;

// The rules of the trend and scenario grids, without any grid: the kind codes
// and headings, the percent and value forms of a line's values, the geometric
// extension, and the store of read rows into a set. The editors apply them to
// their cells; only the first ten values of a line are ever shown or stored.
namespace tarvel::variation {

// Families and kinds as the variation set managers pass them: those of the sets.
inline constexpr int kFamilyProducts = kProducts;
inline constexpr int kFamilyCharges = kCharges;
inline constexpr int kFamilyExternalities = kExternalities;
inline constexpr int kKindTrend = kTrend;
inline constexpr int kKindScenario = kScenario;

// Kind codes kept in a variation grid's Tag.
enum TrendTag : int {
    kTagProductTrend = 0,
    kTagChargeTrend = 1,
    kTagProductScenario = 2,
    kTagChargeScenario = 3,
    kTagExternalityTrend = 4,
    kTagExternalityScenario = 5,
    kTagVariableScenario = 8,
    kTagVariableTrend = 9,
};

// The layout of a price grid.
inline constexpr int kShownValues = 10;
inline constexpr int kColItem = 2;
inline constexpr int kColCategory = 3;
inline constexpr int kColBase = 4;
inline constexpr int kFirstValueCol = 5;
inline constexpr int kLastValueCol = kFirstValueCol + kShownValues - 1;
inline constexpr int kColCount = kLastValueCol + 1;
// Rows: headings, one per line, then two empty rows for new lines.
inline constexpr int kSpareRows = 2;
inline int rowCountFor(int lines) { return lines + 1 + kSpareRows; }
// The last row a copy down writes: the two rows at the bottom stay for new lines.
inline int lastCopyRow(int rowCount) { return rowCount - 3; }

// The Tag of a family and kind; an unknown kind (or family) keeps `previous`.
int trendTag(int family, int kind, int previous);
bool tagShowsYears(int tag);    // 0, 1, 4, 9
bool tagShowsLetters(int tag);  // 2, 3, 5, 8
// The heading of value column i (0 to 9): two blanks and the year firstYear + i
// for a trend, "    " + letter + " " for a scenario, "" for any other tag.
std::string valueHeading(int tag, int firstYear, int i);
// The first year shown: the farm's start year, 10 years earlier for each
// ten-year copy of a series; the calendar year without a farm.
int trendFirstYear(const CL_Agriculteur* farm, int calendarYear);

// The number shown for a stored percentage: itself in percent mode, base x
// percentage / 100 in value mode.
float shownValue(float percent, float base, bool valueMode);
// The percentage stored for a number read: itself in percent mode; in value mode
// number x 100 / base, or 100 when the base is 0 (no price: no change).
float storedPercent(float number, float base, bool valueMode);

// The largest percentage a value cell takes: 100 is no change, 0 the price or
// quantity gone; a trend goes down from 100 towards 0, never below (a negative
// percentage would turn a price or a yield negative), and up to a thousandfold.
inline constexpr double kTrendPercentMax = 100000;
// What a value cell takes: a percentage from 0 to kTrendPercentMax, or in value mode
// the values those percentages give on the base (any value when the base is 0,
// which stores 100 whatever is typed).
forms::NumberField trendCellField(float base, bool valueMode);
// The percentage a value cell's text gives, read as every numeric cell is
// (forms::readCellNumber) within trendCellField; the refusal otherwise.
struct TrendCell {
    forms::CellNumber number;  // what was typed
    float percent = 0;         // what the line stores, when the number is accepted
    forms::NumberField field;  // the bounds it was read within
};
TrendCell readTrendCell(std::string_view text, float base, bool valueMode);

// The geometric extension from a cell: each next value keeps the ratio of the
// two before it (left, current, then current^2 / left...), `count` values. It
// stops at the first division by zero, which it reports.
struct Extension {
    std::vector<float> values;
    bool divisionByZero = false;
};
Extension extendGeometric(float left, float current, int count);

// One row of a grid as the store reads it: its line and the ten numbers typed.
struct TrendRow {
    CL_Delta* line = nullptr;
    bool isNew = false;  // made in the editor, not yet in the set
    float base = 0;      // what value mode divides by
    float numbers[kShownValues] = {};
    // Values the user left as they were shown: the line keeps them unrounded.
    bool keep[kShownValues] = {};
};

// Stores read rows into a set. When the rows were reordered the set's lines take
// the rows' order (lines of the set no row holds follow, never dropped);
// otherwise lines keep their place and new ones are appended. A new line gets
// the set's next number and belongs to the set from then on: the caller gives
// up its ownership. Each line's first ten values come from its row; values 11 to
// 100 stay as they are. Lines in `deleted` that the set holds leave it and are
// freed; a deleted new line stays its holder's.
void storeRows(CL_Tendance& set, const std::vector<TrendRow>& rows, const std::vector<CL_Delta*>& deleted,
               bool reordered, bool valueMode);

}  // namespace tarvel::variation
