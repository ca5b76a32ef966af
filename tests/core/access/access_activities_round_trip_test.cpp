#include <gtest/gtest.h>

#include <string>

#include "access/access_exchange.h"
#include "access_fixture.h"
#include "access_test_support.h"
#include "datafile/CL_ES.h"
#include "model/CL_Atelier.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {
// Named apart: the tests of one build batch share their file-local names.
namespace activity_round_trip_test {

struct ActivityRoundTrip : ::testing::Test {
    TempFolder folder;
    ExchangeOptions options;
    DataSet data;
    DataSet back;
    std::string path;

    void SetUp() override {
        options.logFolder = folder.path.string();
        path = folder.file("base.mdb");
        attachDataFileObject(data);
        attachDataFileObject(back);
        addDictionaryFixture(data);
        addActivityFixture(data);
    }

    std::vector<std::string> logLines(const std::string& name) const {
        std::vector<std::string> lines;
        std::string text = readFile(folder.file(name)), line;
        for (char c : text) {
            if (c != '\n') {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        return lines;
    }
};

TEST_F(ActivityRoundTrip, TheFixtureComesBackEqualWithNoRowRefused) {
    const ExportOutcome written = exportDatabase(data, path, "Essai", options);
    ASSERT_TRUE(written.written) << written.message;
    EXPECT_EQ(written.refusedRows, 0);
    EXPECT_TRUE(written.faults.empty()) << (written.faults.empty() ? "" : written.faults.front());
    // Every step of the group has its writer; refusals would be logged.
    for (const std::string& line : logLines("ExportMdb.rap")) {
        const bool ours = line.starts_with("Alea_") || line.starts_with("EcrireAte_") || line == "EcrirePhase ?" ||
                          line == "EcrireRepart ?";
        EXPECT_FALSE(ours && line.ends_with(" ?")) << line;
        EXPECT_EQ(line.find("refus"), std::string::npos) << line;
    }

    const ImportOutcome read = importDatabase(back, path, options);
    ASSERT_TRUE(read.imported) << read.message;
    EXPECT_TRUE(read.problems.empty()) << (read.problems.empty() ? "" : read.problems.front());
    EXPECT_EQ(dumpDictionary(back), dumpDictionary(data));
    EXPECT_EQ(dumpActivities(back), dumpActivities(data));
}

TEST_F(ActivityRoundTrip, KeysAreValidAndAleaItemHasItsYearColumns) {
    ASSERT_TRUE(exportDatabase(data, path, "Essai", options).written);
    DbConnection db;
    ASSERT_TRUE(db.open(path, DbConnection::Mode::ReadOnly));
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM pragma_foreign_key_check"), "0");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM pragma_table_info('Alea_Item')"), "106");
    // The fixture's rows by table: lines of the five activities, one row of
    // plants per hectare for each activity but the animals', one labour need row
    // per need with hours and per need without.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Ate_Item"), "21");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Ate_PiedHa"), "5");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Ate_BesTrav"), "6");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Ate_CatPhase"), "2");
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdList) FROM Ate_ImmoProd"), "6,6,7,7");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Alea_Item WHERE IdAleas = 5"), "2");
    // The variables' set is not carried.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Alea_Categ"), "5");
}

// Elements made after an import take numbers no imported one holds.
TEST_F(ActivityRoundTrip, ImportedNumbersLeaveRoomForNewElements) {
    ASSERT_TRUE(exportDatabase(data, path, "Essai", options).written);
    ASSERT_TRUE(importDatabase(back, path, options).imported);
    const CL_Atelier* wheat = back.V_Culture[0];
    ASSERT_NE(wheat, nullptr);
    EXPECT_EQ(wheat->V_Produit.NoX, 2);
    EXPECT_EQ(wheat->V_EEF.NoX, 3);
    EXPECT_EQ(back.V_Culture.NoX, 2);
    EXPECT_EQ(back.V_TendQProd[0]->Lines->NoX, 2);
    EXPECT_EQ(back.V_Espece.NoX, 2);
}

}  // namespace activity_round_trip_test
}  // namespace tarvel::access::testing
