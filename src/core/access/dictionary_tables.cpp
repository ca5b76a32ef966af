#include "access/access_run.h"
#include "access/access_schema.h"

namespace tarvel::access {

std::vector<TableDef> dictionaryTables() { return {}; }

GroupSteps dictionarySteps() { return {}; }

}  // namespace tarvel::access
