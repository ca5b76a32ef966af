#include "access_fixture.h"

#include "model/DataSet.h"

namespace tarvel::access::testing {

void addDictionaryFixture(DataSet&) {}

std::string dumpDictionary(const DataSet&) { return {}; }

}  // namespace tarvel::access::testing
