#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>

#include "access/access_run.h"
#include "access_test_support.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::access {
namespace {

using testing::createTables;
using testing::readFile;
using testing::scalar;
using testing::TempFolder;
using testing::twoTableSchema;

struct AccessRunTest : ::testing::Test {
    TempFolder folder;
    DbConnection db;
    DataSet data;
    void SetUp() override {
        ASSERT_TRUE(db.open(folder.file("r.sqlite"), DbConnection::Mode::Create));
        ASSERT_TRUE(createTables(db, twoTableSchema())) << db.error();
    }
};

TEST(AccessStepLog, EachEntryIsATimeLineThenTheTextAppended) {
    TempFolder folder;
    StepLog log(folder.file("ExportMdb.rap"));
    {
        std::ofstream old(log.path());
        old << "an older run\n";
    }
    log.clear();
    log.step("Debut");
    log.step("Fin");
    const std::regex shape("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\nDebut\n[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\nFin\n");
    EXPECT_TRUE(std::regex_match(readFile(log.path()), shape)) << readFile(log.path());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Debut", "Fin"}));
}

TEST(AccessStepLog, ALogThatCannotBeWrittenKeepsTheRunGoing) {
    StepLog log("/nonexistent-folder/ImportMdb.rap");
    log.clear();
    log.step("Debut");
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(AccessRunTest, RowsGoInWithTextsAsUtf8AndColumnsNamedInAnyCase) {
    StepLog log;
    ExportRun run(data, db, log);
    RowWriter parents(run, "Parent");
    EXPECT_TRUE(parents.setInt("IDPARENT", 1).setText("nom", "Pr\xE9 \x80").setReal("Prix", 2.5)
                    .setBool("Actif", true).post());
    // Values do not carry over to the next row: Nom is NULL here.
    EXPECT_TRUE(parents.setInt("IdParent", 2).post());
    RowWriter children(run, "Enfant");
    EXPECT_TRUE(children.setInt("IdParent", 1).setInt("IdEnfant", 1).setInt("ANN\xE9" "E", 2020).post());

    EXPECT_EQ(scalar(db, "SELECT Nom || '|' || Prix || '|' || Actif FROM Parent WHERE IdParent = 1"),
              "Pr\xC3\xA9 \xE2\x82\xAC|2.5|1");
    EXPECT_EQ(scalar(db, "SELECT typeof(Nom) FROM Parent WHERE IdParent = 2"), "null");
    EXPECT_EQ(scalar(db, "SELECT \"Ann\xC3\xA9" "e\" FROM Enfant"), "2020");
    EXPECT_EQ(run.refusedRows, 0);
    EXPECT_TRUE(run.faults.empty());
}

TEST_F(AccessRunTest, ARefusedRowIsLoggedWithItsKeyAndCountedWhileLaterRowsGoIn) {
    StepLog log;
    ExportRun run(data, db, log);
    RowWriter parents(run, "Parent");
    ASSERT_TRUE(parents.setInt("IdParent", 1).post());
    EXPECT_FALSE(parents.setInt("IdParent", 1).setText("Nom", "twice").post());  // same key
    RowWriter children(run, "Enfant");
    EXPECT_FALSE(children.setInt("IdParent", 9).setInt("IdEnfant", 3).post());  // no parent 9
    EXPECT_TRUE(children.setInt("IdParent", 1).setInt("IdEnfant", 4).post());

    EXPECT_EQ(run.refusedRows, 2);
    EXPECT_TRUE(run.faults.empty());
    ASSERT_EQ(log.texts().size(), 2u);
    EXPECT_NE(log.texts()[0].find("Parent (IdParent=1)"), std::string::npos) << log.texts()[0];
    EXPECT_NE(log.texts()[1].find("Enfant (IdParent=9, IdEnfant=3)"), std::string::npos)
        << log.texts()[1];
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdEnfant) FROM Enfant"), "4");
    EXPECT_EQ(scalar(db, "SELECT Nom IS NULL FROM Parent"), "1");
}

// Names made for one call each share the same few bytes of the stack while naming
// different columns: each value still goes to, and comes from, its own column, on
// the first row and on the later ones.
TEST_F(AccessRunTest, ColumnsNamedByStringsMadeForOneCallEachKeepTheirOwnPlaces) {
    StepLog log;
    ExportRun out(data, db, log);
    RowWriter parents(out, "Parent");
    for (int id = 1; id <= 3; ++id) {
        parents.setInt(std::string("IdParent"), id);
        parents.setReal(std::string("Prix"), id * 1.5);
        parents.setInt(std::string("Actif"), id % 2);
        ASSERT_TRUE(parents.post());
    }
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdParent || ':' || Prix || ':' || Actif, ' ') FROM Parent"),
              "1:1.5:1 2:3.0:0 3:4.5:1");
    ImportRun in(data, db, log);
    for (int pass = 0; pass < 2; ++pass) {  // the second reader takes the first one's query
        RowReader rows(in, "SELECT * FROM Parent ORDER BY IdParent");
        for (int id = 1; id <= 3; ++id) {
            ASSERT_TRUE(rows.next());
            EXPECT_EQ(rows.getReal(std::string("Prix")), id * 1.5);
            EXPECT_EQ(rows.getInt(std::string("Actif")), id % 2);
            EXPECT_EQ(rows.getInt(std::string("IdParent")), id);
        }
    }
    EXPECT_FALSE(in.failed()) << in.failure;
}

