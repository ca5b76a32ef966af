#include "forms/manager_list_editor.h"

#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace tarvel::ui {

void setUpManagerList(tarvel::platform::GridModel& grid, const char* name) {
    grid.setName(name);
    tarvel::platform::GridOptions options;
    options.rowSelect = true;
    options.colSizing = true;
    grid.setOptions(options);
}

bool writeOpenDataFile(DataSet& data) { return !data.Es || data.Es->ecrireFichier(); }

}  // namespace tarvel::ui
