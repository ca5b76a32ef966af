#include "access_fixture.h"

#include "model/DataSet.h"

namespace tarvel::access::testing {

void addFinanceFixture(DataSet&) {}

std::string dumpFinance(const DataSet&) { return {}; }

}  // namespace tarvel::access::testing
