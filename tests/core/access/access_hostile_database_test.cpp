// Damaged and hostile databases: copies of the rich fixture's export whose bytes,
// keys, indexes, schema objects or values were changed. Each is refused with the
// data as they were, or comes in as the good import does, or, where the damage
// changed what the tables hold, as those rows written into a sound database do.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "../../support/scripted_dialogs.h"
#include "access/access_exchange.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "access_fixture.h"
#include "access_other_program.h"
#include "access_test_support.h"
#include "datafile/CL_ES.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::access {
namespace {

using testing::dumpAll;
using testing::makeRichFixture;
using testing::readFile;
using testing::scalar;
using testing::TempFolder;
using testing::writeFile;

// The tables as the export makes them.
const std::vector<TableDef>& exportedTables() {
    static const std::vector<TableDef> tables = withWidenedAleaItem(databaseSchema());
    return tables;
}

// Runs each statement on its own connection to the file at path, foreign keys
// off, or on with cascading (a key renumbered renumbers the rows naming it): a
// statement after one that changed the schema sees the schema it made.
// Gives the engine's reason for the first statement refused, "" when all ran.
std::string runOn(const std::string& path, const std::vector<std::string>& statements, bool cascading = false) {
    for (const std::string& sql : statements) {
        DbConnection db;
        if (!db.open(path, DbConnection::Mode::Create)) return db.error();
        // Nothing here needs to survive a crash: the file is not synced.
        if (!db.exec(std::string("PRAGMA foreign_keys = ") + (cascading ? "ON" : "OFF") +
                     "; PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY") ||
            !db.exec(sql))
            return sql + ": " + db.error();
    }
    return {};
}

std::string runCascading(const std::string& path, const std::vector<std::string>& statements) {
    return runOn(path, statements, true);
}

// Statements dropping every table of the schema (or, with keep, all but those).
std::vector<std::string> droppingTables(const std::vector<std::string>& keep = {}) {
    std::vector<std::string> out;
    for (const TableDef& t : exportedTables())
        if (std::find(keep.begin(), keep.end(), t.name) == keep.end())
            out.push_back("DROP TABLE " + quotedIdentifier(t.name));
    return out;
}

std::string columnsOf(const std::string& path, const std::string& table) {
    DbConnection db;
    db.open(path, DbConnection::Mode::ReadOnly);
    auto q = db.prepare("SELECT group_concat('\"' || replace(name, '\"', '\"\"') || '\"', ', ') "
                        "FROM pragma_table_info(?1)");
    q.bindText(1, table);
    return q.step() == DbStatement::Step::Row ? q.columnText(0) : std::string();
}

// Every row of every table of the schema, read from the tables themselves in the
// order of their keys: equal texts, equal rows, whatever their order in the file.
std::string tableRows(const std::string& path) {
    DbConnection db;
    if (!db.open(path, DbConnection::Mode::ReadOnly)) return "unreadable";
    std::string out;
    for (const TableDef& t : exportedTables()) {
        std::string order;
        for (const std::string& k : t.primaryKey) order += quotedIdentifier(k) + ", ";
        auto q = db.prepare("SELECT * FROM " + quotedIdentifier(t.name) + " NOT INDEXED ORDER BY " + order + "rowid");
        out += "== " + t.name + (q.valid() ? "\n" : " absent\n");
        while (q.valid() && q.step() == DbStatement::Step::Row) {
            for (int c = 0; c < q.columnCount(); ++c)
                out += std::to_string(q.columnType(c)) + ":" + (q.isNull(c) ? "" : q.columnText(c)) + "|";
            out += "\n";
        }
    }
    return out;
}

// The rows the tables of the database at from hold, read from the tables, written
// into a new database of the schema at to, whose keys and links the engine checks
// with indexes of its own. "" when they fit, else why not.
std::string rowsIntoSoundDatabase(const std::string& from, const std::string& to) {
    DbConnection db;
    if (!db.open(to, DbConnection::Mode::Create) || !db.exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY"))
        return db.error();
    for (const std::string& sql : createSchemaSql(exportedTables()))
        if (!db.exec(sql)) return db.error();
    DbStatement attach = db.prepare("ATTACH DATABASE ?1 AS old");
    attach.bindText(1, from);
    if (attach.step() != DbStatement::Step::Done) return attach.error();
    if (!db.exec("PRAGMA foreign_keys = OFF") || !db.exec("BEGIN")) return db.error();
    for (const TableDef& t : exportedTables()) {
        // A table the damaged file lacks is lacking here too: a reader of a table
        // that is not there reads nothing, which differs from reading no row.
        if (scalar(db, "SELECT count(*) FROM old.sqlite_master WHERE type = 'table' AND name = " +
                           quotedIdentifier(t.name) + " COLLATE NOCASE") == "0") {
            if (!db.exec("DROP TABLE main." + quotedIdentifier(t.name))) return db.error();
            continue;
        }
        std::string columns;
        for (const ColumnDef& c : t.columns) columns += (columns.empty() ? "" : ", ") + quotedIdentifier(c.name);
        if (!db.exec("INSERT INTO main." + quotedIdentifier(t.name) + " (" + columns + ") SELECT " + columns +
                     " FROM old." + quotedIdentifier(t.name) + " NOT INDEXED ORDER BY rowid"))
            return t.name + ": " + db.error();
    }
    if (!db.exec("COMMIT")) return db.error();
    const std::string dangling = scalar(db, "SELECT \"table\" || ' -> ' || parent FROM pragma_foreign_key_check");
    return dangling.empty() ? std::string() : "dangling " + dangling;
}

// The rich fixture's database and what its import gives, made once.
struct GoodBase {
    TempFolder folder;
    ExchangeOptions options;
    std::string path;
    std::string rows;    // tableRows
    std::string import;  // dumpAll of a data set holding the fixture, after the import

    GoodBase() {
        options.logFolder = folder.path.string();
        path = folder.file("good.sqlite");
        DataSet source;
        attachDataFileObject(source);
        makeRichFixture(source);
        source.Es->LesAdresses();
        source.Es->NumeroterVariantes();
        const ExportOutcome out = exportDatabase(source, path, "Riche", options);
        EXPECT_TRUE(out.written) << out.message;
        rows = tableRows(path);
        DataSet target;
        attachDataFileObject(target);
        makeRichFixture(target);
        const ImportOutcome in = importDatabase(target, path, options);
        EXPECT_TRUE(in.imported) << in.message;
        import = dumpAll(target);
    }
};

const GoodBase& goodBase() {
    static const GoodBase base;
    return base;
}

// The database at path imported into target, made a data set holding the fixture.
ImportOutcome importIntoFixture(DataSet& target, const std::string& path, const TempFolder& folder) {
    attachDataFileObject(target);
    makeRichFixture(target);
    ExchangeOptions options;
    options.logFolder = folder.path.string();
    return importDatabase(target, path, options);
}

// Imports the database at path into a data set holding the fixture and checks the
// outcome: refused with the data set as it was, or come in as its rows say. Gives
// the message of a refusal ("" when it came in); a failure names `what`.
std::string importChecked(const std::string& path, const std::string& what, const TempFolder& folder) {
    const GoodBase& good = goodBase();
    DataSet target;
    attachDataFileObject(target);
    makeRichFixture(target);
    const std::string before = dumpAll(target);
    const auto generation = target.Generation;
    ExchangeOptions options;
    options.logFolder = folder.path.string();
    const ImportOutcome in = importDatabase(target, path, options);
    if (!in.imported) {
        EXPECT_FALSE(in.message.empty()) << what;
        EXPECT_EQ(target.Generation, generation) << what << ": refused, yet the data changed: " << in.message;
        EXPECT_TRUE(dumpAll(target) == before) << what << ": refused, yet the data changed: " << in.message;
        return in.message.empty() ? "?" : in.message;
    }
    const std::string imported = dumpAll(target);
    if (tableRows(path) == good.rows) {
        EXPECT_TRUE(imported == good.import) << what << ": the tables hold the good rows, yet the import differs";
    } else {
        // The damage changed what the tables hold: those rows, put into a sound
        // database, must fit its keys and come in alike.
        const std::string sound = folder.file("sound.sqlite");
        std::filesystem::remove(sound);
        const std::string misfit = rowsIntoSoundDatabase(path, sound);
        EXPECT_EQ(misfit, "") << what << ": came in although its rows do not fit the keys";
        if (misfit.empty()) {
            DataSet expected;
            attachDataFileObject(expected);
            makeRichFixture(expected);
            const ImportOutcome again = importDatabase(expected, sound, options);
            EXPECT_TRUE(again.imported) << what << ": came in, but not from a sound copy: " << again.message;
            EXPECT_TRUE(imported == dumpAll(expected)) << what << ": came in otherwise than its rows say";
        }
    }
    // What came in is what the program stores next: the data file must read back.
    target.Es->dataFilePath = folder.file("stored.tvl");
    EXPECT_TRUE(target.Es->ecrireFichier()) << what;
    DataSet back;
    attachDataFileObject(back);
    EXPECT_EQ(back.Es->lireFichier(folder.file("stored.tvl"), true), CL_ES::Read)
        << what << ": the stored file is refused";
    return {};
}

// ---------------------------------------------------------------- damages

// One schema object's page in the file.
std::string rootOf(const std::string& path, const std::string& name) {
    DbConnection db;
    db.open(path, DbConnection::Mode::ReadOnly);
    auto q = db.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?1");
    q.bindText(1, name);
    return q.step() == DbStatement::Step::Row ? q.columnText(0) : std::string();
}

// Two schema objects exchange their pages: each name then reads the other's rows.
std::string swapRoots(const std::string& path, const std::string& a, const std::string& b) {
    const std::string ra = rootOf(path, a), rb = rootOf(path, b);
    if (ra.empty() || rb.empty() || ra == "0" || rb == "0") return "no page for " + a + " or " + b;
    return runOn(path, {"PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = " + rb + " WHERE name = '" +
                            a + "'; UPDATE sqlite_master SET rootpage = " + ra + " WHERE name = '" + b +
                            "'; PRAGMA writable_schema = OFF"});
}

// The rows of table, the row at offset among them twice (the last row when offset
// is negative, the two then side by side), behind the back of its key's index: they
// go to a copy, which then takes the table's place in the file while the index
// keeps listing the rows as they were.
std::string repeatBehindTheIndex(const std::string& path, const std::string& table, int offset) {
    const std::string t = quotedIdentifier(table);
    const std::string which =
        offset < 0 ? " ORDER BY rowid DESC LIMIT 1" : " ORDER BY rowid LIMIT 1 OFFSET " + std::to_string(offset);
    if (std::string why = runOn(path, {"CREATE TABLE zz_copy AS SELECT * FROM " + t + " ORDER BY rowid",
                                       "INSERT INTO zz_copy SELECT * FROM " + t + which});
        !why.empty())
        return why;
    return swapRoots(path, table, "zz_copy");
}

// The table made again with its columns and types but without its key, holding
// its rows, the row at offset twice when offset is not negative.
std::string withoutKey(const std::string& path, const std::string& table, int offset) {
    std::string columns;
    {
        DbConnection db;
        db.open(path, DbConnection::Mode::ReadOnly);
        auto q = db.prepare("SELECT name, type FROM pragma_table_info(?1)");
        q.bindText(1, table);
        while (q.step() == DbStatement::Step::Row)
            columns += (columns.empty() ? "" : ", ") + quotedUtf8Identifier(q.columnText(0)) + " " + q.columnText(1);
    }
    const std::string t = quotedIdentifier(table);
    std::vector<std::string> steps = {"PRAGMA legacy_alter_table = ON; ALTER TABLE " + t + " RENAME TO zz_old",
                                      "CREATE TABLE " + t + " (" + columns + ")",
                                      "INSERT INTO " + t + " SELECT * FROM zz_old ORDER BY rowid"};
    if (offset >= 0)
        steps.push_back("INSERT INTO " + t + " SELECT * FROM zz_old ORDER BY rowid LIMIT 1 OFFSET " +
                        std::to_string(offset));
    steps.push_back("DROP TABLE zz_old");
    return runOn(path, steps);
}

// The table's rows copied under another name (without key, so without an index),
// and in the table's place a view of them.
std::string viewInPlace(const std::string& path, const std::string& table, bool twice) {
    const std::string t = quotedIdentifier(table);
    return runOn(path, {"CREATE TABLE zz_rows AS SELECT * FROM " + t + " ORDER BY rowid", "DROP TABLE " + t,
                        "CREATE VIEW " + t + " AS SELECT * FROM zz_rows" +
                            (twice ? " UNION ALL SELECT * FROM zz_rows" : "")});
}

// The table made again from its own statement with a change to its text, its
// rows written back in the order given (their own by default).
std::string rewritten(const std::string& path, const std::string& table, const std::string& from,
                      const std::string& to, const std::string& order = "rowid") {
    std::string sql;
    {
        DbConnection db;
        db.open(path, DbConnection::Mode::ReadOnly);
        auto q = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
        q.bindText(1, table);
        if (q.step() == DbStatement::Step::Row) sql = q.columnText(0);
    }
    const auto at = sql.find(from);
    if (sql.empty() || at == std::string::npos) return "no " + from + " in " + table;
    sql.replace(at, from.size(), to);
    const std::string t = quotedIdentifier(table), columns = columnsOf(path, table);
    return runOn(path, {"PRAGMA legacy_alter_table = ON; ALTER TABLE " + t + " RENAME TO zz_old", sql,
                        "INSERT INTO " + t + " (" + columns + ") SELECT " + columns + " FROM zz_old ORDER BY " + order,
                        "DROP TABLE zz_old"});
}

// The table made again, its rows written back in another order: the last first,
// or as random() orders them.
std::string reordered(const std::string& path, const std::string& table, bool shuffled) {
    return rewritten(path, table, "", "", shuffled ? "random()" : "rowid DESC");
}

// The file's bytes, cut by `cut` at its end (bytes added when negative).
std::string resized(const std::string& path, long long cut) {
    std::string bytes = readFile(path);
    if (cut > 0 && static_cast<std::size_t>(cut) > bytes.size()) return "file too short";
    if (cut >= 0)
        bytes.resize(bytes.size() - static_cast<std::size_t>(cut));
    else
        bytes.append(static_cast<std::size_t>(-cut), '\0');
    writeFile(path, bytes);
    return {};
}

// One value of the row at offset of table set by the SQL expression value.
std::string setValue(const std::string& path, const std::string& table, const std::string& column, int offset,
                     const std::string& value) {
    const std::string t = quotedIdentifier(table);
    return runOn(path, {"UPDATE " + t + " SET " + quotedIdentifier(column) + " = " + value +
                        " WHERE rowid = (SELECT rowid FROM " + t + " ORDER BY rowid LIMIT 1 OFFSET " +
                        std::to_string(offset) + ")"});
}

// ---------------------------------------------------------------- named cases

struct Case {
    const char* name;
    std::function<std::string(const std::string& copy)> damage;  // "" when made
    std::vector<std::string> said;  // parts of the refusal; none: it comes in
};

std::vector<Case> namedCases() {
    const std::string plainFarm = "(SELECT min(IdAgri) FROM Agri WHERE OrVar IS NULL AND OrSerie IS NULL)";
    const std::string otherPlainFarm =
        "(SELECT min(IdAgri) FROM Agri WHERE OrVar IS NULL AND OrSerie IS NULL AND IdAgri > " + plainFarm + ")";
    auto sql = [](std::vector<std::string> statements) {
        return [statements](const std::string& copy) { return runOn(copy, statements); };
    };
    // One value of a table's row (its place in rowid order) replaced by an SQL literal.
    auto set = [](std::string table, std::string column, int row, std::string value) {
        return [=](const std::string& copy) { return setValue(copy, table, column, row, value); };
    };
    return {
        // Keys given twice.
        {"a crop line twice behind its key's index, in a table read by scan",
         [](const std::string& copy) { return repeatBehindTheIndex(copy, "Agri_Assol", 0); },
         {"Agri_Assol", "NoAgri=", "NoItem="}},
        {"an item twice behind its key's index, in a table read through it",
         [](const std::string& copy) { return repeatBehindTheIndex(copy, "Def_Item", 2); },
         {"Def_Item", "IdDefinitions=", "IdDefItem="}},
        {"a herd line's year row twice behind its key's index",
         [](const std::string& copy) { return repeatBehindTheIndex(copy, "Agri_TroupeauEff", 1); },
         {"Agri_TroupeauEff", "NoAnimal="}},
        {"the last row of a table twice, the two side by side",
         [](const std::string& copy) { return repeatBehindTheIndex(copy, "Agri_Immo", -1); },
         {"Agri_Immo", "NoAgri=", "NoItem="}},
        {"a table made again without its key, holding a row twice",
         [](const std::string& copy) { return withoutKey(copy, "Agri_Assol", 1); },
         {"Agri_Assol", "NoAgri, NoItem, NoAteSousCateg"}},
        {"a table made again without its key",
         [](const std::string& copy) { return withoutKey(copy, "Agri_StockIni", -1); },
         {"Agri_StockIni", "NoAgri, NoItem"}},
        {"a key declared in another order",
         [](const std::string& copy) {
             return rewritten(copy, "Agri_Immo", "PRIMARY KEY (\"NoAgri\", \"NoItem\")",
                              "PRIMARY KEY (\"NoItem\", \"NoAgri\")");
         },
         {"Agri_Immo", "NoAgri, NoItem"}},
        // Other objects in a table's place.
        {"a view giving every row twice in a table's place",
         [](const std::string& copy) { return viewInPlace(copy, "Agri_Assol", true); }, {"Agri_Assol", "VIEW"}},
        {"a view giving the rows in a table's place",
         [](const std::string& copy) { return viewInPlace(copy, "Ensemble", false); }, {"Ensemble", "VIEW"}},
        {"a table without row numbers",
         [](const std::string& copy) { return rewritten(copy, "Agri_Immo", "CASCADE)", "CASCADE) WITHOUT ROWID"); },
         {"Agri_Immo", "WITHOUT ROWID"}},
        {"a computed column",
         sql({"ALTER TABLE Agri_Immo ADD COLUMN zz_computed INTEGER GENERATED ALWAYS AS (NoItem * 2) VIRTUAL"}),
         {"Agri_Immo", "GENERATED zz_computed"}},
        // Keys and links without a number of the model.
        {"'' in a key column",
         set("Agri_StockIni", "NoItem", 0, "''"),
         {"Agri_StockIni", "NoItem"}},
        {"a key column left empty",
         sql({"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
              "WHERE name = 'Agri_Assol'",
              "UPDATE Agri_Assol SET NoItem = NULL WHERE rowid = (SELECT min(rowid) FROM Agri_Assol)"}),
         {"Agri_Assol", "NoItem"}},
        {"a key column left empty, the file declaring it NOT NULL again",
         sql({"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
              "WHERE name = 'Agri_Assol'",
              "UPDATE Agri_Assol SET NoItem = NULL WHERE rowid = (SELECT min(rowid) FROM Agri_Assol)",
              "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '\"NoItem\" INTEGER', "
              "'\"NoItem\" INTEGER NOT NULL') WHERE name = 'Agri_Assol'"}),
         {"Agri_Assol", "NoItem"}},
        {"a key the engine keeps as a text",
         set("Agri_StockIni", "NoItem", 1, "'0x10'"),
         {"Agri_StockIni", "NoItem", "0x10"}},
        {"a key beyond the model's whole numbers",
         set("Agri_Immo", "NoItem", 0, "2147483648"),
         {"Agri_Immo", "NoItem", "2147483648", "2147483646"}},
        {"a key the next record's number could not follow",
         set("Agri_Immo", "NoItem", 0, "2147483647"),
         {"Agri_Immo", "NoItem", "2147483647", "2147483646"}},
        {"an output state's number the next state's could not follow",
         set("Def_EtatSortie", "IdDefEtatSortie", 0, "2147483647"),
         {"Def_EtatSortie", "IdDefEtatSortie", "2147483647", "2147483646"}},
        {"a link left ''",
         set("Def_Item", "IdTva", 0, "''"), {"Def_Item", "IdTva"}},
        {"a link that is not whole",
         set("Agri_Immo", "NoTva", 0, "1.5"),
         {"Agri_Immo", "NoTva", "1.5"}},
        // Numbers the model cannot hold.
        {"an output state's number below the model's whole numbers",
         set("Def_EtatSortie", "IdDefEtatSortie", 0, "-2147483649"),
         {"Def_EtatSortie", "IdDefEtatSortie", "-2147483649"}},
        {"a real beyond the model's reals",
         set("Agri_Immo", "ValAchat", 0, "1e300"),
         {"Agri_Immo", "ValAchat"}},
        {"a herd's activity number beyond the model's whole numbers",
         set("Agri_TroupeauNoAtelier", "An3", 0, "1e10"),
         {"Agri_TroupeauNoAtelier", "An3", "2147483647"}},
        {"a species' phase beyond the model's whole numbers",
         set("Ate_CatPhase", "Ph1", 0, "-3e9"),
         {"Ate_CatPhase", "Ph1", "2147483647"}},
        {"a whole number written in hexadecimal",
         set("Agri_Immo", "Duree", 0, "'0x10'"),
         {"Agri_Immo", "Duree", "0x10"}},
        {"a first simulated year no calculation counts with",
         sql({"UPDATE Agri SET An_0 = -2147483648 WHERE IdAgri = " + plainFarm}),
         {"Agri", "-2147483648", "1000", "9999"}},
        {"a first simulated year of 0 in the simulation definition",
         sql({"UPDATE Agri_DefSim SET An_0 = 0 WHERE NoAgri = " + plainFarm}), {"Agri_DefSim", "(0,", "9999"}},
        {"an opening month beyond the year",
         sql({"UPDATE Agri_DefSim SET MDeb = 2147483647 WHERE NoAgri = " + plainFarm}),
         {"Agri_DefSim", "(2147483647,", "12"}},
        {"an opening month of 0",
         sql({"UPDATE Agri_DefSim SET MDeb = 0 WHERE NoAgri = " + plainFarm}), {"Agri_DefSim", "(0,", "12"}},
        {"a simulation of two billion years",
         sql({"UPDATE Agri SET NbAnSim = 2000000000 WHERE IdAgri = " + plainFarm}), {"Agri", "2000000000", "100"}},
        // Farms that lead back to themselves.
        {"a farm its own variant parent",
         sql({"UPDATE Agri SET OrVar = IdAgri, NoVariante = 2 WHERE IdAgri = " + plainFarm}),
         {"Agri", "IdAgri", "OrVar", "revient sur elle-m\xEAme"}},
        {"two farms each other's parent",
         sql({"CREATE TABLE zz_two AS SELECT " + plainFarm + " AS a, " + otherPlainFarm + " AS b",
              "UPDATE Agri SET OrVar = (SELECT b FROM zz_two) WHERE IdAgri = (SELECT a FROM zz_two)",
              "UPDATE Agri SET OrVar = (SELECT a FROM zz_two) WHERE IdAgri = (SELECT b FROM zz_two)"}),
         {"Agri", "IdAgri", "OrVar", " -> "}},
        {"a series element heading its own series",
         sql({"UPDATE Agri SET OrSerie = IdAgri, NoSerie = 1 WHERE IdAgri = " + plainFarm}),
         {"Agri", "IdAgri", "OrSerie", "t\xEAte de s\xE9rie", "\xE9l\xE9ment de s\xE9rie"}},
        {"a series element heading a series",
         sql({"CREATE TABLE zz_two AS SELECT " + plainFarm + " AS a, " + otherPlainFarm + " AS b",
              "UPDATE Agri SET OrSerie = (SELECT b FROM zz_two), NoSerie = 1 WHERE IdAgri = (SELECT a FROM zz_two)",
              "UPDATE Agri SET OrSerie = (SELECT a FROM zz_two), NoSerie = 1 WHERE IdAgri = (SELECT b FROM zz_two)"}),
         {"Agri", "OrSerie", "\xE9l\xE9ment de s\xE9rie"}},
        // What leaves the rows as they are: they come in as the good ones.
        {"key indexes of two tables read by scan swapped",
         [](const std::string& copy) {
             return swapRoots(copy, "sqlite_autoindex_Agri_ImmoGlobal_1", "sqlite_autoindex_Agri_FinanceGlobal_1");
         },
         {}},
        {"objects of other names and a column more",
         sql({"CREATE TABLE zz_notes (a, b)", "CREATE VIEW zz_view AS SELECT * FROM Agri UNION ALL SELECT * FROM Agri",
              "CREATE TRIGGER zz_trigger AFTER INSERT ON Agri BEGIN DELETE FROM Agri_Assol; END",
              "ALTER TABLE Agri ADD COLUMN zz_more TEXT"}),
         {}},
        // Rows in another order than the export's.
        {"small equipment written back last row first", [](const std::string& copy) { return reordered(copy, "Agri_Petit", false); },
         {}},
        {"every table written back last row first",
         [](const std::string& copy) {
             for (const TableDef& t : exportedTables())
                 if (std::string why = reordered(copy, t.name, false); !why.empty()) return why;
             return std::string();
         },
         {}},
        {"every table written back in a random order",
         [](const std::string& copy) {
             for (const TableDef& t : exportedTables())
                 if (std::string why = reordered(copy, t.name, true); !why.empty()) return why;
             return std::string();
         },
         {}},
        // Tables missing or empty: what they held would be lost.
        {"the overdraft table missing", sql({"DROP TABLE Agri_Occc"}), {"Agri_Occc"}},
        {"three tables missing", sql({"DROP TABLE Ensemble", "DROP TABLE Agri_Petit", "DROP TABLE Agri_Occc"}),
         {"Agri_Occc"}},
        {"every table missing", sql(droppingTables()), {"aucune des tables"}},
        {"another program's database", sql([] {
             auto statements = droppingTables();
             statements.push_back("CREATE TABLE Clients (Id INTEGER PRIMARY KEY, Nom TEXT)");
             statements.push_back("INSERT INTO Clients VALUES (1, 'Dupont')");
             return statements;
         }()),
         {"aucune des tables"}},
        {"every table empty", sql([] {
             std::vector<std::string> statements;
             for (const TableDef& t : exportedTables()) statements.push_back("DELETE FROM " + quotedIdentifier(t.name));
             return statements;
         }()),
         {"_Definitions", "IdDefinitions=1"}},
        // Fixed rows that are not the fixed rows.
        {"an activity list renumbered, its lines following",
         [](const std::string& copy) {
             return runCascading(copy, {"UPDATE _Ate_ListItem SET IdAteListItem = 12 WHERE IdAteListItem = 3"});
         },
         {"_Ate_ListItem", "IdAteListItem=12"}},
        {"two activity lists exchanging their numbers",
         [](const std::string& copy) {
             return runCascading(copy, {"UPDATE _Ate_ListItem SET IdAteListItem = 100 WHERE IdAteListItem = 1",
                                        "UPDATE _Ate_ListItem SET IdAteListItem = 1 WHERE IdAteListItem = 2",
                                        "UPDATE _Ate_ListItem SET IdAteListItem = 2 WHERE IdAteListItem = 100"});
         },
         {"_Ate_ListItem", "IdAteListItem="}},
        {"a fixed row renamed", set("_Aleas", "NameHazard", 1, "'Price'"), {"_Aleas", "IdAleas=2"}},
        {"a fixed row more", sql({"INSERT INTO _Definitions VALUES (19, 'Autre', 'Other')"}),
         {"_Definitions", "IdDefinitions=19"}},
        // Records numbered below 0 would answer the links left at none (-1).
        {"a VAT rate renumbered -1, its links following",
         [](const std::string& copy) {
             return runCascading(copy, {"UPDATE TVA SET IdTva = -1 WHERE IdTva = (SELECT min(IdTva) FROM TVA)"});
         },
         {"TVA", "IdTva=-1", "IdTva"}},
        {"a farm renumbered -1, its rows following",
         [plainFarm](const std::string& copy) {
             return runCascading(copy, {"UPDATE Agri SET IdAgri = -1 WHERE IdAgri = " + plainFarm});
         },
         {"Agri", "IdAgri=-1"}},
        {"an output state numbered -5", set("Def_EtatSortie", "IdDefEtatSortie", 0, "-5"),
         {"Def_EtatSortie", "IdDefEtatSortie", "-5"}},
        // Formulas naming an element no record gives: each would read nothing.
        {"the animals renumbered, their herds following",
         [](const std::string& copy) {
             return runCascading(copy, {"UPDATE Def_Bestiaux SET IdBestiaux = IdBestiaux + 100"});
         },
         {"l'indicateur Effectifs", "noeud 0", "\xE9l\xE9ment absent"}},
        {"the indicators renumbered, their trees following",
         [](const std::string& copy) { return runCascading(copy, {"UPDATE Indicateur SET NoIndic = NoIndic + 100"}); },
         {"l'indicateur Si positif", "noeud 0", "\xE9l\xE9ment absent"}},
        {"a number node of an indicator made an element node",
         sql({"UPDATE Arbre SET code = 310 WHERE rowid = (SELECT min(rowid) FROM Arbre WHERE code = 301)"}),
         {"l'indicateur", "\xE9l\xE9ment absent"}},
        {"a number node of a farm's formula made an element node",
         sql({"UPDATE Agri_FormuleArbre SET code = 310 WHERE rowid = (SELECT min(rowid) FROM Agri_FormuleArbre "
              "WHERE code = 301)"}),
         {"formule de", "\xE9l\xE9ment absent"}},
        // Links left empty where the export always names a row.
        {"an item without its category", set("Def_Item", "IdDefCateg", 0, "NULL"),
         {"Def_Item", "IdDefCateg", "Def_Categ", "IdDefItem="}},
        {"an animal kind without its category", set("Def_Bestiaux", "IdDefCateg", 0, "NULL"),
         {"Def_Bestiaux", "IdDefCateg", "IdBestiaux="}},
        {"a set's line without its farm", set("Ens_Eff", "NoAgri", 0, "NULL"), {"Ens_Eff", "NoAgri", "Agri"}},
        {"an item without its VAT rate (a link the export leaves empty for none)", set("Def_Item", "IdTva", 0, "NULL"),
         {}},
        // Files whose size is not the one their header gives.
        {"a file cut by its last byte", [](const std::string& copy) { return resized(copy, 1); }, {"octets"}},
        {"a file cut by its last page", [](const std::string& copy) { return resized(copy, 4096); }, {"octets"}},
        {"a file given bytes more", [](const std::string& copy) { return resized(copy, -100); }, {"octets"}},
        // Indexes no export makes, refused before any is compared with its table.
        {"an index over an expression",
         sql({"CREATE INDEX zz_expression ON Agri_Assol (length(hex(zeroblob(1000 + NoAgri))))"}),
         {"zz_expression", "Agri_Assol"}},
        // Its expression, evaluated, would be refused by the engine (a blob of two
        // billion bytes): only a refusal before any index is compared names the index.
        {"an index over an expression no row can give, refused before it is evaluated",
         sql({"CREATE INDEX zz_costly ON Agri_Assol (NoAgri + 0)",
              "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX zz_costly ON Agri_Assol "
              "(length(zeroblob(2000000000 + NoAgri)))' WHERE name = 'zz_costly'"}),
         {"zz_costly", "Agri_Assol"}},
        {"an index on a column", sql({"CREATE INDEX zz_index ON Agri_Assol (An3 DESC, NoAgri)"}),
         {"zz_index", "Agri_Assol"}},
        {"a partial index", sql({"CREATE INDEX zz_partial ON TVA (Nom) WHERE Taux > 0"}), {"zz_partial", "TVA"}},
        {"an index of a table of another name", sql({"CREATE TABLE zz_notes (a, b)", "CREATE INDEX zz_notes_a ON zz_notes (a)"}),
         {"zz_notes_a", "zz_notes"}},
        // Columns taking over the names of the row number: rows read in the order of
        // their numbers would come in the column's order.
        {"a column rowid holding the row numbers reversed",
         sql({"ALTER TABLE Agri_Petit ADD COLUMN rowid INTEGER", "UPDATE Agri_Petit SET rowid = -_rowid_"}),
         {"Agri_Petit", "rowid"}},
        {"a column OID in every table of two rows or more",
         [](const std::string& copy) {
             for (const TableDef& t : exportedTables()) {
                 const std::string n = quotedIdentifier(t.name);
                 if (std::string why = runOn(copy, {"ALTER TABLE " + n + " ADD COLUMN OID INTEGER",
                                                    "UPDATE " + n + " SET OID = -_rowid_"});
                     !why.empty())
                     return why;
             }
             return std::string();
         },
         {"OID"}},
        {"a column _rowid_", sql({"ALTER TABLE Agri_Immo ADD COLUMN _rowid_ INTEGER", "UPDATE Agri_Immo SET _rowid_ = -rowid"}),
         {"Agri_Immo", "_rowid_"}},
        // Values no export writes, refused naming table, key and column.
        {"'' in a number column", set("Agri_Immo", "ValAchat", 0, "''"), {"Agri_Immo", "NoAgri=", "ValAchat"}},
        {"' ' in a whole number column", set("Agri_Immo", "Duree", 0, "' '"), {"Agri_Immo", "NoAgri=", "Duree"}},
        {"an indicator's node of a code no compiler makes",
         sql({"UPDATE Arbre SET code = 311 WHERE rowid = (SELECT min(rowid) FROM Arbre)"}),
         {"Arbre", "NoIndic=", "code", "311"}},
        {"a farm formula's node of a code no compiler makes",
         sql({"UPDATE Agri_FormuleArbre SET code = 999 WHERE rowid = (SELECT max(rowid) FROM Agri_FormuleArbre)"}),
         {"Agri_FormuleArbre", "NoAgri=", "code", "999"}},
        {"a formula's year 10",
         sql({"UPDATE Agri_FormuleArbre SET NoAn = 10 WHERE rowid = (SELECT max(rowid) FROM Agri_FormuleArbre)"}),
         {"Agri_FormuleArbre", "NoAgri=", "NoAn", "10", "0 \xE0 9"}},
        {"a formula's year -1",
         sql({"UPDATE Agri_FormuleArbre SET NoAn = -1 WHERE rowid = (SELECT min(rowid) FROM Agri_FormuleArbre)"}),
         {"Agri_FormuleArbre", "NoAn", "-1"}},
        // Counts no rows can meet, refused at the row announcing them.
        {"every node row of the farms' formulas announcing 1,048,575 nodes",
         sql({"UPDATE Agri_FormuleArbre SET nbrBranche = 1048575"}),
         {"Agri_FormuleArbre", "NoAgri=", "nbrBranche", "1048575", "1000000"}},
        {"an indicator's network announcing no more cells than its last cell's number",
         sql({"UPDATE Reseau SET nbrMaille = NoMaille WHERE rowid = (SELECT max(rowid) FROM Reseau)"}),
         {"Reseau", "NoIndic=", "nbrMaille", "NoMaille"}},
        {"an indicator's tree announcing -1 nodes, which announces nothing", sql({"UPDATE Arbre SET nbrBranche = -1"}),
         {}},
        {"a NUL inside a farm's name",
         sql({"UPDATE Agri SET Nom = 'ab' || char(0) || 'cd' WHERE IdAgri = " + plainFarm}),
         {"Agri", "IdAgri=", "Nom", "ab\\0cd"}},
        {"a table's columns in another order",
         [](const std::string& copy) {
             return rewritten(copy, "Agri_Immo", "\"NoAgri\" INTEGER NOT NULL, \"NoItem\" INTEGER NOT NULL",
                              "\"NoItem\" INTEGER NOT NULL, \"NoAgri\" INTEGER NOT NULL");
         },
         {}},
    };
}

TEST(HostileDatabase, EachDamageIsRefusedWithTheDataAsTheyWereOrComesInAsItsRowsSay) {
    const GoodBase& good = goodBase();
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    for (const Case& c : namedCases()) {
        SCOPED_TRACE(c.name);
        const std::string copy = folder.file("copy.sqlite");
        std::filesystem::copy_file(good.path, copy, std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(c.damage(copy), "");
        const std::string refusal = importChecked(copy, c.name, folder);
        if (c.said.empty()) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_NE(refusal, "");
        for (const std::string& part : c.said)
            EXPECT_NE(refusal.find(part), std::string::npos) << part << " in " << refusal;
    }
}

// ---------------------------------------------------------------- the file's company

bool besideIt(const std::string& path, const char* suffix) { return std::filesystem::exists(path + suffix); }

// A copy of the good database at `copy`, in a folder of its own (or in `inside`
// below it), every message answered.
struct GoodCopy : ::testing::Test {
    const GoodBase& good = goodBase();
    ScriptedDialogs dialogs;
    TempFolder folder;
    std::string copy;
    void copyGood(const std::string& inside = {}) {
        const std::filesystem::path at = inside.empty() ? folder.path : folder.path / inside;
        std::filesystem::create_directories(at);
        copy = (at / "copy.sqlite").string();
        std::filesystem::copy_file(good.path, copy);
    }
    void SetUp() override { dialogs.okToEveryMessage(); }
};

// A database the engine keeps in WAL mode (its -wal file gone with its last
// connection) comes in as the good one, and leaves no -wal or -shm file beside it.
TEST_F(GoodCopy, AWalDatabaseComesInAndLeavesNoFilesBesideIt) {
    copyGood();
    {
        DbConnection db;
        ASSERT_TRUE(db.open(copy, DbConnection::Mode::Create));
        ASSERT_EQ(scalar(db, "PRAGMA journal_mode = WAL"), "wal");
    }
    ASSERT_FALSE(besideIt(copy, "-wal"));
    DataSet target;
    const ImportOutcome in = importIntoFixture(target, copy, folder);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_FALSE(besideIt(copy, "-wal"));
    EXPECT_FALSE(besideIt(copy, "-shm"));
    EXPECT_TRUE(dumpAll(target) == good.import);
}

// In a folder nobody may write in, a WAL database without a -wal file comes in;
// one whose -wal file holds a change comes in or is refused saying that the folder
// is read-only, never as damaged. (Root writes anywhere: skipped.)
TEST_F(GoodCopy, AWalDatabaseInAReadOnlyFolderIsNeverCalledDamaged) {
    copyGood("shut");
    const std::filesystem::path shut = folder.path / "shut";
    const std::string whole = (shut / "whole.sqlite").string();
    std::filesystem::copy_file(copy, whole);
    {
        DbConnection db;
        ASSERT_TRUE(db.open(whole, DbConnection::Mode::Create));
        ASSERT_EQ(scalar(db, "PRAGMA journal_mode = WAL"), "wal");
    }
    {
        // Its -wal file holds a change still: the engine must read it there.
        DbConnection writer;
        ASSERT_TRUE(writer.open(copy, DbConnection::Mode::Create));
        ASSERT_EQ(scalar(writer, "PRAGMA journal_mode = WAL"), "wal");
        ASSERT_TRUE(writer.exec("PRAGMA wal_autocheckpoint = 0; UPDATE Projet SET Auteur = 'wal'"));
        std::filesystem::copy_file(copy, folder.file("kept.sqlite"));
        std::filesystem::copy_file(copy + "-wal", folder.file("kept.sqlite-wal"));
    }
    std::filesystem::remove(copy);
    std::filesystem::copy_file(folder.file("kept.sqlite"), copy);
    std::filesystem::copy_file(folder.file("kept.sqlite-wal"), copy + "-wal");
    std::filesystem::permissions(shut, std::filesystem::perms(0555));
    const bool writable = ::access(shut.c_str(), W_OK) == 0;
    if (!writable) {
        DataSet target;
        const ImportOutcome in = importIntoFixture(target, whole, folder);
        ASSERT_TRUE(in.imported) << in.message;
        EXPECT_TRUE(dumpAll(target) == good.import);
        DataSet other;
        const ImportOutcome changed = importIntoFixture(other, copy, folder);
        EXPECT_TRUE(changed.imported || changed.message.find("lecture seule") != std::string::npos)
            << changed.message;
        EXPECT_EQ(changed.message.find("endommag"), std::string::npos) << changed.message;
    }
    std::filesystem::permissions(shut, std::filesystem::perms(0755));
    if (writable) GTEST_SKIP() << "a folder made read-only is still written by this user";
}

// A database another program holds locked is refused saying so, not as damaged.
TEST_F(GoodCopy, ALockedDatabaseIsRefusedSayingSo) {
    copyGood();
    DbConnection other;
    ASSERT_TRUE(other.open(copy, DbConnection::Mode::Create));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    const std::string refusal = importChecked(copy, "a locked database", folder);
    EXPECT_NE(refusal.find("verrouill"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("endommag"), std::string::npos) << refusal;
    ASSERT_TRUE(other.exec("COMMIT"));
    other.close();
    EXPECT_EQ(importChecked(copy, "the same, unlocked", folder), "");
}

// The file the user names is the file read, whatever its name looks like: a
// relative name such as "file:x.sqlite" is no URI, nor are '?', '#' and '%'.
TEST_F(GoodCopy, ANameLookingLikeAUriNamesThatVeryFile) {
    copyGood();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    // Where a URI would lead: another program's database.
    for (const char* other : {"x.sqlite", "y.sqlite"}) {
        ASSERT_EQ(runOn(other, {"CREATE TABLE Clients (Id INTEGER PRIMARY KEY, Nom TEXT)"}), "");
    }
    for (const char* name : {"file:x.sqlite", "file:y.sqlite?mode=memory", "a#b%41.sqlite"}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(copy, name);
        DataSet target;
        const ImportOutcome in = importIntoFixture(target, name, folder);
        EXPECT_TRUE(in.imported) << in.message;
        EXPECT_TRUE(dumpAll(target) == good.import);
    }
    std::filesystem::current_path(before);
}

// A writer stopped in the middle of a write leaves its journal beside the file:
// the import tells so, and what to do, and changes neither file.
TEST_F(GoodCopy, AnUnfinishedWriteBesideTheFileIsToldAndBothAreLeftAsTheyAre) {
    copyGood();
    const std::string stopped = folder.file("stopped.sqlite");
    {
        DbConnection writer;
        ASSERT_TRUE(writer.open(copy, DbConnection::Mode::Create));
        // A cache of one page spills the change into the file before the commit.
        ASSERT_TRUE(writer.exec("PRAGMA cache_size = 1; BEGIN; UPDATE Agri SET Nom = Nom || 'x'; "
                                "UPDATE Def_Item SET Prix = Prix + 1"));
        ASSERT_TRUE(besideIt(copy, "-journal"));
        std::filesystem::copy_file(copy, stopped);
        std::filesystem::copy_file(copy + "-journal", stopped + "-journal");
        ASSERT_TRUE(writer.exec("ROLLBACK"));
    }
    const std::string file = readFile(stopped), journal = readFile(stopped + "-journal");
    const std::string refusal = importChecked(stopped, "an unfinished write", folder);
    for (const char* part : {"stopped.sqlite-journal", "inachev\xE9" "e d'un autre programme", "telle quelle", "ach\xE8ve"})
        EXPECT_NE(refusal.find(part), std::string::npos) << part << " in " << refusal;
    EXPECT_EQ(refusal.find("endommag"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("octets"), std::string::npos) << refusal;
    EXPECT_TRUE(readFile(stopped) == file);
    EXPECT_TRUE(readFile(stopped + "-journal") == journal);
}

// A -wal file left beside the file by another database does not fit it: the
// import names that file rather than calling the database damaged.
TEST_F(GoodCopy, AWalFileOfAnotherDatabaseBesideTheFileIsNamed) {
    copyGood();
    const std::string other = folder.file("other.sqlite");
    std::filesystem::copy_file(copy, other);
    // Its pages laid out otherwise: its commit's pages land on others of this file.
    for (const char* table : {"Def_Item", "Agri_Assol", "Agri"}) ASSERT_EQ(reordered(other, table, true), "");
    ASSERT_EQ(runOn(other, {"VACUUM"}), "");
    {
        DbConnection writer;
        ASSERT_TRUE(writer.open(other, DbConnection::Mode::Create));
        ASSERT_EQ(scalar(writer, "PRAGMA journal_mode = WAL"), "wal");
        ASSERT_TRUE(writer.exec("PRAGMA wal_autocheckpoint = 0; UPDATE Def_Item SET Prix = Prix + 1; "
                                "UPDATE Agri SET Nom = Nom || 'x'"));
        std::filesystem::copy_file(other + "-wal", copy + "-wal");
    }
    const std::string wal = readFile(copy + "-wal");
    const std::string refusal = importChecked(copy, "a -wal file of another database", folder);
    if (refusal.empty()) GTEST_SKIP() << "the engine read the other database's pages as this one's";
    for (const char* part : {"copy.sqlite-wal", "telle quelle"})
        EXPECT_NE(refusal.find(part), std::string::npos) << part << " in " << refusal;
    EXPECT_EQ(refusal.find("endommag"), std::string::npos) << refusal;
    EXPECT_TRUE(readFile(copy + "-wal") == wal);
}

// ---------------------------------------------------------------- a writer meanwhile

int fromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Another program commits in a loop while the database is imported, opening and
// closing it each time: commit k names every farm "k-" and its number and gives
// every price k, so that rows of two commits read together show. An import takes
// one commit whole, or is refused saying another program holds or changes the
// file. TARVEL_WRITER_IMPORTS runs more imports.
void importWhileAnotherCommits(const GoodBase& good, const TempFolder& folder, bool wal) {
    const std::string path = folder.file(wal ? "wal.sqlite" : "journal.sqlite");
    std::filesystem::copy_file(good.path, path);
    {
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
        ASSERT_EQ(scalar(db, std::string("PRAGMA journal_mode = ") + (wal ? "WAL" : "DELETE")), wal ? "wal" : "delete");
    }
    testing::OtherProgram writer([&](const testing::OtherProgram::Child& child) {
        bool told = false;
        for (int k = 1; !child.stopAsked(); ++k) {
            DbConnection db;
            if (!db.open(path, DbConnection::Mode::Create)) continue;
            const std::string n = std::to_string(k);
            if (db.exec("BEGIN IMMEDIATE; UPDATE Agri SET Nom = '" + n + "-' || IdAgri; UPDATE Def_Item SET Prix = " +
                        n + "; COMMIT")) {
                if (!told) child.ready();
                told = true;
            } else {
                db.exec("ROLLBACK");
            }
            // Room between commits for a reader to take its lock.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return 0;
    });
    ASSERT_TRUE(writer.waitReady());
    const int imports = fromEnvironment("TARVEL_WRITER_IMPORTS", 10);
    int imported = 0;
    for (int k = 0; k < imports && !::testing::Test::HasFailure(); ++k) {
        DataSet target;
        const ImportOutcome in = importIntoFixture(target, path, folder);
        if (!in.imported) {
            const bool told = in.message.find("verrouill") != std::string::npos ||
                              in.message.find("pendant chaque lecture") != std::string::npos;
            EXPECT_TRUE(told) << "import " << k << ": " << in.message;
            continue;
        }
        ++imported;
        std::set<std::string> commits;
        for (const CL_Agriculteur* farm : target.V_Agriculteur)
            if (farm) commits.insert(farm->Nom.substr(0, farm->Nom.find('-')));
        std::set<float> prices;
        for (const CL_Vecteur<CL_Item>* items : {&target.V_Produit, &target.V_Charge})
            for (const CL_Item* item : *items)
                if (item) prices.insert(item->Prix);
        ASSERT_EQ(commits.size(), 1u) << "import " << k << " took the farms of two commits";
        ASSERT_EQ(prices.size(), 1u) << "import " << k << " took the prices of two commits";
        EXPECT_EQ(std::stof(*commits.begin()), *prices.begin())
            << "import " << k << " took the farms of one commit and the prices of another";
    }
    EXPECT_EQ(writer.stop(), 0);
    EXPECT_GT(imported, 0);
    std::printf("%s: %d of %d imports came in\n", wal ? "WAL" : "rollback journal", imported, imports);
}

TEST(DatabaseWriter, AnImportReadsOneCommitOfAWalDatabase) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    importWhileAnotherCommits(goodBase(), folder, true);
}

TEST(DatabaseWriter, AnImportReadsOneCommitOfADatabaseWithARollbackJournal) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    importWhileAnotherCommits(goodBase(), folder, false);
}

// ---------------------------------------------------------------- seeded damages

// What the good database is made of, for the damages to aim at.
struct Anatomy {
    struct Table {
        std::string name;
        long long rows = 0;
        std::vector<std::string> columns, key;
    };
    std::vector<Table> tables;                            // those with rows
    std::vector<std::pair<std::string, long long>> keyIndexes;  // name and number of columns
    std::string bytes;                                    // the file
    std::size_t pageSize = 4096;

    explicit Anatomy(const std::string& path) : bytes(readFile(path)) {
        DbConnection db;
        db.open(path, DbConnection::Mode::ReadOnly);
        pageSize = static_cast<std::size_t>(std::stoll(scalar(db, "PRAGMA page_size")));
        for (const TableDef& def : exportedTables()) {
            const long long rows = std::stoll(scalar(db, "SELECT count(*) FROM " + quotedIdentifier(def.name)));
            Table t{def.name, rows, {}, def.primaryKey};
            for (const ColumnDef& c : def.columns) t.columns.push_back(c.name);
            if (t.rows > 0) tables.push_back(std::move(t));
        }
        auto q = db.prepare("SELECT name, (SELECT count(*) FROM pragma_index_info(m.name)) FROM sqlite_master m "
                            "WHERE type = 'index' ORDER BY name");
        while (q.step() == DbStatement::Step::Row) keyIndexes.emplace_back(q.columnText(0), q.columnInt(1));
    }
};

struct Dice {
    std::mt19937_64 engine;
    explicit Dice(std::uint64_t seed) : engine(seed) {}
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(engine() % n); }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }
};

// Values a column may be given: empty, texts that are no numbers or look like
// them, numbers beyond what the model holds, reals where whole numbers go, and
// ordinary numbers.
const std::vector<std::string>& hostileValues() {
    static const std::vector<std::string> values = {
        "NULL", "''", "' '", "'abc'", "'0x10'", "' 12 '", "'12abc'", "1.5", "-0.5", "2147483648", "-2147483649",
        "9223372036854775807", "1e300", "-1e300", "1e-300", "X'00FF'", "CAST(X'C3' AS TEXT)", "'Vrai'", "-1", "0",
        "1", "2", "3", "7", "1000", "9999", "10000", "100", "101", "-2147483648", "2147483647", "12.25",
        "'" + std::string(3000, 'x') + "'", "'a' || char(0) || 'b'", "10", "311", "999"};
    return values;
}

// The families of damage the dice choose among.
constexpr std::size_t kDamageFamilies = 20;

// One damage of a family the dice choose (family); its description, or "" when it
// could not be made on this copy (another is then drawn).
std::string damageCopy(Dice& dice, const Anatomy& body, const std::string& copy, std::size_t& family) {
    const Anatomy::Table& table = dice.pick(body.tables);
    const int row = static_cast<int>(dice.below(static_cast<std::size_t>(table.rows)));
    const std::string& column = dice.pick(table.columns);
    const std::string named = table.name + " row " + std::to_string(row) + " ";
    auto bytes = [&](auto change) {
        std::string b = body.bytes;
        const std::string what = change(b);
        writeFile(copy, b);
        return what;
    };
    family = dice.below(kDamageFamilies);
    switch (family) {
        case 0:  // bytes changed here and there
            return bytes([&](std::string& b) {
                std::string what = "bytes";
                for (std::size_t n = 1 + dice.below(6); n > 0; --n) {
                    const std::size_t at = dice.below(b.size());
                    b[at] = static_cast<char>(b[at] ^ static_cast<char>(1 + dice.below(255)));
                    what += " " + std::to_string(at);
                }
                return what;
            });
        case 1:  // a run of bytes zeroed, or the file cut short
            return bytes([&](std::string& b) {
                const std::size_t at = dice.below(b.size());
                if (dice.below(2)) {
                    b.resize(dice.below(2) ? at : at / body.pageSize * body.pageSize);
                    return "cut at " + std::to_string(b.size());
                }
                const std::size_t n = std::min(b.size() - at, 1 + dice.below(512));
                std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), n, '\0');
                return "zeroed " + std::to_string(n) + " at " + std::to_string(at);
            });
        case 2:  // a page copied over another
            return bytes([&](std::string& b) {
                const std::size_t pages = b.size() / body.pageSize;
                const std::size_t from = dice.below(pages), to = dice.below(pages);
                std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(from * body.pageSize), body.pageSize,
                            b.begin() + static_cast<std::ptrdiff_t>(to * body.pageSize));
                return "page " + std::to_string(from) + " over " + std::to_string(to);
            });
        case 3:  // a row twice behind its key's index
            if (table.key.empty()) return {};
            return repeatBehindTheIndex(copy, table.name, row).empty() ? named + "twice behind its index" : "";
        case 4:  // the table without its key, a row twice or not
            return withoutKey(copy, table.name, dice.below(2) ? row : -1).empty() ? named + "without key" : "";
        case 5: {  // two indexes of as many columns swapped, the file's or two made for it
            if (dice.below(2)) {
                const Anatomy::Table& other = dice.pick(body.tables);
                const std::string& otherColumn = dice.pick(other.columns);
                if (!runOn(copy, {"CREATE INDEX zz_a ON " + quotedIdentifier(table.name) + " (" +
                                      quotedIdentifier(column) + ")",
                                  "CREATE INDEX zz_b ON " + quotedIdentifier(other.name) + " (" +
                                      quotedIdentifier(otherColumn) + ")"})
                         .empty())
                    return {};
                return swapRoots(copy, "zz_a", "zz_b").empty() ? named + column + " indexed with the index of " +
                                                                     other.name + " " + otherColumn
                                                               : "";
            }
            const auto& [a, width] = dice.pick(body.keyIndexes);
            std::vector<std::string> alike;
            for (const auto& [name, w] : body.keyIndexes)
                if (w == width && name != a) alike.push_back(name);
            if (alike.empty()) return {};
            const std::string b = dice.pick(alike);
            return swapRoots(copy, a, b).empty() ? "indexes " + a + " and " + b + " swapped" : "";
        }
        case 6: {  // two tables of the same columns swapped
            std::vector<std::string> alike;
            for (const Anatomy::Table& t : body.tables)
                if (t.columns == table.columns && t.name != table.name) alike.push_back(t.name);
            if (alike.empty()) return {};
            const std::string other = dice.pick(alike);
            return swapRoots(copy, table.name, other).empty() ? "tables " + table.name + " and " + other + " swapped"
                                                              : "";
        }
        case 7:  // a view, a table without row numbers or a computed column in a table's place
            switch (dice.below(3)) {
                case 0: return viewInPlace(copy, table.name, dice.below(2)).empty() ? named + "view" : "";
                case 1:
                    return rewritten(copy, table.name, "CASCADE)", "CASCADE) WITHOUT ROWID").empty()
                               ? named + "without rowid"
                               : "";
                default:
                    return runOn(copy, {"ALTER TABLE " + quotedIdentifier(table.name) +
                                        " ADD COLUMN zz_computed GENERATED ALWAYS AS (" + quotedIdentifier(column) +
                                        " + 1) VIRTUAL"})
                                   .empty()
                               ? named + "computed column"
                               : "";
            }
        case 8:  // a table dropped, or harmless objects added
            if (dice.below(2))
                return runOn(copy, {"DROP TABLE " + quotedIdentifier(table.name)}).empty() ? named + "dropped" : "";
            return runOn(copy, {"CREATE INDEX zz_index ON " + quotedIdentifier(table.name) + " (" +
                                    quotedIdentifier(column) + (dice.below(2) ? " DESC)" : ")"),
                                "CREATE VIEW zz_view AS SELECT * FROM " + quotedIdentifier(table.name),
                                "ALTER TABLE " + quotedIdentifier(table.name) + " ADD COLUMN zz_more TEXT"})
                           .empty()
                       ? named + "objects added"
                       : "";
        case 9: {  // a declared type or column name changed in the schema's text
            const std::string from = dice.below(2) ? "\"" + column + "\" " : " DOUBLE";
            const std::string to = dice.below(2) ? "\"" + column + "x\" " : " TEXT";
            return runOn(copy, {"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, '" + from +
                                "', '" + to + "') WHERE name = '" + table.name + "'"})
                           .empty()
                       ? named + from + "->" + to
                       : "";
        }
        case 10: {  // an index made stale: its table's rows changed behind its back
            if (table.key.empty()) return {};
            const std::string t = quotedIdentifier(table.name);
            const std::string value = dice.pick(hostileValues());
            if (!runOn(copy, {"CREATE TABLE zz_copy AS SELECT * FROM " + t + " ORDER BY rowid",
                              "UPDATE zz_copy SET " + quotedIdentifier(column) + " = " + value +
                                  " WHERE rowid = (SELECT rowid FROM zz_copy ORDER BY rowid LIMIT 1 OFFSET " +
                                  std::to_string(row) + ")"})
                     .empty())
                return {};
            return swapRoots(copy, table.name, "zz_copy").empty() ? named + column + " = " + value + " behind its index"
                                                                  : "";
        }
        case 11: {  // a key or link given the value another row holds there
            const std::string t = quotedIdentifier(table.name);
            std::vector<std::string> keys = table.key;
            for (const TableDef& def : exportedTables())
                if (def.name == table.name)
                    for (const ForeignKeyDef& link : def.foreignKeys)
                        keys.insert(keys.end(), link.columns.begin(), link.columns.end());
            if (keys.empty()) return {};
            const std::string& key = dice.pick(keys);
            const std::string other = std::to_string(dice.below(static_cast<std::size_t>(table.rows)));
            return setValue(copy, table.name, key, row,
                            "(SELECT " + quotedIdentifier(key) + " FROM " + t + " ORDER BY rowid LIMIT 1 OFFSET " +
                                other + ")")
                           .empty()
                       ? named + key + " as row " + other + "'s"
                       : "";
        }
        case 12: {  // records renumbered, the rows naming them following; or a formula's node made an element
            if (dice.below(2)) {
                if (table.key.size() != 1) return {};
                const std::string key = quotedIdentifier(table.key[0]);
                const std::string by = dice.pick(std::vector<std::string>{"1", "1000", "-1"});
                return runCascading(copy, {"UPDATE " + quotedIdentifier(table.name) + " SET " + key + " = " + key +
                                           " + " + by})
                               .empty()
                           ? table.name + " renumbered by " + by
                           : "";
            }
            const std::string tree = dice.below(2) ? "Arbre" : "Agri_FormuleArbre";
            long long nodes = 0;
            for (const Anatomy::Table& t : body.tables)
                if (t.name == tree) nodes = t.rows;
            if (nodes == 0) return {};
            const std::string at = std::to_string(dice.below(static_cast<std::size_t>(nodes)));
            return runOn(copy, {"UPDATE " + tree + " SET code = 310 WHERE rowid = (SELECT rowid FROM " + tree +
                                " ORDER BY rowid LIMIT 1 OFFSET " + at + ")"})
                           .empty()
                       ? tree + " row " + at + " made an element"
                       : "";
        }
        case 13: {  // tables missing: a few, or all of them
            if (dice.below(4) == 0)
                return runOn(copy, droppingTables()).empty() ? std::string("every table dropped") : "";
            std::vector<std::string> statements;
            std::string what = "dropped:";
            for (std::size_t n = 2 + dice.below(4); n > 0; --n) {
                const std::string& name = dice.pick(exportedTables()).name;
                if (std::find(statements.begin(), statements.end(), "DROP TABLE " + quotedIdentifier(name)) !=
                    statements.end())
                    continue;
                statements.push_back("DROP TABLE " + quotedIdentifier(name));
                what += " " + name;
            }
            return runOn(copy, statements).empty() ? what : "";
        }
        case 14: {  // a table written back in another order: it comes in as the good one
            const bool shuffled = dice.below(2) == 0;
            return reordered(copy, table.name, shuffled).empty()
                       ? table.name + (shuffled ? " rows shuffled" : " rows last first")
                       : "";
        }
        case 15: {  // a link left empty or leading below 0
            const TableDef* def = findTable(table.name);
            if (!def || def->foreignKeys.empty()) return {};
            const ForeignKeyDef& link = dice.pick(def->foreignKeys);
            const std::string& linkColumn = dice.pick(link.columns);
            const std::string value = dice.pick(std::vector<std::string>{"NULL", "-1", "-7", "-2147483648"});
            return setValue(copy, table.name, linkColumn, row, value).empty() ? named + linkColumn + " = " + value
                                                                              : "";
        }
        case 16: {  // a fixed table's row renumbered (its lines following) or renamed
            std::vector<const TableDef*> fixed;
            for (const TableDef& t : exportedTables())
                if (!t.fixedRows.empty()) fixed.push_back(&t);
            const TableDef& t = *dice.pick(fixed);
            const FixedRow r = t.fixedRows[dice.below(t.fixedRows.size())];
            const std::string id = quotedIdentifier(t.columns[0].name);
            if (dice.below(3) == 0)
                return setValue(copy, t.name, t.columns[1 + dice.below(2)].name, static_cast<int>(r.id - 1), "'zz'")
                               .empty()
                           ? t.name + " row " + std::to_string(r.id) + " renamed"
                           : "";
            const std::string to = dice.pick(std::vector<std::string>{"0", "-1", "100", std::to_string(r.id + 1)});
            return runCascading(copy, {"UPDATE " + quotedIdentifier(t.name) + " SET " + id + " = " + to + " WHERE " +
                                       id + " = " + std::to_string(r.id)})
                           .empty()
                       ? t.name + " row " + std::to_string(r.id) + " renumbered " + to
                       : "";
        }
        case 17: {  // the file cut short or lengthened, by a few bytes or whole pages
            const long long pages = static_cast<long long>(body.pageSize);
            const long long cuts[] = {1, 2, 7, pages, 3 * pages, -1, -pages};
            const long long cut = cuts[dice.below(std::size(cuts))];
            return resized(copy, cut).empty() ? "file cut by " + std::to_string(cut) + " bytes" : "";
        }
        case 18: {  // a column named as the row number, holding the row numbers reversed
            const std::vector<std::string> names = {"rowid", "oid", "_rowid_", "ROWID"};
            const std::string& name = dice.pick(names);
            const std::string t = quotedIdentifier(table.name);
            const std::string rowNumber = name == "_rowid_" ? "oid" : "_rowid_";
            return runOn(copy, {"ALTER TABLE " + t + " ADD COLUMN " + quotedIdentifier(name) + " INTEGER",
                                "UPDATE " + t + " SET " + quotedIdentifier(name) + " = -" + rowNumber})
                           .empty()
                       ? named + "column " + name
                       : "";
        }
        default: {  // a value changed
            const std::string value = dice.pick(hostileValues());
            return setValue(copy, table.name, column, row, value).empty() ? named + column + " = " + value : "";
        }
    }
}

