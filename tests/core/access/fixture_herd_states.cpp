#include "access_fixture.h"

#include "model/DataSet.h"

namespace tarvel::access::testing {

void addHerdStateFixture(DataSet&) {}

std::string dumpHerdStates(const DataSet&) { return {}; }

}  // namespace tarvel::access::testing