// Rows held back go in by groups, in the order posted: a group holding a refused
// row goes again row by row, so that the refusal is logged and counted as for a
// row alone while the others go in; another writer's row goes in after the rows
// posted before it (here a child whose parent is still held back).
TEST_F(AccessRunTest, DeferredRowsGoInInOrderAndARefusalIsLoggedAsForARowAlone) {
    StepLog log;
    ExportRun run(data, db, log);
    RowWriter parents(run, "Parent");
    parents.deferRows();
    std::string order;
    for (int n = 1; n <= 60; ++n) {  // 16 alone, a group of 32 (rows 17 to 48), 12 held back
        const int id = n == 20 ? 19 : n;  // the 20th row repeats the 19th key
        EXPECT_TRUE(parents.setInt("IdParent", id).setText("Nom", "p" + std::to_string(n)).post());
        if (n != 20) order += (order.empty() ? "" : ",") + std::to_string(id);
    }
    {
        RowWriter children(run, "Enfant");
        EXPECT_TRUE(children.setInt("IdParent", 60).setInt("IdEnfant", 1).post());
    }
    EXPECT_TRUE(parents.setInt("IdParent", 61).post());
    order += ",61";
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Parent"), "59");  // 61 still held back
    parents.flush();
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Parent"), "60");

    EXPECT_EQ(run.refusedRows, 1);
    EXPECT_TRUE(run.faults.empty());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("Parent (IdParent=19)"), std::string::npos) << log.texts()[0];
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdParent) FROM (SELECT IdParent FROM Parent ORDER BY rowid)"), order);
    EXPECT_EQ(scalar(db, "SELECT Nom FROM Parent WHERE IdParent = 19"), "p19");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Enfant"), "1");
}

// A table's first 16 rows go in one by one even when groups are asked for: a small
// table does not pay for the group statement, and post() answers for the row itself.
TEST_F(AccessRunTest, TheFirstSixteenDeferredRowsGoInAlone) {
    StepLog log;
    ExportRun run(data, db, log);
    RowWriter parents(run, "Parent");
    parents.deferRows();
    for (int id = 1; id <= 15; ++id) {
        EXPECT_TRUE(parents.setInt("IdParent", id).post());
        EXPECT_EQ(scalar(db, "SELECT count(*) FROM Parent"), std::to_string(id));
    }
    EXPECT_FALSE(parents.setInt("IdParent", 15).post());  // refused at once
    EXPECT_EQ(run.refusedRows, 1);
    for (int id = 16; id <= 17; ++id) EXPECT_TRUE(parents.setInt("IdParent", id).post());
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Parent"), "15");  // 16 and 17 held back
    parents.flush();
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Parent"), "17");
}

