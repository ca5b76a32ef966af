#pragma once

#include "grid_model.h"

struct CL_ItemParAtelier;

namespace tarvel::ui {

// The item line of a row of one of the activity editor's grids, marked changed
// ('M'; a new line stays 'N'). A row without one gets a new 'N' line and its row
// number; the row owns that line until the editor stores the grid.
CL_ItemParAtelier* ligneModifiee(tarvel::platform::GridModel& grid, int row);

}  // namespace tarvel::ui
