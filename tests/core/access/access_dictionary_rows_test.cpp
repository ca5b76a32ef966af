/*
 * Runs the dictionary group's export writers into a new SQLite database and compares the rows they
 * leave with literals worked out by hand. The fixture makes the tables, a test fills or spoils the
 * data set, and write() then runs the steps in the order of the export list and keeps the refusal
 * count and log texts for the assertions. Rows are read back as plain strings, so NULLs, numbers
 * and accented texts go through one comparison. The step lists also serve to check that the group
 * gives each step id exactly once.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "access_fixture.h"
#include "access_test_support.h"
#include "common/text.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary_rows_test {

using Rows = std::vector<std::string>;

// The steps the drivers run for this group, as they log them, in their order.
const char* const kExportSteps[] = {
    "EcrireDefinitions", "EcrireAleas", "EcrireAteliers", "EcrireAteListItem", "EcrireAgriValeur",
    "EcrireSystemeUnite", "EcrireTva", "EcrireCategorieV_CatProduit", "EcrireCategorieV_CatCharge",
    "EcrireCategorieV_CatExternalite", "EcrireCategorieV_CatBestiaux", "EcrireCategorieV_CatChStruct",
    "EcrireCategorieV_CatDepDiv", "EcrireCategorieV_CatDepFam", "EcrireCategorieV_CatRecDiv",
    "EcrireCategorieV_CatRecFam", "EcrireCategorieV_CatTypeZone", "EcrireCategorieV_CatVar",
    "EcrireCategorieV_CatEtatSortie", "EcrireCategorieV_CatSerieComp", "EcrireCategorieV_CatIndic",
    "EcrireCategorieV_CatDico", "EcrireCategorieV_CatRepart", "EcrireCatCalendrier", "EcrireDef_ProChaV_Produit",
    "EcrireDef_ProChaV_Charge", "EcrireDef_ExtVarV_Externalite", "EcrireDef_ExtVarV_Variable",
    "EcrireDef_ChStructRecDepV_ChStruct", "EcrireDef_ChStructRecDepV_RecDiv", "EcrireDef_ChStructRecDepV_DepDiv",
    "EcrireDef_ChStructRecDepV_RecFam", "EcrireDef_ChStructRecDepV_DepFam", "EcrireDef_Critere", "EcrireDef_Dico",
    "Def_Calendrier", "Def_Bestiaux",
};
// Compared after sorting only, so its order is not checked here; a missing, extra or repeated id
// is. The export list differs in that write() follows its order.
const char* const kImportSteps[] = {
    "LireSystemeUnite", "LireTva", "R_DefCatProduit", "R_DefCatCharge", "R_DefCatExternalite", "R_DefCatBestiaux",
    "R_DefCatChStruct", "R_DefCatRecDiv", "R_DefCatDepDiv", "R_DefCatRecFam", "R_DefCatDepFam", "R_DefCatClassif",
    "R_DefCatVariable", "R_DefCatIndic", "R_DefCatEtatSortie", "R_DefCatSerieComp", "R_DefCatRepart",
    "R_DefItemProduit", "R_DefItemCharge", "R_DefItemExternalite", "R_DefItemVariable", "R_DefItemChStruct",
    "R_DefItemRecDiv", "R_DefItemDepDiv", "R_DefItemRecFam", "R_DefItemDepFam", "LireR_Def_Critere",
    "LireR_DefBestiaux", "LireR_DefCatCalendrier", "LireR_DefCalendrier",
};

// Returns the steps' ids sorted and puts the expected ids, sorted too, in want. Duplicates are
// kept, so an id given twice leaves the result one element longer than want and the comparison
// fails. N is deduced from the array, so there is no count to keep up.
template <class Named, size_t N>
std::vector<std::string> sortedIds(const std::vector<Named>& steps, const char* const (&expected)[N], Rows* want) {
    std::vector<std::string> ids;
    for (const Named& s : steps) ids.push_back(s.id);
    std::sort(ids.begin(), ids.end());
    want->assign(std::begin(expected), std::end(expected));
    std::sort(want->begin(), want->end());
    return ids;
}

TEST(DictionarySteps, EveryStepOfTheDriversIsGivenOnceUnderItsId) {
    const GroupSteps steps = dictionarySteps();
    Rows want;
    // want is filled while the first argument is evaluated. EXPECT_EQ takes both by reference and
    // compares them once both are evaluated, so it sees the filled list.
    EXPECT_EQ(sortedIds(steps.writers, kExportSteps, &want), want);
    EXPECT_EQ(sortedIds(steps.readers, kImportSteps, &want), want);
    EXPECT_TRUE(steps.raiseNextNumbers);
}

// The rows of a query, each "v|v|...": NULL as NULL, reals as %.9g, texts stored
// as UTF-8 shown in the model's code page, as the test's literals are compiled.
Rows rows(DbConnection& db, const std::string& sql) {
    DbStatement q = db.prepare(sql);
    // A function that returns a value cannot use ASSERT, so a statement that does not prepare is
    // reported here with its SQL, and the loop below is skipped, giving no rows.
    EXPECT_TRUE(q.valid()) << db.error() << " in " << sql;
    Rows out;
    while (q.valid() && q.step() == DbStatement::Step::Row) {
        std::string row;
        for (int c = 0; c < q.columnCount(); ++c) {
            // The separator comes before each column but the first, so empty texts stay visible: a
            // category without notes ends in a bar, as in 1|1|Fruits|.
            if (c) row += "|";
            // The type is that of the stored value, not of the column's declaration, so one column
            // can give NULL in a row and a number in the next, as IdSysUnit does.
            switch (q.columnType(c)) {
                case SQLITE_NULL: row += "NULL"; break;
                case SQLITE_INTEGER: row += std::to_string(q.columnInt(c)); break;
                case SQLITE_FLOAT: {
                    // Nine significant digits tell any two floats apart and show a float widened
                    // to double as it is: 0.1f comes out as 0.100000001 and 19.6f as 19.6000004,
                    // while 1000 has no decimals.
                    char text[40];
                    std::snprintf(text, sizeof text, "%.9g", q.columnReal(c));
                    row += text;
                    break;
                }
                default: {
                    const auto text = text::utf8ToCp1252(q.columnText(c));
                    row += text.ok ? text.text : "<not UTF-8>";
                }
            }
        }
        out.push_back(row);
    }
    return out;
}

// Binary mode keeps the carriage returns that the expected literals spell out; on Windows, text
// mode would drop them. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The group's tables with their keys, filled by its writers in the export's order.
struct DictionaryWriters : ::testing::Test {
    // Declared before db, so the connection is destroyed before the folder that holds its file.
    testing::TempFolder folder;
    DbConnection db;
    DataSet data;
    int refused = 0;
    std::vector<std::string> logged;

    void SetUp() override {
        ASSERT_TRUE(db.open(folder.file("dictionnaire.sqlite"), DbConnection::Mode::Create)) << db.error();
        ASSERT_TRUE(testing::createTables(db, dictionaryTables())) << db.error();
    }

    void write() {
        const GroupSteps steps = dictionarySteps();
        StepLog log(folder.file("ExportMdb.rap"));
        ExportRun run(data, db, log);
        // The outer loop sets the order, whatever the order of steps.writers: definitions, units
        // and VAT rates go in before the categories and items whose keys name them. An id without
        // a writer is passed over silently here; the test of the step ids catches it.
        for (const char* id : kExportSteps)
            for (const NamedWriter& w : steps.writers)
                if (w.id == id) w.write(run);
        // This holds for the test with refused rows too: a row refused by its key counts in
        // refusedRows and is no fault here.
        EXPECT_EQ(run.faults, std::vector<std::string>{});
        refused = run.refusedRows;
        logged = log.texts();
    }
};

TEST_F(DictionaryWriters, ReferenceTablesHoldTheirFixedRowsEvenForEmptyData) {
    write();
    struct Case {
        const char* sql;
        Rows expected;
    };
    const Case cases[] = {
        {"SELECT * FROM _Definitions ORDER BY 1",
         {"1|Produits|Outputs", "2|Charges|Inputs", "3|Externalites|Externalities", "4|Bestiaux|Animals",
          "5|Calendriers|Calendars", "6|ChargesStruct|Fixed_Assets", "7|Rec_Div|Misc_Outputs", "8|Dep_Div|Misc_Inputs",
          "9|Rec_Fam|Fam_Outputs", "10|Dep_Fam|Fam_Inputs", "11|Variables|Variables", "12|Dico|Dictionary",
          "13|Classification|Classification", "14|EtatSortie|Custom Form", "15|SerieComp|ComparForm",
          "16|Indicat|Indicator", "17|Repart|Repart", "18|Conversion|Conversion"}},
        {"SELECT * FROM _Aleas ORDER BY 1",
         {"1|Prix Prod Tend|Price Output Tend", "2|Prix Charge Tend|Price Input Tend",
          "3|Prix Prod Scen|Price Output Scen", "4|Prix Charge Scen|Price Input Scen", "5|Qte Prod Tend|Qty Output Tend",
          "6|Qte Charge Tend|Qty Input Tend", "7|Qte Prod Scen|Qty Output Scen", "8|Qte Charge Scen|Qty Input Scen",
          "9|Qte Ext Tend|Qty Ext Tend", "10|Qte Ext Scen|Qty Ext Scen"}},
        {"SELECT * FROM _Ateliers ORDER BY 1",
         {"1|Culture|Annual Crop", "2|Animaux|Animals", "3|Perennes|Tree_Crops", "4|Pluriannuelles|Perennials"}},
        {"SELECT * FROM _Ate_ListItem ORDER BY 1",
         {"1|Produit|Outputs", "2|Charge|Inputs", "3|ChargeVolume|Input_Volume", "4|Externalite|Externality",
          "5|Avance|Advance", "6|Immo_Ent|Fix_Ass_Farm", "7|Immo_Fam|Fix_Ass_Fam", "8|Travail|Labour", "9|Pied_Ha|Tree_ha",
          "10|Prod_Pied|Output_Tree", "11|Ch_Pied|Input_Tree"}},
        {"SELECT * FROM _Agri_ListValeur ORDER BY 1",
         {"1|Produits|Outputs", "2|Charges|Inputs", "3|ChStruct|Fixed_Ass", "4|RecDiv|Misc_Rev", "5|DepDiv|Misc_Exp",
          "6|RecFam|Fam_Rev", "7|DepFam|Fam_Exp", "8|ExtPos|ExtPos", "9|ExtNeg|ExtNeg", "10|Variable|Variable",
          "11|StockIni|StockIni"}},
        // The fixed externality categories of every data set.
        {"SELECT IdDefCateg, Nom FROM Def_Categ WHERE IdDefinitions = 3 ORDER BY 1", {"3|Positive", "4|N\u00e9gative"}},
        {"SELECT count(*) FROM Def_Item", {"0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(db, c.sql), c.expected) << c.sql;
    // The writers leave this text file beside the log; its number is 0 for empty data and 1 once
    // the fixture is in.
    EXPECT_EQ(readFile(folder.file("exportDefDico.txt")), "la   0 \r\n");
}

TEST_F(DictionaryWriters, DictionaryRowsAsWorkedOutByHand) {
    tarvel::access::testing::addDictionaryFixture(data);
    write();
    EXPECT_EQ(refused, 0);
    struct Case {
        const char* sql;
        Rows expected;
    };
    // How an absent link is stored depends on the column. Agneau sans TVA shows both forms:
    // IdOrigine, which has no foreign key, keeps -1, while IdTva, which points to TVA, is NULL,
    // since -1 would name no rate. Period numbers restart with each calendar category, so
    // IdPeriode 0 occurs under 0 and 1, whereas animal numbers run on across categories: 0 and 1,
    // then 2.
    const Case cases[] = {
        {"SELECT * FROM SystemeUnite ORDER BY rowid",
         {"0|q|t|kt|0.100000001|1000|0", "1|\u20ac|k\u20ac|M\u20ac|1000|1000|1", "2|l|hl|Ml|100|10000|0"}},
        {"SELECT * FROM TVA ORDER BY rowid",
         {"0|Exon\u00e9r\u00e9|0|0|0", "1|Normal|19.6000004|1|0", "2|R\u00e9duit|5.5|0|0", "3|Immobilisations|20|0|1"}},
        {"SELECT IdDefinitions, IdDefCateg, Nom, Notes FROM Def_Categ WHERE IdDefinitions IN (1, 5, 12, 13) "
         "ORDER BY 1, 2",
         {"1|0|C\u00e9r\u00e9ales|Bl\u00e9, orge; ma\u00efs\nsur deux lignes", "1|1|Fruits|",
          "5|0|Plein champ|Saison; \"courte\"", "5|1|\u00c9table|", "12|0|Raccourcis|", "13|0|R\u00e9gion|",
          "13|1|Taille|"}},
        {"SELECT IdDefinitions, count(*) FROM Def_Categ GROUP BY 1 ORDER BY 1",
         {"1|2", "2|2", "3|2", "4|2", "5|2", "6|1", "7|1", "8|1", "9|1", "10|1", "11|1", "12|1", "13|2", "14|1", "15|1",
          "16|1", "17|1"}},
        // Products and charges carry unit, price and VAT; externalities and variables
        // the unit; kinds 6 to 10 the VAT. An absent link is NULL.
        {"SELECT IdDefinitions, IdDefItem, IdDefCateg, Nom, IdSysUnit, Prix, IdTva FROM Def_Item ORDER BY 1, 2",
         {"1|0|1|Pommes; \"bio\"|0|0.449999988|2", "1|1|0|Bl\u00e9 tendre|0|180.5|1",
          "1|2|0|Orge sans unit\u00e9|NULL|150|1", "1|3|0|Ma\u00efs sans TVA|0|160|NULL", "2|0|0|Ammonitrate|0|310|1",
          "2|1|0|Gazole|2|0.899999976|0", "3|0|3|Haies|2|NULL|NULL", "3|1|4|Nitrates|0|NULL|NULL",
          "6|0|0|Entretien|NULL|NULL|1", "6|1|0|Assurance|NULL|NULL|NULL", "7|0|0|Fermage re\u00e7u|NULL|NULL|2",
          "8|0|0|Cotisations|NULL|NULL|1", "9|0|0|Salaire du conjoint|NULL|NULL|1",
          "10|0|0|Vie courante|NULL|NULL|1", "11|0|0|UTH|2|NULL|NULL", "11|1|0|Sans unit\u00e9|NULL|NULL|NULL"}},
        {"SELECT * FROM Def_Critere ORDER BY IdDefItem", {"0|13|0|Nord", "1|13|1|Petite", "0|13|2|Sud"}},
        {"SELECT * FROM Def_Dico ORDER BY IdDefDico", {"0|12|0|MB", "0|12|1|EBE"}},
        {"SELECT * FROM Def_Calendrier ORDER BY IdDefCateg, IdPeriode",
         {"0|5|0|Printemps|1|3|31|5|80|7.5", "0|5|1|L'\u00e9t\u00e9 \"chaud\"|1|6|31|8|60|10",
          "0|5|2|Hiver|1|12|28|2|50|6", "1|5|0|Toute l'ann\u00e9e|1|1|31|12|100|8"}},
        {"SELECT * FROM Def_Bestiaux ORDER BY IdBestiaux",
         {"0|4|0|Veau|-1|2|350|300|0|0|0|0|0|0|0|0", "0|4|1|Vache|0|2|1200.25|1100.5|0|92.5|1|7.5|0|0|0|0",
          "1|4|2|Agneau sans TVA|-1|NULL|90|0|0|0|0|0|0|0|0|0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(db, c.sql), c.expected) << c.sql;
    EXPECT_EQ(readFile(folder.file("exportDefDico.txt")), "la   1 \r\n");
}

// A link to nothing is refused by its key, logged and counted; the rows after it
// still go in. An absent link (-1) is no such case: it is NULL.
TEST_F(DictionaryWriters, ARowRefusedByAKeyIsCountedAndLaterRowsGoIn) {
    tarvel::access::testing::addDictionaryFixture(data);
    CL_Item* lost = data.V_Charge.trouve(0);
    // The fixture's units are 0 to 2, so 7 names none; the pointer is cleared to agree with that.
    lost->NoSysteme = 7;
    lost->Systeme = nullptr;
    CL_Item* lostToo = data.V_TypeZone.trouve(1);
    // Definition 13 has categories 0 and 1 only, so 9 breaks the composite key of Def_Critere.
    lostToo->NoCategorie = 9;
    write();
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(rows(db, "SELECT IdDefItem FROM Def_Item WHERE IdDefinitions = 2"), Rows{"1"});
    EXPECT_EQ(rows(db, "SELECT IdDefItem FROM Def_Critere ORDER BY 1"), (Rows{"0", "2"}));
    // Two items each for definitions 3, 6 and 11 and one each for 7 to 10 make ten. They are
    // written after the refused charge, so its refusal stopped nothing.
    EXPECT_EQ(rows(db, "SELECT count(*) FROM Def_Item WHERE IdDefinitions > 2"), Rows{"10"});
    // No step id contains Def_Item, so the single match is the refused charge's own line; the
    // other refusal concerns Def_Critere.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& t) { return t.find("Def_Item") != std::string::npos; }),
              1);
}

}  // namespace tarvel::access::dictionary_rows_test