// The keys the writers keep answer whether every link holds without the engine
// searching the tables: never yes where the engine would find a broken link, and
// no (the engine must look) where the keys cannot tell.
TEST(AccessLinkTally, TheKeptKeysSayEveryLinkHoldsOnlyWhenTheEngineFindsNoneBroken) {
    struct Case {
        const char* name;
        bool keep;  // keepLinks called
        std::function<void(ExportRun&)> write;
        bool holds;
    };
    auto parents = [](ExportRun& run, std::initializer_list<int> ids) {
        RowWriter w(run, "Parent");
        for (int id : ids) w.setInt("IdParent", id).post();
    };
    auto children = [](ExportRun& run, const std::vector<int>& parentIds, bool grouped = false) {
        RowWriter w(run, "Enfant");
        if (grouped) w.deferRows();
        int n = 0;
        for (int id : parentIds) w.setInt("IdParent", id).setInt("IdEnfant", ++n).post();
    };
    // Eighty rows: the first sixteen go in alone, then two groups of thirty-two.
    std::vector<int> eighty(80);
    for (int i = 0; i < 80; ++i) eighty[static_cast<std::size_t>(i)] = 1 + i % 2;
    std::vector<int> eightyOneBroken = eighty;
    eightyOneBroken[20] = 9;  // in the first group
    const Case cases[] = {
        {"every child has its parent", true, [&](ExportRun& r) { parents(r, {1, 2}); children(r, {1, 2, 2}); }, true},
        {"a child without its parent", true, [&](ExportRun& r) { parents(r, {1, 2}); children(r, {1, 3}); }, false},
        {"the parent comes after the child", true, [&](ExportRun& r) { children(r, {4}); parents(r, {4}); }, true},
        {"an empty link is not checked", true,
         [&](ExportRun& r) { RowWriter(r, "Enfant").setNull("IdParent").setInt("IdEnfant", 1).post(); }, true},
        {"a parent refused as a repeat still leaves its key", true,
         [&](ExportRun& r) { parents(r, {1, 1}); children(r, {1}); }, true},
        {"a link given as a real is left to the engine", true,
         [&](ExportRun& r) { parents(r, {2}); RowWriter(r, "Enfant").setReal("IdParent", 2.0).setInt("IdEnfant", 1).post(); },
         false},
        {"groups of rows, one child without its parent", true,
         [&](ExportRun& r) {
             parents(r, {1, 2});
             children(r, eightyOneBroken, true);
         },
         false},
        {"groups of rows, every child with its parent", true,
         [&](ExportRun& r) {
             parents(r, {1, 2});
             children(r, eighty, true);
         },
         true},
        {"no keys kept", false, [&](ExportRun& r) { parents(r, {1}); children(r, {1}); }, false},
    };
    TempFolder folder;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbConnection db;
        ASSERT_TRUE(db.open(folder.file("links" + std::to_string(++n) + ".sqlite"), DbConnection::Mode::Create));
        ASSERT_TRUE(createTables(db, twoTableSchema())) << db.error();
        ASSERT_TRUE(db.exec("PRAGMA foreign_keys = OFF"));  // as the export fills its tables
        DataSet data;
        StepLog log;
        ExportRun run(data, db, log);
        if (c.keep) run.keepLinks(twoTableSchema());
        c.write(run);
        EXPECT_EQ(run.allLinksHold(), c.holds);
        if (run.allLinksHold()) {
            EXPECT_EQ(scalar(db, "SELECT count(*) FROM pragma_foreign_key_check"), "0");
        }
    }
}

// Readers find a farm by number for each row: the first farm of a number, as a
// search of the vector would, and never one the reader of farms replaced.
TEST_F(AccessRunTest, AFarmIsFoundByNumberAmongTheFarmsReadSoFar) {
    StepLog log;
    ImportRun run(data, db, log);
    auto farm = [&](int no) {
        auto f = std::make_unique<CL_Agriculteur>();
        f->No = no;
        CL_Agriculteur* raw = f.get();
        data.V_Agriculteur.ins(f.release());
        return raw;
    };
    CL_Agriculteur* first = farm(1);
    farm(1);  // a second farm numbered 1
    EXPECT_EQ(run.farmIndex().find(1), first);
    EXPECT_EQ(run.farmIndex().find(2), nullptr);
    CL_Agriculteur* two = farm(2);
    EXPECT_EQ(run.farmIndex().find(2), two);  // added since the last look-up

    data.V_Agriculteur.purge();
    run.farmsReplaced();
    CL_Agriculteur* again = farm(1);
    farm(7);
    farm(8);  // as many farms as before
    EXPECT_EQ(run.farmIndex().find(1), again);
    EXPECT_EQ(run.farmIndex().find(2), nullptr);
}

