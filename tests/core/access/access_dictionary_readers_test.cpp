/*
 * Checks how units, VAT rates, categories, items, calendars and animal kinds are read from a
 * database into a DataSet, above all when rows are unmarked, lack their links or hold values out
 * of range. A test plants raw rows with SQL, runs reader steps by id in the order given, then
 * looks at the objects and their links. Two outcomes are kept apart: a problem is reported while
 * the import goes on, whereas a failure ends the run. Units, rates and categories are read ahead
 * of the items that link to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_run.h"
#include "access_test_support.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary_readers_test {

// The dictionary's tables without their keys, so that a test can plant the rows a
// damaged or foreign database would hold; the readers run on them by step id.
struct DictionaryReaders : ::testing::Test {
    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    testing::TempFolder folder;
    DbConnection db;
    // Shared by successive calls to read within one test, so a later call starts from what the
    // earlier ones loaded.
    DataSet data;
    StepLog log;

    void SetUp() override {
        ASSERT_TRUE(db.open(folder.file("lu.sqlite"), DbConnection::Mode::Create)) << db.error();
        // Columns are created in schema order, and the tests insert values by position without
        // naming columns. Adding or moving a column in the schema therefore means changing the
        // INSERT texts below.
        for (const TableDef& t : dictionaryTables()) {
            std::string sql = "CREATE TABLE " + t.name + " (";
            for (size_t c = 0; c < t.columns.size(); ++c) {
                const SqlType type = t.columns[c].type;
                // SQLite takes these types as affinities and not as strict limits, so an INTEGER
                // column accepts 4294967296, which a test below plants.
                sql += (c ? ", " : "") + t.columns[c].name + " " +
                       (type == SqlType::String || type == SqlType::Memo ? "TEXT"
                        : type == SqlType::Double                        ? "DOUBLE"
                                                                         : "INTEGER");
            }
            ASSERT_TRUE(db.exec(sql + ")")) << db.error();
        }
    }

    // A failed ASSERT_TRUE returns from this function but not from the test that called it, which
    // runs on without its rows. The text may hold several statements separated by semicolons.
    void plant(const std::string& sql) { ASSERT_TRUE(db.exec(sql)) << db.error() << " in " << sql; }

    // Runs the readers named, in order, on `data`; the run's failure, if any.
    std::string read(std::vector<std::string> ids, std::vector<std::string>* problems = nullptr) {
        const GroupSteps steps = dictionarySteps();
        // A new run for each call starts without problems or failure, though it works on the same
        // data, database and log.
        ImportRun run(data, db, log);
        for (const std::string& id : ids) {
            bool found = false;
            for (const NamedReader& r : steps.readers)
                if (r.id == id) {
                    r.read(run);
                    found = true;
                }
            // A misspelt id fails the test under its own name; otherwise the step would be skipped
            // in silence and a later check would fail for no clear reason.
            EXPECT_TRUE(found) << id;
            if (run.failed()) break;
        }
        // Comes after the readers so that it sees the elements they loaded, and it runs even when
        // one of them failed. The group may have no such step, hence the check.
        if (steps.raiseNextNumbers) steps.raiseNextNumbers(data);
        // Copied out because the run that holds the list ends with this call.
        if (problems) *problems = run.problems;
        return run.failure;
    }
};

TEST_F(DictionaryReaders, CurrencyFollowsTheLastMarkedRowOrTheFirstRow) {
    struct Case {
        const char* marks;  // Monnaie of the three rows
        int currency;
    };
    // The rows come in the order of their numbers (2, 5, 7), whatever their order in the table.
    const Case cases[] = {{"0,1,1", 7}, {"0,0,0", 2}, {"1,0,0", 5}, {"NULL,1,0", 7}};
    // The marks go to rows 5, 7 and 2 in that order. So "0,1,1" marks 7 and 2, and 7 wins as the
    // last by number, although row 2 is inserted last. "0,0,0" marks none and gives 2, the lowest
    // number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        plant("DELETE FROM SystemeUnite");
        const std::string marks = c.marks;
        // Returns the k-th mark, counting from 0. For "NULL,1,0" and k = 1, from moves to 5 and
        // the next comma is at 6, giving "1". For the last mark find returns npos, and substr then
        // takes the rest of the text.
        const auto mark = [&marks](int k) {
            size_t from = 0;
            for (int i = 0; i < k; ++i) from = marks.find(',', from) + 1;
            return marks.substr(from, marks.find(',', from) - from);
        };
        plant("INSERT INTO SystemeUnite VALUES (5, 'a', 'b', 'c', 1, 1, " + mark(0) + ")");
        plant("INSERT INTO SystemeUnite VALUES (7, 'd', 'e', 'f', 2, 2, " + mark(1) + ")");
        plant("INSERT INTO SystemeUnite VALUES (2, 'g', 'h', 'i', 3, 3, " + mark(2) + ")");
        EXPECT_EQ(read({"LireSystemeUnite"}), "");
        // Still three on the later passes, although data is not cleared between cases: the reader
        // replaces the earlier units and does not add to them.
        ASSERT_EQ(data.V_SystemeUnite.Nbelt, 3);
        ASSERT_NE(data.SysMonnaie, nullptr);
        EXPECT_EQ(data.SysMonnaie->No, c.currency);
        // One mark, on the currency.
        for (const CL_SystemeUnite* s : data.V_SystemeUnite) EXPECT_EQ(s->Monnaie, s == data.SysMonnaie ? 'O' : 'N');
    }
}

// The default rate has no fallback, unlike the currency: rate 4 is the first row but has no mark,
// and TvaDefaut must stay null.
TEST_F(DictionaryReaders, VatRatesWithoutMarksLeaveNoDefault) {
    plant("INSERT INTO TVA VALUES (4, 'Normal', 19.6000003814697, 0, 0), (9, 'Immo', 20, 0, 1)");
    EXPECT_EQ(read({"LireTva"}), "");
    ASSERT_EQ(data.V_Tva.Nbelt, 2);
    EXPECT_EQ(data.TvaDefaut, nullptr);
    ASSERT_NE(data.TvaImmo, nullptr);
    EXPECT_EQ(data.TvaImmo->No, 9);
    // The table holds the float 19.6 written out with a double's digits, 19.6000003814697.
    // Narrowed to float it must be exactly 19.6f, so no tolerance is given.
    EXPECT_EQ(data.V_Tva[0]->Taux, 19.6f);
}

// Links as the data file's reader makes them: no unit system, the currency's; a
// category that is gone, the first of the kind; no category at all, left out.
TEST_F(DictionaryReaders, ItemLinksFallBackAsTheDataFileReaderDoes) {
    // Unit 8 carries the mark and is thus the currency, which has to stand in for the missing unit
    // of item 10.
    plant("INSERT INTO SystemeUnite VALUES (3, 'kg', 't', 'kt', 1000, 1000, 0), (8, 'e', 'ke', 'Me', 1, 1, 1)");
    plant("INSERT INTO TVA VALUES (1, 'Normal', 20, 1, 1)");
    plant("INSERT INTO Def_Categ VALUES (1, 6, 'Grains', NULL), (1, 2, 'Fruits', 'notes')");
    // The category comes before the kind here, the reverse of Def_Categ: (99, 1, 12, ...) is
    // product 12 of category 99, and (4, 6, 13, ...) is item 13 of kind 6, a kind for which no
    // category is planted.
    plant("INSERT INTO Def_Item VALUES (6, 1, 10, 'Sans unite', NULL, 5, 1), (2, 1, 11, 'Avec', 3, 6, NULL),"
          " (99, 1, 12, 'Categorie perdue', 3, 7, 1), (4, 6, 13, 'Sans categorie du tout', NULL, NULL, 1)");
    std::vector<std::string> problems;
    EXPECT_EQ(read({"LireSystemeUnite", "LireTva", "R_DefCatProduit", "R_DefCatChStruct", "R_DefItemProduit",
                    "R_DefItemChStruct"},
                   &problems),
              "");
    ASSERT_EQ(data.V_CatProduit.Nbelt, 2);
    EXPECT_EQ(data.V_CatProduit[0]->No, 2);
    EXPECT_EQ(data.V_CatProduit[0]->Notes, "notes");
    EXPECT_EQ(data.V_CatProduit[1]->Notes, "");

    struct Expected {
        int no, category, unit, vat;
        float price;
    };
    // Item 12 lost category 99 and gets 2, the first by number, although 6 was planted first. The
    // order 11, 10, 12 matches the categories as planted (2, 6, 99), so item 12 stays last even
    // though it ends up in category 2.
    const Expected expected[] = {{11, 2, 3, -1, 6}, {10, 6, 8, 1, 5}, {12, 2, 3, 1, 7}};
    ASSERT_EQ(data.V_Produit.Nbelt, 3);
    for (int k = 0; k < 3; ++k) {
        const CL_Item& i = *data.V_Produit[k];
        const Expected& e = expected[k];
        SCOPED_TRACE(i.Nom);
        EXPECT_EQ(i.No, e.no);
        EXPECT_EQ(i.NoCategorie, e.category);
        // Comparing addresses shows that the link points at the element loaded into data, not at a
        // copy.
        EXPECT_EQ(i.Categorie, data.V_CatProduit.trouve(e.category));
        EXPECT_EQ(i.NoSysteme, e.unit);
        EXPECT_EQ(i.Systeme, data.V_SystemeUnite.trouve(e.unit));
        EXPECT_EQ(i.NoTva, e.vat);
        EXPECT_EQ(i.Tva, data.V_Tva.trouve(e.vat));
        EXPECT_EQ(i.Prix, e.price);
    }
    // No structure-charge category: its item is left out, and said.
    EXPECT_EQ(data.V_Chstruct.Nbelt, 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Sans categorie du tout"), std::string::npos);
}

// What the data file's reader keeps true of every data set: the two fixed
// externality categories, and the default rate on family receipts and expenses.
TEST_F(DictionaryReaders, FixedExternalityCategoriesAndFamilyRatesHoldAsAfterAFileRead) {
    plant("INSERT INTO TVA VALUES (0, 'Aucune', 0, 0, 0), (1, 'Normal', 20, 1, 0)");
    // Category 4 is left out on purpose of the check below: the reader has to supply it, which
    // makes three categories from two rows.
    plant("INSERT INTO Def_Categ VALUES (3, 3, 'Positive', NULL), (3, 7, 'Autre', NULL), (9, 0, 'Salaires', NULL),"
          " (10, 0, 'Menage', NULL)");
    plant("INSERT INTO Def_Item VALUES (0, 9, 0, 'Salaire', NULL, NULL, 0), (0, 10, 0, 'Vie', NULL, NULL, NULL),"
          " (7, 3, 0, 'Bruit', NULL, NULL, NULL)");
    EXPECT_EQ(read({"LireTva", "R_DefCatExternalite", "R_DefCatRecFam", "R_DefCatDepFam", "R_DefItemExternalite",
                    "R_DefItemRecFam", "R_DefItemDepFam"}),
              "");
    ASSERT_EQ(data.V_CatExternalite.Nbelt, 3);
    const CL_Categorie* negative = data.V_CatExternalite.trouve(4);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->Nom, "N\xE9gative");
    EXPECT_EQ(negative->Supprimable, 0);
    // Category 3 does come from the table, but the planted rows have no value for this, so the
    // reader has to set it by number.
    EXPECT_EQ(data.V_CatExternalite.trouve(3)->Supprimable, 0);
    ASSERT_EQ(data.V_Externalite.Nbelt, 1);
    EXPECT_EQ(data.V_Externalite[0]->Categorie, data.V_CatExternalite.trouve(7));
    // One family item was planted with rate 0 and the other with NULL. Both must end on rate 1, so
    // the default replaces even a rate that exists.
    for (const CL_Vecteur<CL_Item>* family : {&data.V_RecFam, &data.V_DepFam}) {
        ASSERT_EQ(family->Nbelt, 1);
        EXPECT_EQ((*family)[0]->NoTva, 1);
        EXPECT_EQ((*family)[0]->Tva, data.TvaDefaut);
    }
}

// Without a currency nothing stands in for an absent unit system.
TEST_F(DictionaryReaders, WithoutUnitSystemsItemsKeepNoUnit) {
    plant("INSERT INTO Def_Categ VALUES (11, 0, 'Travail', NULL)");
    plant("INSERT INTO Def_Item VALUES (0, 11, 4, 'UTH', NULL, NULL, NULL), (0, 11, 5, 'Heures', 2, NULL, NULL)");
    // The unit step runs on an empty table, which must neither fail the import nor produce a
    // currency.
    EXPECT_EQ(read({"LireSystemeUnite", "R_DefCatVariable", "R_DefItemVariable"}), "");
    EXPECT_EQ(data.SysMonnaie, nullptr);
    ASSERT_EQ(data.V_Variable.Nbelt, 2);
    EXPECT_EQ(data.V_Variable[0]->NoSysteme, -1);
    EXPECT_EQ(data.V_Variable[1]->NoSysteme, 2);  // the number kept, no link
    for (const CL_Item* i : data.V_Variable) EXPECT_EQ(i->Systeme, nullptr);
}

TEST_F(DictionaryReaders, PeriodsGetTheirDaysAndHoursAndNextNumbers) {
    plant("INSERT INTO Def_Categ VALUES (5, 4, 'Champ', 'n'), (5, 1, 'Etable', NULL)");
    // The values run calendar, kind, period, name, first day and month, last day and month,
    // percentage available, hours per day. Calendar 3 has no row in Def_Categ, which makes its
    // period an orphan.
    plant("INSERT INTO Def_Calendrier VALUES (4, 5, 6, 'Ete', 1, 6, 30, 6, 50, 7.5),"
          " (4, 5, 2, 'Hiver', 1, 12, 31, 1, 100, 8), (1, 5, 6, 'Tout', 1, 1, 31, 12, 100, 8),"
          " (3, 5, 0, 'Orpheline', 1, 1, 2, 1, 100, 8)");
    std::vector<std::string> problems;
    EXPECT_EQ(read({"LireR_DefCatCalendrier", "LireR_DefCalendrier"}, &problems), "");
    // The period of no calendar read is left out, and said.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Orpheline"), std::string::npos);
    ASSERT_EQ(data.V_Calendrier.Nbelt, 2);
    // Calendars come by number, 1 then 4, although 4 was planted first.
    const CL_Calendrier& field = *data.V_Calendrier[1];
    EXPECT_EQ(field.No, 4);
    ASSERT_EQ(field.V_Periode.Nbelt, 2);
    // By number: winter first, across the year's end.
    const CL_Periode& winter = *field.V_Periode[0];
    EXPECT_EQ(winter.Nom, "Hiver");
    // The length is the difference between the two dates, without counting the last day: 31 days
    // from 1 December to 1 January and 30 more to 31 January make 61. At 100 percent and 8 hours
    // that is 61 * 8 = 488 hours.
    EXPECT_EQ(winter.Duree, 61);
    EXPECT_FLOAT_EQ(winter.JDispo, 61);
    EXPECT_FLOAT_EQ(winter.HDispo, 488);
    const CL_Periode& summer = *field.V_Periode[1];
    // From 1 to 30 June is 29 days; 50 percent of them gives 14.5, and 7.5 hours a day gives
    // 108.75.
    EXPECT_EQ(summer.Duree, 29);
    EXPECT_FLOAT_EQ(summer.JDispo, 14.5f);
    EXPECT_FLOAT_EQ(summer.HDispo, 108.75f);
    // The next number is one above the highest in use, 6 + 1, and not the count of periods, which
    // is two here and one in the other calendar.
    EXPECT_EQ(field.V_Periode.NoX, 7);
    EXPECT_EQ(data.V_Calendrier[0]->V_Periode.NoX, 7);
}

TEST_F(DictionaryReaders, ValuesTheModelCannotHoldFailTheImportWithTheirPlace) {
    struct Case {
        const char* rows;
        std::vector<std::string> readers;
        const char* named;
    };
    // 4294967296 is 2 to the power 32, which would turn into 0 if cut to 32 bits and pass for a
    // real category. The second value fits 32 bits but is still refused, and that failure must
    // name the period.
    const Case cases[] = {
        {"INSERT INTO Def_Categ VALUES (1, 4294967296, 'Trop grand', NULL)", {"R_DefCatProduit"}, "IdDefCateg"},
        {"INSERT INTO Def_Categ VALUES (5, 1, 'C', NULL); INSERT INTO Def_Calendrier VALUES "
         "(1, 5, 0, 'Longue', 1, 1, 31, 12, 2000000000, 8)",
         {"LireR_DefCatCalendrier", "LireR_DefCalendrier"},
         "Longue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // The cases share one database, so rows left from the one before would be read again.
        plant("DELETE FROM Def_Categ; DELETE FROM Def_Calendrier");
        plant(c.rows);
        const std::string failure = read(c.readers);
        EXPECT_NE(failure.find(c.named), std::string::npos) << failure;
    }
}

// An animal whose category is gone is left out and reported, whereas a product in the same
// position falls back to the first category. Category 0 is a real number here and must be found.
TEST_F(DictionaryReaders, AnimalKindsKeepTheirNumbersAndNeedTheirHerdCategory) {
    plant("INSERT INTO TVA VALUES (2, 'Reduit', 5.5, 0, 0)");
    plant("INSERT INTO Def_Categ VALUES (4, 0, 'Bovins', NULL)");
    plant("INSERT INTO Def_Bestiaux VALUES (0, 4, 5, 'Vache', 3, 2, 1200, 1100, 3, 90, 0, 0, 0, 0, 0, 0),"
          " (0, 4, 3, 'Veau', -1, NULL, 300, 250, 0, 0, 0, 0, 0, 0, 0, 0),"
          " (7, 4, 9, 'Perdu', -1, NULL, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)");
    std::vector<std::string> problems;
    EXPECT_EQ(read({"LireTva", "R_DefCatBestiaux", "LireR_DefBestiaux"}, &problems), "");
    ASSERT_EQ(data.V_Bestiaux.Nbelt, 2);
    const CL_Bestiaux& calf = *data.V_Bestiaux[0];
    EXPECT_EQ(calf.No, 3);
    EXPECT_EQ(calf.NoTva, -1);
    EXPECT_EQ(calf.NoOrigine, -1);
    const CL_Bestiaux& cow = *data.V_Bestiaux[1];
    EXPECT_EQ(cow.Tva, data.V_Tva.trouve(2));
    EXPECT_EQ(cow.Categorie, data.V_CatBestiaux.trouve(0));
    // This is the number of the calf and not its place in the list, which is 0; Donne[0] below
    // likewise holds the number 3.
    EXPECT_EQ(cow.NoOrigine, 3);
    EXPECT_EQ(cow.Donne[0], 3);
    EXPECT_EQ(cow.DonnePcent[0], 90.0f);
    EXPECT_EQ(cow.ValInv, 1100.0f);
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace tarvel::access::dictionary_readers_test
