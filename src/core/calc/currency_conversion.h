#pragma once

#include "model/CL_AgriRes.h"
#include "model/CL_Conversion.h"

struct CL_SystemeUnite;
struct DataSet;

// Showing a farm's results in another currency: the yearly rates of a conversion, and
// their application to a copy of the results.
namespace tarvel::calc {

using ConversionRates = float[CL_Conversion::kFactors];

// Stores the rate typed for one year (0..9) in the direction given (0: output units for
// one base unit, into FVE; 1: base units for one output unit, into EVF) and its inverse in
// the other array; a rate of 0 stays 0 and its inverse is 1.
void setYearRate(CL_Conversion& conversion, int direction, int year, float rate);

// What confirming a conversion does to its rates: the eleventh entry of each array takes
// the tenth, so that eleven-value results (opening + ten years) convert in the last year.
void confirmRates(CL_Conversion& conversion);

// Multiplies in place, year by year, the money values of a results record by the rates:
// the ten item-line lists (quantities too for items counted in `currency`), the seven
// category-line lists, the yearly totals and herd inventories, the enterprise, private,
// other and placement loan totals and the recapitulation of enterprise loans, the four
// asset totals, the overdraft cost, the VAT account and the opening treasury (first-year
// rate). The subsidy, receivable, payable and private-loan totals, the herd lines and the
// further category lists are left as they are.
void ConvertirRes(CL_AgriRes& results, const ConversionRates& rates, const CL_SystemeUnite* currency);

// Re-points to `replacement` the products and charges of the data set whose unit
// system is `old`; their stored system number is left alone.
void RemplaceSysUnit(DataSet& data, CL_SystemeUnite* old, CL_SystemeUnite* replacement);

}  // namespace tarvel::calc
