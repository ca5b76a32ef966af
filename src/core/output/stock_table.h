#pragma once

#include "common/cell_table.h"

struct CL_Agriculteur;

namespace tarvel::output {

// The value of the stock of every product of a computed farm at the start of each
// simulated year: row 0 the years, then a row per product stocked in one of those
// years, then "Total". A zero shows as an empty cell. A farm not computed yet gives the
// years and an empty total.
CellTable stockTable(const CL_Agriculteur& farm, int decimals);

}  // namespace tarvel::output
