#include <gtest/gtest.h>

#include <string>

#include "../../support/temp_folder.h"
#include "access/access_exchange.h"
#include "access_fixture.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace {

namespace access = tarvel::access;
namespace fixture = tarvel::access::testing;

// Every group's canonical text, one after the other.
std::string dumpAll(const DataSet& data) {
    return "== dictionary\n" + fixture::dumpDictionary(data) + "== activities\n" + fixture::dumpActivities(data) +
           "== farms\n" + fixture::dumpFarms(data) + "== finance\n" + fixture::dumpFinance(data) +
           "== herds and states\n" + fixture::dumpHerdStates(data);
}

// The rich data of every group at once through a database and back, twice: each group
// finds its data again beside all the others (their keys and numbers meet in one
// file), and a second journey changes nothing more.
TEST(WholeRoundTrip, EveryGroupComesBackTogetherAndASecondJourneyChangesNothing) {
    TempFolder folder;
    access::ExchangeOptions options;
    options.logFolder = folder.path().string();
    DataSet source;
    attachDataFileObject(source);
    fixture::makeRichFixture(source);
    // As a read of the data file leaves it: links made from the numbers, variants
    // numbered again.
    source.Es->LesAdresses();
    source.Es->NumeroterVariantes();
    const std::string original = dumpAll(source);
    ASSERT_GT(original.size(), 1000u);

    const std::string first = (folder.path() / "first.sqlite").string();
    const access::ExportOutcome out = access::exportDatabase(source, first, "Riche", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_TRUE(out.faults.empty());
    DataSet once;
    attachDataFileObject(once);
    const access::ImportOutcome in = access::importDatabase(once, first, options);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_EQ(dumpAll(once), original);

    const std::string second = (folder.path() / "second.sqlite").string();
    ASSERT_TRUE(access::exportDatabase(once, second, "Riche", options).written);
    EXPECT_EQ(access::exportDatabase(once, second, "Riche", options).refusedRows, out.refusedRows);
    DataSet twice;
    attachDataFileObject(twice);
    ASSERT_TRUE(access::importDatabase(twice, second, options).imported);
    EXPECT_EQ(dumpAll(twice), dumpAll(once));
}

}  // namespace
