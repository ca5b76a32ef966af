#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "variation/variable_values.h"

struct CL_Agriculteur;
struct CL_Tendance;

namespace tarvel::platform {
class GridModel;
}

// The rows of a trend or scenario of variables in the variable editor's grid:
// variable, category, the farm's value of year 1 as base and the first ten
// values, the line kept as the object of column 0.
namespace tarvel::ui::variable_grid {

// Heads the value columns by the window's caption (years from the farm's start
// year for "Tendance ", letters otherwise), then, with a set, shows one row per
// line from row 1 and two empty rows. In value mode a variable the farm has no
// values for leaves its value cells empty and is told to `note` (kNoValueKey).
void showLines(tarvel::platform::GridModel& grid, const CL_Tendance* set, const CL_Agriculteur* farm,
               std::string_view caption, int mode, int decimals,
               const std::function<void()>& noValueNote = {});

// Stores the grid into the set, all or nothing: the rows from row 1 that hold a
// line and are not blank from column 1 on, in grid order (see storeVariableRows).
// failedRow is then the grid row of the first variable without farm values.
variation::VariableStore storeLines(const tarvel::platform::GridModel& grid, CL_Tendance& set,
                                    const CL_Agriculteur* farm, int mode);

}  // namespace tarvel::ui::variable_grid
