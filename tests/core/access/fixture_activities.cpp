#include "access_fixture.h"

#include "model/DataSet.h"

namespace tarvel::access::testing {

void addActivityFixture(DataSet&) {}

std::string dumpActivities(const DataSet&) { return {}; }

}  // namespace tarvel::access::testing
