#pragma once

#include <functional>
#include <string>

struct CL_Tendance;

namespace tarvel::platform {
class GridModel;
}

// The rows of a quantity trend or scenario in the quantity editor's grid: item,
// activity, base and the first ten values of each line, the line kept as the
// object of column 0. What the quantity editor shows and reads back in place of
// the price editor's rows.
namespace tarvel::ui::quantity_grid {

// One row per line from row 1, then two empty rows (row count = lines + 3); the
// grid's Tag is the kind code deciding the base. `note` hears
// "AleaRdt1 a compléter" once per line when the code has no base (above 5).
// Nothing without a set. The cursor and the modified mark are left alone.
void showLines(tarvel::platform::GridModel& grid, const CL_Tendance* set, int mode, int decimals,
               const std::function<void(const std::string&)>& note = {});

// Every row holding a line gives its ten value cells back to the line, read in
// `mode` against the line's own base in full precision (the precision switch
// and the value-mode store); the line's other values stay.
void readLinesBack(const tarvel::platform::GridModel& grid, int mode);

}  // namespace tarvel::ui::quantity_grid
