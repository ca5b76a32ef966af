#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "access/access_schema.h"
#include "access/db_connection.h"
#include "access/table_checks.h"
#include "access_test_support.h"

namespace tarvel::access {
namespace {

using testing::createTables;
using testing::scalar;
using testing::TempFolder;
using testing::twoTableSchema;

TEST(AccessSchema, CreationOrderNamesTheSeventyFourTablesOnce) {
    const auto& order = creationOrder();
    ASSERT_EQ(order.size(), 74u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 74u);
    EXPECT_EQ(order.front(), "_Definitions");
    EXPECT_EQ(order[21], "Alea_Item");
    EXPECT_EQ(order[70], "Projet");
    EXPECT_EQ(order.back(), "Agri_RepartItem");
}

TEST(AccessSchema, TheGroupsTablesComeInCreationOrderAndAreFoundByName) {
    const auto& schema = databaseSchema();
    const auto& order = creationOrder();
    std::size_t last = 0;
    for (const auto& t : schema) {
        const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), t.name) -
                                                 order.begin());
        EXPECT_LT(at, order.size()) << t.name << " is not a table of the database";
        EXPECT_GE(at, last) << t.name;
        last = at;
        EXPECT_EQ(findTable(t.name), &t);
    }
    EXPECT_EQ(findTable("NoSuchTable"), nullptr);
}

TEST(AccessSchema, StatementsDeclareTypesKeysAndCascades) {
    const auto sql = createSchemaSql(twoTableSchema());
    ASSERT_EQ(sql.size(), 2u);
    EXPECT_EQ(sql[0],
              "CREATE TABLE \"Parent\" (\"IdParent\" INT NOT NULL, \"Nom\" TEXT, \"Prix\" DOUBLE, "
              "\"Actif\" BIT, \"Notes\" TEXT, PRIMARY KEY (\"IdParent\"))");
    EXPECT_EQ(sql[1],
              "CREATE TABLE \"Enfant\" (\"IdParent\" INTEGER NOT NULL, \"IdEnfant\" INTEGER NOT NULL, "
              "\"Ann\xC3\xA9" "e\" INTEGER, \"Valeur\" DOUBLE, PRIMARY KEY (\"IdParent\", \"IdEnfant\"), "
              "FOREIGN KEY (\"IdParent\") REFERENCES \"Parent\" (\"IdParent\") "
              "ON DELETE CASCADE ON UPDATE CASCADE)");
    EXPECT_STREQ(sqlTypeName(SqlType::Counter), "INTEGER");  // never INTEGER PRIMARY KEY
}

TEST(AccessSchema, TheCreatedDatabaseKeepsTextsCascadesAndRefusesDanglingRows) {
    TempFolder folder;
    DbConnection db;
    ASSERT_TRUE(db.open(folder.file("s.sqlite"), DbConnection::Mode::Create));
    ASSERT_TRUE(createTables(db, twoTableSchema())) << db.error();

    // Texts declared STRING or MEMO stay texts.
    ASSERT_TRUE(db.exec("INSERT INTO Parent VALUES (7, 'z', 0, 0, ''), (1, '0012', 1.5, 1, '1e3')"));
    // Rows come back in the order written, not renumbered by their key.
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdParent) FROM (SELECT IdParent FROM Parent ORDER BY rowid)"),
              "7,1");
    ASSERT_TRUE(db.exec("DELETE FROM Parent WHERE IdParent = 7"));
    EXPECT_EQ(scalar(db, "SELECT typeof(Nom) || '/' || Nom || '/' || Notes FROM Parent"),
              "text/0012/1e3");
    // A key column refuses NULL.
    EXPECT_FALSE(db.exec("INSERT INTO Parent (Nom) VALUES ('x')"));
    // A child naming no parent is refused; one naming a parent goes in.
    EXPECT_FALSE(db.exec("INSERT INTO Enfant VALUES (2, 1, 2020, 0)"));
    ASSERT_TRUE(db.exec("INSERT INTO Enfant VALUES (1, 1, 2020, 0), (1, 2, 2021, 0)"));
    // Renumbering and deleting the parent carry to its children.
    ASSERT_TRUE(db.exec("UPDATE Parent SET IdParent = 5"));
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Enfant WHERE IdParent = 5"), "2");
    ASSERT_TRUE(db.exec("DELETE FROM Parent"));
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Enfant"), "0");
}

