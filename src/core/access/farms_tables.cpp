#include "access/access_run.h"
#include "access/access_schema.h"

namespace tarvel::access {

std::vector<TableDef> farmTables() { return {}; }

GroupSteps farmSteps() { return {}; }

}  // namespace tarvel::access
