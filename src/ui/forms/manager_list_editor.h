#pragma once

#include "grid_model.h"

struct DataSet;

namespace tarvel::ui {

// The list grid of a manager over records (farms, sets): named for its captions,
// chosen by whole rows, its columns sized by the user.
void setUpManagerList(tarvel::platform::GridModel& grid, const char* name);

// The data file written as a manager stores; true when none is open.
bool writeOpenDataFile(DataSet& data);

}  // namespace tarvel::ui
