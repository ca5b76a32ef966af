/*
 * Exercises the export and import drivers with a small catalogue of its own instead of the real
 * groups, so each outcome can be traced to a few rows. The catalogue's writers and readers are
 * tied to the drivers' steps by id; a step that nobody provides is still logged, with a question
 * mark. Export tests look at the database, the log and the folder, and check that a failed run
 * leaves the older file alone. Import tests export a good database first, often damage it, and
 * then check that a refused import leaves the target data set holding the very same objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fstream>
#include <sstream>

#include "access/access_exchange.h"
#include "access_test_support.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access {
namespace {

using testing::readFile;
using testing::scalar;
using testing::TempFolder;
using testing::twoTableSchema;
using testing::writeFile;

// Unit systems travel through the parent table; the writer of the second step
// adds children, one of them naming no parent.
ExchangeCatalogue smallCatalogue() {
    ExchangeCatalogue c;
    c.tables = twoTableSchema();
    // No writer below fills this table: the export driver does so itself, under the log text
    // EcrireProjet, from the name passed to exportDatabase. With the counter starting at 1 and the
    // name Demo, the row reads 1Demo.
    c.tables.push_back({"Projet",
                        {{"NoProjet", SqlType::Counter}, {"NomFichier", SqlType::String},
                         {"Auteur", SqlType::String}, {"Pays", SqlType::String}},
                        {},
                        {}});
    c.widenAleaItem = false;
    // The id must be one of exportSteps(), which decides when the writer runs; the order of these
    // push_back calls does not. Parents are written at EcrireSystemeUnite, before the children at
    // EcrireTva.
    c.writers.push_back({"EcrireSystemeUnite", [](ExportRun& run) {
                             RowWriter w(run, "Parent");
                             for (const CL_SystemeUnite* u : run.data.V_SystemeUnite)
                                 w.setInt("IdParent", u->No).setText("Nom", u->UUt).setReal("Prix", u->Ratio21).post();
                         }});
    c.writers.push_back({"EcrireTva", [](ExportRun& run) {
                             RowWriter w(run, "Enfant");
                             // The fixture has units 1 and 4, so parent 99 does not exist. Its row
                             // stands between two good ones to show that a refusal does not stop
                             // the rows after it.
                             for (auto [parent, child] : {std::pair{1, 1}, std::pair{99, 99}, std::pair{1, 2}})
                                 w.setInt("IdParent", parent).setInt("IdEnfant", child).post();
                         }});
    c.readers.push_back({"LireSystemeUnite", [](ImportRun& run) {
                             // The reader empties the vector itself before filling it, which is
                             // why a vector that no reader handles keeps its contents through an
                             // import.
                             run.data.V_SystemeUnite.purge();
                             RowReader r(run, "SELECT * FROM Parent ORDER BY rowid");
                             while (r.next()) {
                                 auto* u = new CL_SystemeUnite(r.getText("Nom"), "", "", r.getFloat("Prix"), 1);
                                 u->No = static_cast<int>(r.getInt("IdParent"));
                                 run.data.V_SystemeUnite.ins(u);
                             }
                         }});
    return c;
}

struct AccessDriverTest : ::testing::Test {
    TempFolder folder;
    ExchangeCatalogue catalogue = smallCatalogue();
    DataSet data;
    ExchangeOptions options;
    void SetUp() override {
        attachDataFileObject(data);
        options.logFolder = folder.path.string();
        // The gap between 1 and 4 lets a test tell the highest number plus one, 5, from the
        // element count, 2. The second name is in the model's code page, with E9 for the accented
        // letter, so it must be converted on the way to the database and back.
        for (int no : {1, 4}) {
            auto* u = new CL_SystemeUnite(no == 1 ? "kg" : "t\xE9t\xE9", "", "", 2.5f * no, 1);
            u->No = no;
            data.V_SystemeUnite.ins(u);
        }
    }
    // The log holds two lines for each entry, the time and then the text. Only the texts are kept,
    // since the times change from run to run; a last time without its text is dropped.
    std::vector<std::string> exportLog() const {
        std::vector<std::string> texts;
        std::istringstream in(readFile(folder.file("ExportMdb.rap")));
        std::string time, text;
        while (std::getline(in, time) && std::getline(in, text)) texts.push_back(text);
        return texts;
    }
};

TEST_F(AccessDriverTest, ExportWritesTheTablesLogsEveryStepAndCountsRefusedRows) {
    const std::string path = folder.file("base.sqlite");
    const auto out = exportDatabase(catalogue, data, path, "Demo", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_EQ(out.refusedRows, 1);

    DbConnection db;
    ASSERT_TRUE(db.open(path, DbConnection::Mode::ReadOnly));
    // The database holds UTF-8, so each E9 byte of the model's text has become C3 A9.
    EXPECT_EQ(scalar(db, "SELECT group_concat(Nom, '|') FROM Parent"), "kg|t\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdEnfant) FROM Enfant"), "1,2");  // the row after the refused one went in
    EXPECT_EQ(scalar(db, "SELECT NoProjet || NomFichier FROM Projet"), "1Demo");

    const auto log = exportLog();
    // Must stop the test on a short log: the indexes below count back from size(), which is
    // unsigned and would wrap round.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "Creation cles primaires");
    EXPECT_EQ(log[1], "Creation cles etrangeres");
    EXPECT_EQ(log[2], "Debut Insertion");
    EXPECT_EQ(log[3], "EcrireDefinitions ?");  // no group gives it here
    EXPECT_EQ(log[log.size() - 2], "EcrireProjet");
    EXPECT_EQ(log.back(), "Fin");
    // 148 steps, then the refused row's line: links are checked once the tables are filled.
    EXPECT_EQ(log.size(), 3u + 148u + 1u + 2u);
    // The literal is split after E9 because the next letter, e, is a hexadecimal digit and would
    // be taken into the escape.
    EXPECT_EQ(log[log.size() - 3], "Ligne refus\xE9" "e dans Enfant (IdParent=99, IdEnfant=99) : FOREIGN KEY constraint failed");
}

// A row left without its parent is refused, and so is a row whose parent was
// refused: the database ends with no broken link, each refusal logged and counted.
TEST_F(AccessDriverTest, RowsLeftWithoutAParentAreRefusedDownTheChain) {
    // A holds only 1, so row 2 of B has no parent. Row 2 of C does name a row that B's writer
    // posted, and loses it when that row is refused, so one pass over the links would not be
    // enough. Two refusals in all, one in B and one in C. This catalogue has no Projet table, and
    // the export is written all the same.
    ExchangeCatalogue c;
    c.widenAleaItem = false;
    c.tables = {{"A", {{"IdA", SqlType::Integer}}, {"IdA"}, {}},
                {"B", {{"IdA", SqlType::Integer}, {"IdB", SqlType::Integer}}, {"IdA", "IdB"}, {{{"IdA"}, "A", {"IdA"}}}},
                {"C",
                 {{"IdA", SqlType::Integer}, {"IdB", SqlType::Integer}, {"IdC", SqlType::Integer}},
                 {"IdA", "IdB", "IdC"},
                 {{{"IdA", "IdB"}, "B", {"IdA", "IdB"}}}}};
    c.writers.push_back({"EcrireSystemeUnite", [](ExportRun& run) { RowWriter(run, "A").setInt("IdA", 1).post(); }});
    c.writers.push_back({"EcrireTva", [](ExportRun& run) {
                             RowWriter w(run, "B");
                             for (int a : {1, 2}) w.setInt("IdA", a).setInt("IdB", a).post();
                         }});
    // EcrireIndicateur is the last of the export steps, so C is filled after A and B.
    c.writers.push_back({"EcrireIndicateur", [](ExportRun& run) {
                             RowWriter w(run, "C");
                             for (int a : {1, 2}) w.setInt("IdA", a).setInt("IdB", a).setInt("IdC", 7).post();
                         }});
    const std::string path = folder.file("chain.sqlite");
    const auto out = exportDatabase(c, data, path, "Demo", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_EQ(out.refusedRows, 2);
    DbConnection db;
    ASSERT_TRUE(db.open(path, DbConnection::Mode::ReadOnly));
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdA) FROM B"), "1");
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdA) FROM C"), "1");
    // This SQLite table function gives one row for each broken link, so 0 means that none is left.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM pragma_foreign_key_check"), "0");
    const auto log = exportLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& t) { return t.find("FOREIGN KEY constraint failed") != std::string::npos; }),
              2);
}

// Steps are checked at a few positions as well as counted: a step inserted, removed or moved
// before one of them shifts its index and fails the test. A step's id and its log text may differ,
// as at import step 72, where the id says which reader is meant and the log has only the first
// word.
TEST_F(AccessDriverTest, ExportStepsAreTheFillOrder) {
    const auto& steps = exportSteps();
    ASSERT_EQ(steps.size(), 148u);
    EXPECT_EQ(steps[36].id, "EcrireDef_EtatSortieV_SerieComp");
    EXPECT_EQ(steps[36].advance, 2);
    EXPECT_EQ(steps[49].logText, "Alea_ItemV_TendPrixProd");
    EXPECT_EQ(steps[93].id, "AdresseChFVol");
    EXPECT_EQ(steps[93].logText, "");
    EXPECT_EQ(steps[119].id, "EcrireAgriXXXGlobalIMMO");
    EXPECT_EQ(steps.back().id, "EcrireIndicateur");
    const auto& reading = importSteps();
    ASSERT_EQ(reading.size(), 93u);
    EXPECT_EQ(reading[30].id, "V_CatTypeZone");
    EXPECT_EQ(reading[72].id, "LireR_AgriXXXGlobal R_Agri_ImmoGlobal");
    EXPECT_EQ(reading[72].logText, "LireR_AgriXXXGlobal");
    EXPECT_EQ(reading.back().id, "LireR_DefConversion");
}

TEST_F(AccessDriverTest, AFailedOrCancelledExportLeavesTheOlderFileWholeAndNoTemporary) {
    const std::string path = folder.file("base.sqlite");
    // The older content need not be a database: it is compared as bytes, to show that a failed
    // export never touched the target.
    writeFile(path, "older");
    struct Case {
        const char* name;
        // Spoils the catalogue or the options of one case; both are made afresh for each, so cases
        // do not add up.
        std::function<void(ExchangeCatalogue&, ExchangeOptions&)> arrange;
        bool cancelled;
    };
    const Case cases[] = {
        {"a column the table lacks",
         [](ExchangeCatalogue& c, ExchangeOptions&) {
             c.writers.push_back({"EcrireDefinitions", [](ExportRun& run) {
                                      // A column missing from the table fails the whole export,
                                      // unlike a row refused by its key, which is only counted.
                                      RowWriter(run, "Parent").setInt("IdParent", 1).setInt("Colour", 2).post();
                                  }});
         },
         false},
        {"a writer that throws",
         [](ExchangeCatalogue& c, ExchangeOptions&) {
             // The exception must come back as an outcome with a message and not leave
             // exportDatabase.
             c.writers.push_back({"EcrireAleas", [](ExportRun&) { throw std::runtime_error("boom"); }});
         },
         false},
        {"a schema the engine refuses",
         [](ExchangeCatalogue& c, ExchangeOptions&) { c.tables.push_back(c.tables.front()); }, false},
        {"a cancel",
         [](ExchangeCatalogue&, ExchangeOptions& o) {
             // The count is shared because copying a std::function copies its captures: copies of
             // the options still advance the same counter. The first ten calls answer no and the
             // eleventh yes, so the cancel falls after the export has started.
             auto calls = std::make_shared<int>(0);
             o.progress.cancelled = [calls] { return ++*calls > 10; };
         },
         true},
    };
    for (const auto& c : cases) {
        ExchangeCatalogue catalogue = smallCatalogue();
        ExchangeOptions opts = options;
        c.arrange(catalogue, opts);
        const auto out = exportDatabase(catalogue, data, path, "Demo", opts);
        EXPECT_FALSE(out.written) << c.name;
        EXPECT_EQ(out.cancelled, c.cancelled) << c.name;
        EXPECT_FALSE(out.message.empty()) << c.name;
        EXPECT_EQ(readFile(path), "older") << c.name;
        int files = 0;
        // The .rap log is expected to stay, so it is not counted. The one file left must be the
        // older target; a temporary database would make two.
        for (const auto& e : std::filesystem::directory_iterator(folder.path))
            files += e.path().extension() != ".rap" ? 1 : 0;
        EXPECT_EQ(files, 1) << c.name << ": a temporary file was left";
        // Fin is logged last by an export that succeeds, so a log ending otherwise tells a stopped
        // run from a finished one.
        EXPECT_NE(exportLog().back(), "Fin") << c.name;
    }
}

TEST_F(AccessDriverTest, AnUnwritableTargetIsRefusedWithAMessage) {
    // The folder named missing does not exist, so no file can be made there, and the message must
    // name the path.
    const auto out = exportDatabase(catalogue, data, folder.file("missing/base.sqlite"), "Demo", options);
    EXPECT_FALSE(out.written);
    EXPECT_NE(out.message.find("missing"), std::string::npos) << out.message;
}

TEST_F(AccessDriverTest, ImportReplacesTheVectorsReadKeepsTheOthersAndRaisesNextNumbers) {
    const std::string path = folder.file("base.sqlite");
    ASSERT_TRUE(exportDatabase(catalogue, data, path, "Demo", options).written);

    DataSet target;
    attachDataFileObject(target);
    auto* old = new CL_SystemeUnite("old", "", "", 1, 1);
    old->No = 0;
    target.V_SystemeUnite.ins(old);
    // The currency points into the vector that the import replaces. It must be cleared with it, or
    // it would be left pointing at an element that is gone.
    target.SysMonnaie = old;
    auto* rate = new CL_Tva();
    // The catalogue has no reader for LireTva, so this rate must survive, and the step is logged
    // with a question mark.
    rate->No = 3;
    target.V_Tva.ins(rate);
    const auto generation = target.Generation;

    const auto out = importDatabase(catalogue, target, path, options);
    ASSERT_TRUE(out.imported) << out.message;
    // Two units and not three: those read replace the old one and are not added to it. The highest
    // number read is 4, so the next is 5.
    ASSERT_EQ(target.V_SystemeUnite.Nbelt, 2);
    EXPECT_EQ(target.V_SystemeUnite.Elements[1]->UUt, "t\xE9t\xE9");
    EXPECT_EQ(target.V_SystemeUnite.Elements[1]->No, 4);
    EXPECT_EQ(target.V_SystemeUnite.NoX, 5);
    EXPECT_EQ(target.SysMonnaie, nullptr);  // the old currency went with its vector
    EXPECT_EQ(target.V_Tva.Nbelt, 1);       // no step read the rates
    EXPECT_GT(target.Generation, generation);

    const std::string log = readFile(folder.file("ImportMdb.rap"));
    // The line breaks on both sides make each search match a whole line. Even Debut has one before
    // it, as its time comes first.
    for (const char* text : {"\nDebut\n", "\nLireSystemeUnite\n", "\nLireTva ?\n", "\nV_CatTypeZone\n",
                             "\nFin Lecure\n", "\nVerifNumeroAgri\n", "\nLesAdresses\n", "\nIniV_Elt\n"})
        EXPECT_NE(log.find(text), std::string::npos) << text;
    EXPECT_TRUE(log.ends_with("\nFin\n"));
    EXPECT_TRUE(std::filesystem::exists(folder.file("exportElt.txt")));
}

TEST_F(AccessDriverTest, ABadDatabaseIsRefusedBeforeAnythingChanges) {
    const std::string good = folder.file("good.sqlite");
    ASSERT_TRUE(exportDatabase(catalogue, data, good, "Demo", options).written);
    struct Case {
        const char* name;
        // Called only when its case runs, so a file is built just before the import that should
        // refuse it.
        std::function<std::string()> make;  // gives the path
        const char* said;
    };
    // The good database with Parent made again by sql.
    auto rebuilt = [&](const char* file, const char* sql) {
        // Each case needs its own file name, since copy_file fails on a target that exists. The
        // connection closes on return, before the import opens the file.
        const std::string path = folder.file(file);
        std::filesystem::copy_file(good, path);
        DbConnection db;
        db.open(path, DbConnection::Mode::Create);
        // With foreign keys on, dropping Parent would delete its rows first and fail on the Enfant
        // rows that name unit 1. Parent comes back empty, so those rows then dangle too, yet the
        // message must name the wrong column.
        db.exec("PRAGMA foreign_keys = OFF; DROP TABLE Parent");
        db.exec(sql);
        return path;
    };
    const Case cases[] = {
        {"a text file", [&] { writeFile(folder.file("t.sqlite"), "IdParent;Nom\n1;kg\n"); return folder.file("t.sqlite"); },
         "n'est pas une base"},
        {"an Access file",
         [&] {
             // The length is given because the text begins with a zero byte, where a plain literal
             // would end. Four bytes, the fifteen letters and spaces of the name and a closing
             // zero make 20.
             writeFile(folder.file("a.mdb"), std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(200, '\0'));
             return folder.file("a.mdb");
         },
         "Access"},
        {"a column of another type",
         [&] { return rebuilt("type.sqlite", "CREATE TABLE Parent (IdParent INT, Nom TEXT, Prix TEXT, Actif BIT, Notes TEXT)"); },
         "Prix"},
        {"a missing column",
         [&] { return rebuilt("col.sqlite", "CREATE TABLE Parent (IdParent INT, Nom TEXT, Prix DOUBLE, Actif BIT)"); },
         "Notes"},
        {"a dangling key",
         [&] {
             const std::string path = folder.file("key.sqlite");
             std::filesystem::copy_file(good, path);
             DbConnection db;
             db.open(path, DbConnection::Mode::Create);
             // Keys must be off for this row to go in, as no unit has number 42.
             db.exec("PRAGMA foreign_keys = OFF");
             db.exec("INSERT INTO Enfant (IdParent, IdEnfant) VALUES (42, 1)");
             return path;
         },
         "Enfant"},
        {"a missing file", [&] { return folder.file("none.sqlite"); }, "none.sqlite"},
    };
    for (const auto& c : cases) {
        DataSet target;
        attachDataFileObject(target);
        auto* kept = new CL_SystemeUnite("kept", "", "", 1, 1);
        target.V_SystemeUnite.ins(kept);
        const auto generation = target.Generation;
        const auto out = importDatabase(catalogue, target, c.make(), options);
        EXPECT_FALSE(out.imported) << c.name;
        EXPECT_NE(out.message.find(c.said), std::string::npos) << c.name << ": " << out.message;
        ASSERT_EQ(target.V_SystemeUnite.Nbelt, 1) << c.name;
        // Compares addresses: the very same object must still be there, not an equal one built
        // again.
        EXPECT_EQ(target.V_SystemeUnite.Elements[0], kept) << c.name;
        EXPECT_EQ(target.Generation, generation) << c.name;
    }
}

// Enfant's key index is swapped with that of a table of the same shape, which then
// goes: the file's structure is whole (quick_check passes) but that index no longer
// matches its table. An import whose statements never read through it takes the
// rows from the tables; a statement that would read through it is refused before it
// runs, and the import with it, as for a damaged file, the data as it was.
TEST_F(AccessDriverTest, AnIndexOutOfStepWithItsTableStopsTheImportBeforeAStatementReadsThroughIt) {
    const std::string path = folder.file("stale.sqlite");
    ASSERT_TRUE(exportDatabase(catalogue, data, path, "Demo", options).written);
    {
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
        // Twin must have Enfant's columns and key so that its index entries look well formed in
        // Enfant's place. The contents differ: Enfant holds children 1 and 2 of parent 1, Twin 5,
        // 6 and 7.
        ASSERT_TRUE(db.exec("CREATE TABLE Twin (IdParent INTEGER NOT NULL, IdEnfant INTEGER NOT NULL, "
                            "PRIMARY KEY (IdParent, IdEnfant)); INSERT INTO Twin VALUES (1, 5), (1, 6), (1, 7)"));
        // SQLite names the index it makes for a primary key this way. Both root pages are read
        // before either is changed, or the swap would lose one of them.
        const std::string enfant = scalar(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_Enfant_1'");
        const std::string twin = scalar(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_Twin_1'");
        ASSERT_FALSE(enfant.empty());
        ASSERT_FALSE(twin.empty());
        ASSERT_TRUE(db.exec("PRAGMA writable_schema = ON; "
                            "UPDATE sqlite_master SET rootpage = " + twin + " WHERE name = 'sqlite_autoindex_Enfant_1'; "
                            "UPDATE sqlite_master SET rootpage = " + enfant + " WHERE name = 'sqlite_autoindex_Twin_1'; "
                            "PRAGMA writable_schema = OFF"))
            << db.error();
    }
    {
        // A new connection is needed, since the previous one keeps the schema it had already
        // parsed. Here DROP TABLE follows the swapped roots and frees the pages of Enfant's former
        // index; with the old roots it would free those that Enfant now uses.
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
        ASSERT_TRUE(db.exec("DROP TABLE Twin")) << db.error();
    }
    {
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::ReadOnly));
        // These two checks prove the setup: quick_check does not compare an index with its table,
        // integrity_check does.
        ASSERT_EQ(scalar(db, "PRAGMA quick_check"), "ok");
        ASSERT_NE(scalar(db, "PRAGMA integrity_check"), "ok");
    }
    {
        // The catalogue's only reader so far takes Parent in rowid order and so never needs the
        // bad index.
        DataSet target;
        attachDataFileObject(target);
        const auto out = importDatabase(catalogue, target, path, options);
        EXPECT_TRUE(out.imported) << out.message;
        EXPECT_EQ(target.V_SystemeUnite.Nbelt, 2);
    }
    catalogue.readers.push_back({"LireTva", [](ImportRun& run) {
                                     // The condition on IdParent and the order by IdEnfant both
                                     // fit the key index, which holds all the columns asked for.
                                     // Read through it, the statement would give 5, 6 and 7
                                     // instead of 1 and 2.
                                     RowReader r(run, "SELECT IdEnfant FROM Enfant WHERE IdParent = 1 ORDER BY IdEnfant");
                                     while (r.next()) {
                                         auto* vat = new CL_Tva;
                                         vat->No = static_cast<int>(r.getInt("IdEnfant"));
                                         run.data.V_Tva.ins(vat);
                                     }
                                 }});
    DataSet target;
    attachDataFileObject(target);
    auto* kept = new CL_SystemeUnite("kept", "", "", 1, 1);
    target.V_SystemeUnite.ins(kept);
    const auto generation = target.Generation;
    const auto out = importDatabase(catalogue, target, path, options);
    EXPECT_FALSE(out.imported);
    EXPECT_NE(out.message.find("sqlite_autoindex_Enfant_1"), std::string::npos) << out.message;
    ASSERT_EQ(target.V_SystemeUnite.Nbelt, 1);
    // LireTva comes after LireSystemeUnite, whose reader purges and refills the units, so the old
    // object must be back in place once the import is refused.
    EXPECT_EQ(target.V_SystemeUnite.Elements[0], kept);
    EXPECT_EQ(target.V_Tva.Nbelt, 0);
    EXPECT_EQ(target.Generation, generation);
}

TEST_F(AccessDriverTest, AReaderFailureOrACancelLeavesTheDataAsItWas) {
    const std::string path = folder.file("base.sqlite");
    ASSERT_TRUE(exportDatabase(catalogue, data, path, "Demo", options).written);
    {
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
        // SQLite stores a text that is no number as it is, even in a numeric column, so this row
        // goes in and the declared type still agrees with the catalogue. The reader meets it at
        // getFloat, after units 1 and 4 were read.
        ASSERT_TRUE(db.exec("INSERT INTO Parent (IdParent, Prix) VALUES (7, 'beaucoup')"));
    }
    for (bool cancel : {false, true}) {
        DataSet target;
        attachDataFileObject(target);
        auto* kept = new CL_SystemeUnite("kept", "", "", 1, 1);
        target.V_SystemeUnite.ins(kept);
        ExchangeOptions opts = options;
        // Answers yes from the first call, on the same database: the message must then speak of
        // the cancel.
        if (cancel) opts.progress.cancelled = [] { return true; };
        const auto out = importDatabase(catalogue, target, path, opts);
        EXPECT_FALSE(out.imported);
        EXPECT_EQ(out.cancelled, cancel);
        EXPECT_NE(out.message.find(cancel ? "annul" : "beaucoup"), std::string::npos) << out.message;
        ASSERT_EQ(target.V_SystemeUnite.Nbelt, 1);
        EXPECT_EQ(target.V_SystemeUnite.Elements[0], kept);
    }
}

// Every export writes every table: a database lacking one, or all, is refused,
// naming it, and nothing is read.
TEST_F(AccessDriverTest, ADatabaseLackingATableIsRefusedAndNothingIsRead) {
    // Enfant is dropped before Parent, so no link is broken on the way. One missing table is named
    // in the message; with all of them gone, the message says so instead.
    for (const std::vector<std::string>& dropped :
         {std::vector<std::string>{"Enfant"}, std::vector<std::string>{"Enfant", "Parent", "Projet"}}) {
        const std::string path = folder.file("base.sqlite");
        std::filesystem::remove(path);
        ASSERT_TRUE(exportDatabase(catalogue, data, path, "Demo", options).written);
        {
            DbConnection db;
            ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
            for (const std::string& table : dropped) ASSERT_TRUE(db.exec("DROP TABLE " + table));
        }
        DataSet target;
        attachDataFileObject(target);
        const auto out = importDatabase(catalogue, target, path, options);
        EXPECT_FALSE(out.imported);
        EXPECT_NE(out.message.find(dropped.size() == 1 ? "la table Enfant" : "aucune des tables"), std::string::npos)
            << out.message;
        EXPECT_EQ(target.V_SystemeUnite.Nbelt, 0);
    }
}

TEST_F(AccessDriverTest, KeptVariableTrendsFollowTheVariablesReadAndLoseTheOnesGone) {
    // Makes a new variable 5 and no variable 6, so the trend lines in the target lose the objects
    // they point to.
    catalogue.readers.push_back({"R_DefItemVariable", [](ImportRun& run) {
                                     run.data.V_Variable.purge();
                                     auto* v = new CL_Item;
                                     v->No = 5;
                                     run.data.V_Variable.ins(v);
                                 }});
    const std::string path = folder.file("base.sqlite");
    ASSERT_TRUE(exportDatabase(catalogue, data, path, "Demo", options).written);

    DataSet target;
    attachDataFileObject(target);
    for (int no : {5, 6}) {
        auto* v = new CL_Item;
        v->No = no;
        target.V_Variable.ins(v);
    }
    auto* trend = new CL_Tendance;
    for (int no : {5, 6}) {
        auto* line = new CL_Delta;
        line->NoItem = no;
        // A line holds both a number and a pointer. The number still says which variable is meant
        // after the import has purged the old ones.
        line->Item = target.V_Variable.trouve(no);
        trend->Lines->ins(line);
    }
    target.V_TendVar.ins(trend);

    ASSERT_TRUE(importDatabase(catalogue, target, path, options).imported);
    // No step reads the trends here, so the trend object itself stays. Its line for 6 is gone with
    // the variable, and its line for 5 must point to the variable just read, no longer to the
    // purged one.
    ASSERT_EQ(trend->Lines->Nbelt, 1);
    EXPECT_EQ(trend->Lines->Elements[0]->Item, target.V_Variable.trouve(5));
    EXPECT_EQ(target.V_Variable.Nbelt, 1);
}

}  // namespace
}  // namespace tarvel::access