// A writer of many rows finds its columns' places once: a value set by place goes
// where the name would take it, and a place the table lacks is the same fault.
TEST_F(AccessRunTest, ValuesSetByPlaceGoWhereTheirNamesWouldTakeThem) {
    StepLog log;
    ExportRun run(data, db, log);
    RowWriter parents(run, "Parent");
    const int id = parents.place("IDPARENT"), prix = parents.place("Prix"), colour = parents.place("Colour");
    EXPECT_EQ(colour, -1);
    ASSERT_EQ(run.faults.size(), 1u);
    EXPECT_NE(run.faults[0].find("Colour"), std::string::npos);
    EXPECT_TRUE(parents.setIntAt(id, 1).setRealAt(prix, 2.5).post());
    EXPECT_FALSE(parents.setIntAt(id, 2).setRealAt(colour, 7).post());  // left out, not written without it
    EXPECT_TRUE(parents.setIntAt(id, 3).setText("Nom", "c").post());    // by place and by name together
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdParent || ':' || ifnull(Prix, '-') || ':' || ifnull(Nom, '-'), ' ') "
                         "FROM Parent"),
              "1:2.5:- 3:-:c");
}

TEST_F(AccessRunTest, AColumnOrTableTheDatabaseLacksIsAFault) {
    StepLog log;
    ExportRun run(data, db, log);
    RowWriter parents(run, "Parent");
    EXPECT_FALSE(parents.setInt("IdParent", 1).setInt("Colour", 3).post());
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Parent"), "0");  // not written without the value
    ASSERT_EQ(run.faults.size(), 1u);
    EXPECT_NE(run.faults[0].find("Colour"), std::string::npos);
    EXPECT_TRUE(parents.setInt("IdParent", 2).post());  // the next row is whole again

    RowWriter missing(run, "Nowhere");
    EXPECT_FALSE(missing.setInt("A", 1).post());
    EXPECT_EQ(run.faults.size(), 2u);
    EXPECT_EQ(run.refusedRows, 0);
}

TEST_F(AccessRunTest, ReadersAcceptNumbersOfEveryStorageClassAndRefuseOthers) {
    ASSERT_TRUE(db.exec("INSERT INTO Parent (IdParent, Nom, Prix, Actif) VALUES "
                        "(1, 'a', 12, 1), (2, 'b', '3.25', 'Vrai'), (3, 'c', 4.0, 0), "
                        "(4, 'd', NULL, NULL), (5, 'e', ' 7 ', 'False')"));
    StepLog log;
    ImportRun run(data, db, log);
    RowReader rows(run, "SELECT IdParent, Prix, Actif FROM Parent ORDER BY IdParent");
    ASSERT_TRUE(rows.ok());
    struct Expected { long long id; double prix; bool actif; long long prixWhole; };
    const Expected table[] = {{1, 12, true, 12}, {2, 3.25, true, -1}, {3, 4, false, 4},
                              {4, -2, false, -2}, {5, 7, false, 7}};
    for (const auto& e : table) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.getInt("IdParent"), e.id);
        EXPECT_DOUBLE_EQ(rows.getReal("prix", -2), e.prix) << e.id;
        EXPECT_EQ(rows.getBool("ACTIF"), e.actif) << e.id;
        if (e.prixWhole != -1) {
            EXPECT_EQ(rows.getInt("Prix", -2), e.prixWhole) << e.id;
        }
        EXPECT_EQ(rows.isNull("Prix"), e.id == 4);
    }
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(run.failed()) << run.failure;
}

