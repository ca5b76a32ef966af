#include "access_fixture.h"

#include "model/DataSet.h"

namespace tarvel::access::testing {

void addFarmFixture(DataSet&) {}

std::string dumpFarms(const DataSet&) { return {}; }

}  // namespace tarvel::access::testing
