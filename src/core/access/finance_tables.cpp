#include "access/access_run.h"
#include "access/access_schema.h"

namespace tarvel::access {

std::vector<TableDef> financeTables() { return {}; }

GroupSteps financeSteps() { return {}; }

}  // namespace tarvel::access