TEST(AccessSchema, AleaItemIsWidenedByAHundredYearColumns) {
    TempFolder folder;
    DbConnection db;
    ASSERT_TRUE(db.open(folder.file("w.sqlite"), DbConnection::Mode::Create));
    const std::vector<TableDef> tables = {
        {"Alea_Item", {{"IdAleas", SqlType::Integer}, {"IdAleaItem", SqlType::Integer}},
         {"IdAleas", "IdAleaItem"}, {}}};
    ASSERT_TRUE(createTables(db, withWidenedAleaItem(tables)));
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM pragma_table_info('Alea_Item')"), "102");
    EXPECT_EQ(scalar(db, "SELECT name FROM pragma_table_info('Alea_Item') WHERE cid = 2"), "An1");
    EXPECT_EQ(scalar(db, "SELECT type FROM pragma_table_info('Alea_Item') WHERE name = 'An100'"),
              "DOUBLE");
}

TEST(AccessSchema, DeletingAFarmDeletesItsRowsAndVariants) {
    if (!findTable("Agri") || !findTable("Agri_DefSim")) GTEST_SKIP() << "the farm tables are not there yet";
    TempFolder folder;
    DbConnection db;
    ASSERT_TRUE(db.open(folder.file("farms.sqlite"), DbConnection::Mode::Create));
    for (const auto& sql : createSchemaSql()) ASSERT_TRUE(db.exec(sql)) << sql << ": " << db.error();
    ASSERT_TRUE(db.exec("INSERT INTO Agri (IdAgri) VALUES (1), (3)"));
    ASSERT_TRUE(db.exec("INSERT INTO Agri (IdAgri, OrVar) VALUES (2, 1)"));  // a variant of farm 1
    ASSERT_TRUE(db.exec("INSERT INTO Agri_DefSim (NoAgri) VALUES (1), (2), (3)"));
    EXPECT_FALSE(db.exec("INSERT INTO Agri_DefSim (NoAgri) VALUES (9)"));  // no farm 9
    ASSERT_TRUE(db.exec("DELETE FROM Agri WHERE IdAgri = 1"));
    EXPECT_EQ(scalar(db, "SELECT group_concat(IdAgri) FROM Agri"), "3");
    EXPECT_EQ(scalar(db, "SELECT group_concat(NoAgri) FROM Agri_DefSim"), "3");
}

// A count no rows can meet is refused at the row announcing it: the rows after it
// are not read (the last row's key, no number, is never reached).
TEST(AccessTableChecks, ACountNoRowsCanMeetIsRefusedAtTheRowAnnouncingIt) {
    const std::vector<TableDef> tables = {
        {"Noeud", {{"Id", SqlType::Integer}, {"nbr", SqlType::Integer}, {"no", SqlType::Integer}}, {"Id", "no"}, {},
         {}, {}, {{"nbr", "no", 5}}}};
    struct Case {
        const char* name;
        const char* rows;
        std::vector<std::string> said;  // empty: the rows pass
    };
    const std::vector<Case> cases = {
        {"more than the most", "(1, 6, 0), (1, 6, 'x')", {"Noeud", "Id=1, no=0", "nbr", "6", "5"}},
        {"a row numbered past the count", "(1, 2, 0), (1, 2, 2), (1, 2, 'x')", {"Noeud", "Id=1, no=2", "nbr", "2"}},
        {"a count of none with a row", "(1, 0, 0)", {"nbr", "0"}},
        {"rows the count announces", "(1, 3, 0), (1, 3, 1), (1, 3, 2), (2, 5, 4)", {}},
        {"a negative count, which announces nothing", "(1, -1, 7)", {}},
        {"no count", "(1, NULL, 7)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        DbConnection db;
        ASSERT_TRUE(db.open(folder.file("counts.sqlite"), DbConnection::Mode::Create));
        ASSERT_TRUE(createTables(db, tables));
        ASSERT_TRUE(db.exec("INSERT INTO Noeud VALUES " + std::string(c.rows))) << db.error();
        const std::string why = checkTables(tables, db);
        if (c.said.empty()) {
            EXPECT_EQ(why, "");
            continue;
        }
        for (const std::string& part : c.said) EXPECT_NE(why.find(part), std::string::npos) << part << " in " << why;
        EXPECT_EQ(why.find("\xAB x \xBB"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace tarvel::access
