#include "access/access_run.h"
#include "access/access_schema.h"

namespace tarvel::access {

std::vector<TableDef> activityTables() { return {}; }

GroupSteps activitySteps() { return {}; }

}  // namespace tarvel::access