// A fixed number of seeded damages. TARVEL_HOSTILE_COPIES and TARVEL_HOSTILE_SEED
// run a longer search or another one; each copy has dice of its own, so that
// TARVEL_HOSTILE_FIRST=k starts again at the copy a failure names.
TEST(HostileDatabase, SeededDamagesAreRefusedWithTheDataAsTheyWereOrComeInAsTheirRowsSay) {
    const GoodBase& good = goodBase();
    const Anatomy body(good.path);
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    const int copies = fromEnvironment("TARVEL_HOSTILE_COPIES", 200);
    const int seed = fromEnvironment("TARVEL_HOSTILE_SEED", 72);
    const int first = fromEnvironment("TARVEL_HOSTILE_FIRST", 0);
    int refused = 0;
    std::vector<int> made(kDamageFamilies, 0);
    for (int k = first; k < first + copies; ++k) {
        Dice dice(static_cast<std::uint64_t>(seed) * 1000003u + static_cast<std::uint64_t>(k));
        const std::string copy = folder.file("copy.sqlite");
        std::string what;
        std::size_t family = 0;
        do {
            std::filesystem::copy_file(good.path, copy, std::filesystem::copy_options::overwrite_existing);
            what = damageCopy(dice, body, copy, family);
        } while (what.empty());
        ++made[family];
        what = "copy " + std::to_string(k) + " (seed " + std::to_string(seed) + "): " + what;
        refused += importChecked(copy, what, folder).empty() ? 0 : 1;
        if (::testing::Test::HasFailure()) break;
    }
    // Both outcomes were met, and a run of the usual length made every family.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, copies);
    if (copies >= 200) {
        for (std::size_t f = 0; f < kDamageFamilies; ++f) EXPECT_GT(made[f], 0) << "no damage of family " << f;
    }
}

}  // namespace
}  // namespace tarvel::access
