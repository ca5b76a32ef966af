#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/temp_folder.h"
#include "access/access_exchange.h"
#include "access/db_connection.h"
#include "access_fixture.h"
#include "datafile/CL_ES.h"
#include "model/CL_Agriculteur.h"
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

// A database whose farms' variant parents loop (a farm its own parent, two farms
// each other's) or with a key column left empty is refused, naming the table and
// the key, and the data set keeps what it held.
TEST(WholeRoundTrip, ALoopOfParentsOrAnEmptyKeyIsRefusedAndTheDataStay) {
    TempFolder folder;
    access::ExchangeOptions options;
    options.logFolder = folder.path().string();
    DataSet source;
    attachDataFileObject(source);
    fixture::makeRichFixture(source);
    const std::string good = (folder.path() / "good.sqlite").string();
    ASSERT_TRUE(access::exportDatabase(source, good, "Riche", options).written);
    struct Case {
        const char* name;
        std::vector<std::string> sql;  // run on a copy of the good database, keys off
        std::vector<std::string> said;
    };
    const char* firstPlain = "(SELECT min(IdAgri) FROM Agri WHERE OrVar IS NULL AND OrSerie IS NULL)";
    const char* secondPlain =
        "(SELECT min(IdAgri) FROM Agri WHERE OrVar IS NULL AND OrSerie IS NULL AND IdAgri > "
        "(SELECT min(IdAgri) FROM Agri WHERE OrVar IS NULL AND OrSerie IS NULL))";
    const std::vector<Case> cases = {
        {"its own parent",
         {std::string("UPDATE Agri SET OrVar = IdAgri, NoVariante = 2 WHERE IdAgri = ") + firstPlain},
         {"Agri", "IdAgri", "OrVar", "revient sur elle-m\xEAme"}},
        {"each other's parent",
         {std::string("CREATE TEMP TABLE two AS SELECT ") + firstPlain + " AS a, " + secondPlain + " AS b",
          "UPDATE Agri SET OrVar = (SELECT b FROM two) WHERE IdAgri = (SELECT a FROM two)",
          "UPDATE Agri SET OrVar = (SELECT a FROM two) WHERE IdAgri = (SELECT b FROM two)"},
         {"Agri", "IdAgri", "OrVar", " -> "}},
        {"an empty key column",
         {"PRAGMA writable_schema = ON",
          "UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') WHERE name = 'Agri_Assol'"},
         {"Agri_Assol", "NoItem"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder.path() / (std::string(c.name) + ".sqlite")).string();
        std::filesystem::copy_file(good, path, std::filesystem::copy_options::overwrite_existing);
        {
            access::DbConnection db;
            ASSERT_TRUE(db.open(path, access::DbConnection::Mode::Create));
            ASSERT_TRUE(db.exec("PRAGMA foreign_keys = OFF"));
            for (const std::string& sql : c.sql) ASSERT_TRUE(db.exec(sql)) << sql << ": " << db.error();
        }
        if (std::string(c.name) == "an empty key column") {
            // With the schema read again, the key column takes an empty value.
            access::DbConnection db;
            ASSERT_TRUE(db.open(path, access::DbConnection::Mode::Create));
            ASSERT_TRUE(db.exec("UPDATE Agri_Assol SET NoItem = NULL WHERE rowid = (SELECT min(rowid) FROM Agri_Assol)"))
                << db.error();
        }
        DataSet target;
        attachDataFileObject(target);
        fixture::makeRichFixture(target);
        const std::string before = dumpAll(target);
        const auto generation = target.Generation;
        const access::ImportOutcome in = access::importDatabase(target, path, options);
        EXPECT_FALSE(in.imported);
        for (const std::string& said : c.said) EXPECT_NE(in.message.find(said), std::string::npos) << in.message;
        EXPECT_EQ(target.Generation, generation);
        EXPECT_EQ(dumpAll(target), before);
    }
}

}  // namespace