TEST_F(AccessRunTest, AValueThatIsNoNumberFailsTheRunNamingTableColumnAndValue) {
    const struct {
        const char* stored;
        bool asInt;
    } cases[] = {{"'douze'", false}, {"'12.5'", true}, {"x'00'", false}, {"'1e999'", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(db.exec("DELETE FROM Parent"));
        ASSERT_TRUE(db.exec(std::string("INSERT INTO Parent (IdParent, Prix) VALUES (1, ") + c.stored + ")"));
        StepLog log;
        ImportRun run(data, db, log);
        RowReader rows(run, "SELECT * FROM Parent");
        ASSERT_TRUE(rows.next());
        if (c.asInt)
            rows.getInt("Prix");
        else
            rows.getReal("Prix");
        ASSERT_TRUE(run.failed()) << c.stored;
        EXPECT_NE(run.failure.find("Parent"), std::string::npos) << run.failure;
        EXPECT_NE(run.failure.find("Prix"), std::string::npos) << run.failure;
        EXPECT_FALSE(rows.next());  // a failed run reads no further
    }
}

TEST_F(AccessRunTest, TextsComeBackInTheModelsCodePageOrFailTheRun) {
    ASSERT_TRUE(db.exec("INSERT INTO Parent (IdParent, Nom, Notes) VALUES "
                        "(1, 'Pr\xC3\xA9 \xE2\x82\xAC', NULL), (2, 'check \xE2\x9C\x93', '')"));
    StepLog log;
    ImportRun run(data, db, log);
    RowReader rows(run, "SELECT Nom, Notes FROM Parent ORDER BY IdParent");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.getText("Nom"), "Pr\xE9 \x80");
    EXPECT_EQ(rows.getText("Notes"), "");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.getText("Nom"), "");
    EXPECT_TRUE(run.failed());
    EXPECT_NE(run.failure.find("Nom"), std::string::npos) << run.failure;
}

TEST_F(AccessRunTest, AnAbsentTableReadsNothingWithOneLogLineAndAnAbsentColumnFails) {
    StepLog log;
    ImportRun run(data, db, log);
    EXPECT_TRUE(run.hasTable("Parent"));
    EXPECT_FALSE(run.hasTable("Agri_Occc"));
    RowReader absent(run, "SELECT * FROM Agri_Occc ORDER BY rowid");
    EXPECT_FALSE(absent.ok());
    EXPECT_FALSE(absent.next());
    EXPECT_FALSE(run.failed());
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("Agri_Occc"), std::string::npos);

    ASSERT_TRUE(db.exec("INSERT INTO Parent (IdParent) VALUES (1)"));
    RowReader rows(run, "SELECT IdParent FROM Parent WHERE IdParent = ?1");
    rows.bindInt(1, 1);
    ASSERT_TRUE(rows.next());
    rows.getReal("Prix");
    EXPECT_TRUE(run.failed());
    EXPECT_NE(run.failure.find("Prix"), std::string::npos);
}

TEST_F(AccessRunTest, AValueNoRowHoldsIsKnownAbsentAndAnUnreadableTableMayHoldAny) {
    ASSERT_TRUE(db.exec("INSERT INTO Parent (IdParent) VALUES (1), (3)"));
    StepLog log;
    ImportRun run(data, db, log);
    EXPECT_TRUE(run.mayHoldValue("Parent", "IdParent", 1));
    EXPECT_TRUE(run.mayHoldValue("Parent", "IdParent", 3));
    EXPECT_FALSE(run.mayHoldValue("Parent", "IdParent", 2));
    // The values are gathered once: a row added after the first question is not seen.
    ASSERT_TRUE(db.exec("INSERT INTO Parent (IdParent) VALUES (2)"));
    EXPECT_FALSE(run.mayHoldValue("Parent", "IdParent", 2));
    EXPECT_TRUE(run.mayHoldValue("Agri_Occc", "NoAgri", 7));
    EXPECT_TRUE(run.mayHoldValue("Parent", "Absent", 7));
    EXPECT_FALSE(run.failed());
}

}  // namespace
}  // namespace tarvel::access
