#include "access/access_run.h"
#include "access/access_schema.h"

namespace tarvel::access {

std::vector<TableDef> herdStateTables() { return {}; }

GroupSteps herdStateSteps() { return {}; }

}  // namespace tarvel::access
