#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "common/numbers.h"
#include "model/CL_Repart.h"

struct CL_QuanVal;

namespace tarvel::treasury {

// Months of the treasury: January of the first simulated year is month 0.
inline constexpr int kMonths = 120;
using MonthArray = float[kMonths];

// Value/quantity switch of a build.
inline constexpr int kValues = 121;
inline constexpr int kQuantities = 122;

// Columns of the two grids: title, mark (and unit), then the 120 months.
inline constexpr int kFirstValueMonthColumn = 2;
inline constexpr int kFirstQuantityMonthColumn = 3;
inline constexpr int kValueColumns = kFirstValueMonthColumn + kMonths;
inline constexpr int kQuantityColumns = kFirstQuantityMonthColumn + kMonths;

}  // namespace tarvel::treasury

// One row of the monthly treasury: a title, an item spread by its keys, a subtotal,
// a total or a VAT row. Values are either sparse (pairs month, value; a month may hold
// several pairs, read as their sum) or full (one value a month); title rows hold none.
struct CL_TresoMens {
    enum Type {
        Subtotal = 180,     // subtotal of a group
        FamilyTotal = 181,  // total of an item family
        ItemRow = 182,          // item or record
        GroupTitle = 183,
        SectionTitle = 184,
        GrandTotal = 185,
        VatRow = 186,
    };

    int TypeLigne = ItemRow;
    char Marque = ' ';                   // 'G' once marked for the chart
    const CL_QuanVal* QuanVal = nullptr;  // the results line an item row spreads
    int ModeQV = 0;                      // 121 values, 122 quantities (results rows only)
    std::string TitreLigne;
    // What follows the title of a family total, in the language of the table.
    std::string TotalSuffix = " Total ht";
    int Signe = 0;                       // 1: stored positive, shown negated
    std::optional<std::vector<CL_IntFloat>> LesMois;  // Mois is the month index 0..119
    std::optional<std::array<float, tarvel::treasury::kMonths>> ValMois;
    char AvecValeurs = 1;                // 0: no key in any year, shown "?"

    // A results line, spread at once by Repartir (which the builder calls).
    CL_TresoMens(const CL_QuanVal& quanVal, int mode, int sign);
    // A 120-month array: sparse keeps the months that are not 0, else a full copy.
    CL_TresoMens(std::string title, const tarvel::treasury::MonthArray& values, int sign, int type, bool sparse);
    // One or two single months: the outflow (negated) first, then the inflow; a zero adds nothing.
    CL_TresoMens(std::string title, float inflow, int inflowMonth, float outflow, int outflowMonth, int sign,
                 int type);
    // Inflows, then outflows negated, each month that is not 0 in month order.
    CL_TresoMens(std::string title, const tarvel::treasury::MonthArray& inflows, const tarvel::treasury::MonthArray& outflows,
                 int sign, int type);
    // A title.
    CL_TresoMens(std::string title, int sign, int type);

    // Spreads the results line over the months by the keys of its record, year by year,
    // and adds the VAT of what falls inside the 120 months into tva (values only).
    void Repartir(tarvel::treasury::MonthArray& tva);
    // Adds every value into the array.
    void AjouterA(tarvel::treasury::MonthArray& dest) const;
    // The array becomes the line's months.
    void VersTableau(tarvel::treasury::MonthArray& dest) const;
    // Least and greatest value over first <= m < end; months without pairs of a sparse
    // line take no part. Start values: the largest float and the smallest positive normal.
    void MinMax(float& minimum, float& maximum, int first, int end) const;

    // Column 0 as its kind shows it; empty for a kind the table does not know.
    std::string title() const;
    static bool knownKind(int type) { return type >= Subtotal && type <= VatRow; }
    // Writes the row of the value grid (title, mark, months with the decimals asked);
    // false for a kind it does not know (the row keeps only its mark).
    bool AffGrille(CellTable& grid, int ligne, int decimals, tarvel::numbers::NumberTexts* texts = nullptr) const;
    // The same in the quantity grid: title, unit, mark, quantities never negated.
    bool AffGrilleQuant(CellTable& grid, int ligne, int decimals, tarvel::numbers::NumberTexts* texts = nullptr) const;

    // Value of month m (the sum of its pairs), and whether it holds one.
    bool monthValue(int m, float& value) const;
};
