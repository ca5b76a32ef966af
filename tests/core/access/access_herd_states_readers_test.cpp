/*
 * Puts hand-written rows into the group's tables, runs the matching reader over them and checks
 * the model objects that come out. The rows refer by number to categories, unit systems, farms,
 * animal kinds and activities, so a test places those objects in the shared data set before it
 * reads. Movements attach to herds, which is why their test runs readHerds before
 * readHerdMovements. A reader reports in two ways: a failure text that refuses the database, or a
 * list of problems while the rest is still read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/herd_states_steps.h"
#include "access_herd_states_db.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace {

namespace hs = tarvel::access::herd_states;
using tarvel::access::ImportRun;

// Rows inserted by hand, read by this group's readers into a data set that holds
// what the readers before them would have read.
struct HerdStateReaders : HerdStateDb {
    // Holds both the objects the rows refer to and the objects the readers create, so whatever a
    // row should link to must be in place before read() is called.
    DataSet data;

    // Runs one reader in a fresh ImportRun and hands that run back, so a test can look at its
    // problems. A skipped row counts as a problem and passes here; a refused database does not.
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    template <class Read>
    ImportRun read(Read reader) {
        ImportRun run(data, db, log);
        reader(run);
        EXPECT_FALSE(run.failed()) << run.failure;
        return run;
    }
};

// A node with code 310 and first argument 40 gets 161 as second argument when its own is below
// 160: 159 becomes 161, 160 stays. Both conditions must hold, as the rows with 41 and with code
// 325 show. Even -1 falls under the rule.
TEST_F(HerdStateReaders, IndicatorNodesTakeTheHerdFigureRuleAndKeepEveryOtherField) {
    auto* cat = new CL_Categorie;
    data.V_CatIndic.insNouveau(cat);
    auto* sys = new CL_SystemeUnite;
    data.V_SystemeUnite.insNouveau(sys);
    // The category and system columns hold 0, the number insNouveau gave the first object of each
    // vector. The 8 announces the nodes and must follow the size of the case list below; the NULL
    // after it stands for no network.
    exec("INSERT INTO Indicateur VALUES (7, 'Ratio', 0, 16, 0, 0, 8, NULL, 'notes')");
    struct Case {
        int code, arg1, arg2;
        int expectedArg2;
    };
    // The row with '+' takes its arguments as node numbers. It is the last of the eight, so nodes
    // 0 and 1 stand before it and the order check accepts it; moved to the front, it would refuse
    // the whole indicator.
    const std::vector<Case> cases = {
        {310, 40, 12, 161},   // older herd numbering
        {310, 40, 159, 161},  // the bound
        {310, 40, 160, 160},  // today's codes pass
        {310, 40, 165, 165},
        {310, 41, 12, 12},    // another nature
        {325, 40, 12, 12},    // another node (a total)
        {310, 40, -1, 161},
        {'+', 0, 1, 1},
    };
    // The columns are indicator, announced count, node number, code, three arguments, value, type
    // and date. For k = 3 the row reads 7, 8, 3, 310, 40, 165, 103, 0.3, 302, -3. The third
    // argument and the date differ from row to row, so a mixed-up node shows.
    for (size_t k = 0; k < cases.size(); ++k)
        exec("INSERT INTO Arbre VALUES (7, 8, " + std::to_string(k) + ", " + std::to_string(cases[k].code) + ", " +
             std::to_string(cases[k].arg1) + ", " + std::to_string(cases[k].arg2) + ", " + std::to_string(k + 100) +
             ", " + std::to_string(0.1f * static_cast<float>(k)) + ", 302, " + std::to_string(-static_cast<int>(k)) +
             ")");
    read(hs::readIndicators);

    ASSERT_EQ(data.V_Indicateur.Nbelt, 1);
    const CL_Indicateur* ind = data.V_Indicateur[0];
    EXPECT_EQ(ind->No, 7);
    EXPECT_EQ(ind->Nom, "Ratio");
    EXPECT_EQ(ind->Notes, "notes");
    EXPECT_EQ(ind->Categorie, cat);
    EXPECT_EQ(ind->SystemeUnite, sys);
    EXPECT_EQ(ind->Compile, 1);
    EXPECT_TRUE(ind->Prog->Texte.empty());
    EXPECT_EQ(ind->Prog->Reseau, nullptr);
    ASSERT_NE(ind->Prog->Arbre, nullptr);
    // Asserted before the loop, which indexes Nodes by the size of the case list.
    ASSERT_EQ(ind->Prog->Arbre->BrancheX, static_cast<int>(cases.size()));
    for (size_t k = 0; k < cases.size(); ++k) {
        const Branche& b = ind->Prog->Arbre->Nodes[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(b.code, cases[k].code);
        EXPECT_EQ(b.arg[0], cases[k].arg1);
        EXPECT_EQ(b.arg[1], cases[k].expectedArg2);
        EXPECT_EQ(b.arg[2], static_cast<int>(k) + 100);
        EXPECT_EQ(b.type, 302);
        EXPECT_EQ(b.date, -static_cast<int>(k));
    }
}

// Each indicator's tree and network are read with their numbers and counts: a sound
// one comes back as written, one whose rows the counts or numbers do not account
// for, or whose node reads a node after it, refuses the database, the indicator
// named.
TEST_F(HerdStateReaders, TreesAndNetworksAreCheckedAsTheyAreRead) {
    exec("INSERT INTO Indicateur VALUES (1, 'Court', 0, 16, 0, 0, 3, 3, '')");
    // NULL in both count columns and no rows elsewhere: the indicator is still read, with a null
    // tree and a null network.
    exec("INSERT INTO Indicateur VALUES (3, 'Rien', 0, 16, 0, 0, NULL, NULL, '')");
    for (int k = 0; k < 3; ++k)
        exec("INSERT INTO Arbre VALUES (1, 3, " + std::to_string(k) + ", 301, -1, -1, -1, " + std::to_string(k) +
             ".5, 302, 0)");
    // After the code and the node it reads, a cell gives its right side and then its left, the
    // reverse of the order in Maille. This row therefore comes back with apG 1 and apD 2. Cell 0
    // reads node 2, the last of the three nodes above.
    exec("INSERT INTO Reseau VALUES (1, 3, 0, 322, 2, 2, 1)");
    exec("INSERT INTO Reseau VALUES (1, 3, 1, 302, 0, -1, 2)");
    exec("INSERT INTO Reseau VALUES (1, 3, 2, 308, -1, -1, -1)");
    read(hs::readIndicators);
    ASSERT_EQ(data.V_Indicateur.Nbelt, 2);
    const CL_Prog* shortOne = data.V_Indicateur[0]->Prog;
    ASSERT_NE(shortOne->Arbre, nullptr);
    EXPECT_EQ(shortOne->Arbre->BrancheX, 3);
    EXPECT_FLOAT_EQ(shortOne->Arbre->Nodes[2].valeur, 2.5f);
    ASSERT_NE(shortOne->Reseau, nullptr);
    ASSERT_EQ(shortOne->Reseau->MailleX, 3);
    const Maille& test = shortOne->Reseau->Cells[0];
    EXPECT_EQ(test.code, 322);
    EXPECT_EQ(test.branche, 2);
    EXPECT_EQ(test.apG, 1);  // apGreseau is the left side, apDreseau the right
    EXPECT_EQ(test.apD, 2);
    EXPECT_EQ(data.V_Indicateur[1]->Prog->Arbre, nullptr);
    EXPECT_EQ(data.V_Indicateur[1]->Prog->Reseau, nullptr);

    struct Case {
        const char* what;
        // Whole INSERT statements for Arbre and Reseau, run after the indicator's own row.
        std::vector<std::string> rows;
        std::string failure;
    };
    const std::string named = "formule de l'indicateur Ratio : ";
    // The accents are single bytes, as the program holds its text, and not the UTF-8 of the
    // tables. The literal with "pr\xE9" is split because a hex escape takes in every hex digit
    // after it: a following c or d would become part of the number. In the gap case two nodes are
    // announced and two given, so the count agrees and the numbering alone is at fault. The
    // over-limit cases have a single row, and the limit is reported rather than the missing rows.
    const std::vector<Case> cases = {
        {"more nodes announced than given",
         {"INSERT INTO Arbre VALUES (7, 5, 0, 301, -1, -1, -1, 1, 302, 0)"},
         named + "5 noeuds de formule annonc\xE9s, 1 donn\xE9s"},
        {"a gap in the node numbers",
         {"INSERT INTO Arbre VALUES (7, 2, 0, 301, -1, -1, -1, 1, 302, 0)",
          "INSERT INTO Arbre VALUES (7, 2, 2, 301, -1, -1, -1, 123456.789, 302, 0)"},
         named + "noeuds de formule mal num\xE9rot\xE9s, de 0 et sans trou (num\xE9ro 1)"},
        {"a node read before it is made",
         {"INSERT INTO Arbre VALUES (7, 2, 0, 43, 1, 1, -1, NULL, 302, 0)",
          "INSERT INTO Arbre VALUES (7, 2, 1, 301, -1, -1, -1, 2, 302, 0)"},
         named + "le noeud 0 lit le noeud 1, qui ne le pr\xE9" "c\xE8" "de pas"},
        {"a network without its tree",
         {"INSERT INTO Reseau VALUES (7, 1, 0, 302, 0, -1, -1)"},
         named + "la maille 0 lit le noeud 0, absent de la formule"},
        {"more nodes announced than a program holds",
         {"INSERT INTO Arbre VALUES (7, 1000001, 0, 301, -1, -1, -1, 1, 302, 0)"},
         named + "plus de 1000000 noeuds de formule"},
        {"more cells announced than a program holds",
         {"INSERT INTO Arbre VALUES (7, 1, 0, 301, -1, -1, -1, 1, 302, 0)",
          "INSERT INTO Reseau VALUES (7, 1000001, 0, 302, 0, -1, -1)"},
         named + "plus de 1000000 mailles de formule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The indicator of the previous case is dropped from the data set and its rows from the
        // tables, so a message can come only from the rows of the current case.
        data.V_Indicateur.purge();
        for (const char* table : {"Indicateur", "Arbre", "Reseau"}) exec(std::string("DELETE FROM ") + table);
        // Both counts are NULL here, so the number announced in an expected message comes from the
        // second column of the Arbre or Reseau rows.
        exec("INSERT INTO Indicateur VALUES (7, 'Ratio', 0, 16, 0, 0, NULL, NULL, '')");
        for (const std::string& row : c.rows) exec(row);
        // The run is built by hand because read() would count the expected failure as an error.
        ImportRun run(data, db, log);
        hs::readIndicators(run);
        EXPECT_EQ(run.failure, c.failure);
    }
}

// Output states and comparison series: the same rules on their own tables.
struct StateKindCase {
    const char* definitions;
    const char* lines;
    // A plain function pointer, which lets one test body serve both readers.
    void (*read)(ImportRun&);
    // Pointers to members of DataSet rather than to vectors: the data set exists only once the
    // fixture is built, long after the parameters are made. The test applies them with
    // data.*kind.states.
    CL_Vecteur<CL_EtatSortie> DataSet::*states;
    CL_Vecteur<CL_Categorie> DataSet::*categories;
};

// Joins the database fixture with the parameter, so the test runs once for each kind on fresh
// tables and a fresh data set.
class StateLinesRead : public HerdStateReaders, public ::testing::WithParamInterface<StateKindCase> {};

// A line's name is kept when its item number is 105 and dropped otherwise, whatever its nature:
// the last line has nature 5 and keeps its name, while the one with item 103 loses its text.
TEST_P(StateLinesRead, LinesComeBackInPositionOrderWithTitlesOnly) {
    const StateKindCase& kind = GetParam();
    auto* cat = new CL_Categorie;
    // The number is set by hand and ins keeps it, so the rows can name category 5.
    cat->No = 5;
    (data.*kind.categories).ins(cat);
    const std::string def = std::string("INSERT INTO ") + kind.definitions + " VALUES (14, ";
    // After the category come the state's position and then its number: this row is position 1,
    // number 40. The next one is position 0, number 12, so it must come out first. The text is
    // UTF-8 here and one byte per accent once read.
    exec(def + "5, 1, 40, 'Deuxi\xC3\xA8me')");
    exec(def + "9, 0, 12, 'Premier ; \"cit\xC3\xA9\"')");
    // The prefix ends with the category; the values added to it start with the state's position
    // and the line's position. All five lines carry state position 1, so they belong to number 40.
    const std::string line = std::string("INSERT INTO ") + kind.lines + " VALUES (14, 5, ";
    // Inserted out of order: the layout is the order of the positions.
    exec(line + "1, 3, 102, -1, 104, 0, 0, '')");
    exec(line + "1, 0, 102, -1, 105, 0, 0, 'Titre \xC3\xA0 garder')");
    exec(line + "1, 2, 0, 4, 17, 2, 255, 'Nom de produit')");
    exec(line + "1, 1, 102, -1, 103, 0, 0, 'texte de r\xC3\xA8gle')");
    exec(line + "1, 4, 5, 2, 105, 1, 7, 'Aussi un titre')");
    read(kind.read);

    const CL_Vecteur<CL_EtatSortie>& states = data.*kind.states;
    ASSERT_EQ(states.Nbelt, 2);
    // Rows come in the order of their positions, whatever their order in the table,
    // each with its own number.
    EXPECT_EQ(states[0]->No, 12);
    EXPECT_EQ(states[0]->Nom, "Premier ; \"cit\xE9\"");
    EXPECT_EQ(states[0]->Categorie, nullptr);  // category 9 is not there
    // The number from the row stays although no category answers to it, so the link is lost but
    // not the information.
    EXPECT_EQ(states[0]->NoCategorie, 9);
    // A state without lines has an empty list, not a null one.
    EXPECT_EQ(states[0]->LesElts->Nbelt, 0);
    EXPECT_EQ(states[1]->No, 40);
    EXPECT_EQ(states[1]->Nom, "Deuxi\xE8me");
    EXPECT_EQ(states[1]->Categorie, cat);
    EXPECT_TRUE(states[1]->Notes.empty());

    const CL_Vecteur<CL_Elt>& elts = *states[1]->LesElts;
    ASSERT_EQ(elts.Nbelt, 5);
    struct Expected {
        int nature, categ, item;
        const char* name;
    };
    const Expected expected[] = {{102, -1, 105, "Titre \xE0 garder"},
                                 {102, -1, 103, ""},
                                 {0, 4, 17, ""},
                                 {102, -1, 104, ""},
                                 {5, 2, 105, "Aussi un titre"}};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(elts[j]->No, j);
        EXPECT_EQ(elts[j]->Nature, expected[j].nature);
        EXPECT_EQ(elts[j]->NoCateg, expected[j].categ);
        EXPECT_EQ(elts[j]->NoItemElt, expected[j].item);
        EXPECT_EQ(elts[j]->Nom, expected[j].name);
    }
    EXPECT_EQ(elts[2]->Digits, 2);
    EXPECT_EQ(elts[2]->Couleur, 255);
    EXPECT_EQ(elts[4]->Couleur, 7);
}

// The suffix of each test name is its line table, EtatSortie or SerieComp. GoogleTest needs these
// suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, StateLinesRead,
    ::testing::Values(StateKindCase{"Def_EtatSortie", "EtatSortie", hs::readOutputStates, &DataSet::V_EtatSortie,
                                    &DataSet::V_CatEtatSortie},
                      StateKindCase{"Def_SerieComp", "SerieComp", hs::readComparisonSeries, &DataSet::V_SerieComp,
                                    &DataSet::V_CatSerieComp}),
    [](const auto& info) { return std::string(info.param.lines); });

TEST_F(HerdStateReaders, ConversionFactorsComeBackExactAndAnEmptyTargetIsTheCurrency) {
    auto* euro = new CL_SystemeUnite;
    // The insertion order matters: euro gets number 0 and franc number 1, and the rows below use
    // these numbers.
    data.V_SystemeUnite.insNouveau(euro);
    auto* franc = new CL_SystemeUnite;
    data.V_SystemeUnite.insNouveau(franc);
    // The system that a conversion without a target is expected to end with.
    data.SysMonnaie = euro;
    std::string factors;
    // std::to_string writes six decimals, so 1/3 enters the row as 0.333333. That is why the check
    // on EVF[2] compares with that figure and not with a third.
    for (int k = 1; k <= 10; ++k) factors += ", " + std::to_string(1.0 / k);  // EVF
    // The first factor is spelled out because it must survive in a column declared as whole
    // number: SQLite keeps a value with a fraction as a real there. The others are 2 to 10.
    for (int k = 1; k <= 10; ++k) factors += ", " + std::string(k == 1 ? "6.559569835662842" : std::to_string(k));
    // The columns are number, definitions, base, target, start, name and then the twenty factors.
    // Number 4 is inserted before number 2 to show that the result is sorted.
    exec("INSERT INTO Def_Conversion VALUES (4, NULL, 0, 1, 1, 'Franc'" + factors + ")");
    exec("INSERT INTO Def_Conversion VALUES (2, NULL, 1, NULL, 0, 'Sans cible'" + factors + ")");
    read(hs::readConversions);

    // In the order of their numbers, whatever the rows' order.
    ASSERT_EQ(data.V_Conversion.Nbelt, 2);
    const CL_Conversion* c = data.V_Conversion[1];
    EXPECT_EQ(c->No, 4);
    EXPECT_EQ(c->Nom, "Franc");
    EXPECT_EQ(c->APartirDe, 1);
    EXPECT_EQ(c->SysBase, euro);
    EXPECT_EQ(c->SysSortie, franc);
    EXPECT_EQ(c->FVE[0], 6.55957f);  // exact, not 6
    EXPECT_EQ(c->FVE[9], 10.0f);
    EXPECT_EQ(c->FVE[10], 10.0f);    // the closing value's factor is the tenth year's
    EXPECT_EQ(c->EVF[2], static_cast<float>(0.333333));  // as the row gives it
    const CL_Conversion* noTarget = data.V_Conversion[0];
    EXPECT_EQ(noTarget->No, 2);
    // The NULL target ends as euro, which is SysMonnaie and has number 0 here.
    EXPECT_EQ(noTarget->NoSortie, 0);
    EXPECT_EQ(noTarget->SysSortie, euro);
    EXPECT_EQ(noTarget->SysBase, franc);
}

// Adds one farm, one category, one animal kind and one activity, so the herd rows have something
// to link to. A test names other numbers when it wants a link to fail.
struct HerdReaders : HerdStateReaders {
    CL_Agriculteur* farm = nullptr;
    CL_Categorie* cattle = nullptr;
    CL_Bestiaux* cow = nullptr;
    CL_Atelier* dairy = nullptr;

    void SetUp() override {
        // This override hides the inherited SetUp from GoogleTest, so it has to be called by hand.
        HerdStateReaders::SetUp();
        farm = new CL_Agriculteur;
        // The numbers 12, 3, 8 and 6 are what the rows of the tests below use as keys.
        farm->No = 12;
        data.V_Agriculteur.ins(farm);
        cattle = new CL_Categorie;
        cattle->No = 3;
        data.V_CatBestiaux.ins(cattle);
        cow = new CL_Bestiaux;
        cow->No = 8;
        data.V_Bestiaux.ins(cow);
        dairy = new CL_Atelier;
        dairy->No = 6;
        data.V_Animaux.ins(dairy);
    }

    // Builds the INSERT of one year-table row: the key, then the years from first up to 10. Tables
    // with an opening year pass 0 and eleven values, the others 1 and ten values. With first = 1,
    // values[0] becomes year 1. The vector must hold at least 11 - first values, as the index is
    // not checked.
    static std::string years(const std::string& table, const std::string& key, int first,
                             const std::vector<std::string>& values) {
        std::string sql = "INSERT INTO " + table + " VALUES (" + key;
        for (int k = first; k <= 10; ++k) sql += ", " + values[static_cast<size_t>(k - first)];
        return sql + ")";
    }
};

TEST_F(HerdReaders, LinesAreOrderedByNumberAndAYearTableWithoutRowsKeepsTheDefaults) {
    exec("INSERT INTO Agri_Troupeau VALUES (12, 3, 5, 8, 0)");
    exec("INSERT INTO Agri_Troupeau VALUES (12, 3, 2, 99, 1)");
    std::vector<std::string> eff;
    for (int k = 0; k <= 10; ++k) eff.push_back(std::to_string(k) + ".25");
    exec(years("Agri_TroupeauEff", "12, 3, 5, 8", 0, eff));
    // The values test the cut toward zero: 6.9 becomes 6 and links to the activity, -1.5 becomes
    // -1. The 7 names no activity, so the number stays with a null link.
    exec(years("Agri_TroupeauNoAtelier", "12, 3, 5, 8", 1, {"6", "-1", "6.9", "-1.5", "7", "6", "6", "6", "6", "6"}));
    read(hs::readHerds);

    ASSERT_EQ(farm->LesTroupeaux.Count(), 1);
    const CL_Troupeau* herd = farm->LesTroupeaux[0];
    EXPECT_EQ(herd->NoCatBestiau, 3);
    EXPECT_EQ(herd->CatBestiaux, cattle);
    ASSERT_EQ(herd->LesInvAni.Nbelt, 2);
    const CL_InvAni* second = herd->LesInvAni[0];
    const CL_InvAni* fifth = herd->LesInvAni[1];
    EXPECT_EQ(second->No, 2);
    EXPECT_EQ(second->Reproducteur, 'O');
    EXPECT_EQ(second->NoAnimal, 99);
    EXPECT_EQ(second->Animal, nullptr);  // no kind 99: the number stays
    EXPECT_EQ(fifth->No, 5);
    EXPECT_EQ(fifth->Reproducteur, 'N');
    EXPECT_EQ(fifth->Animal, cow);
    EXPECT_EQ(fifth->effectif[0], 0.25f);
    EXPECT_EQ(fifth->effectif[10], 10.25f);
    // Tables without a row for the line: the constructor's values.
    for (int a = 0; a < 10; ++a) {
        EXPECT_EQ(fifth->effMax[a], CL_InvAni::kNoMaximum);
        EXPECT_EQ(second->NoAtelier[a], -1);
        EXPECT_EQ(second->Atelier[a], nullptr);
        EXPECT_EQ(fifth->valVente[a], 0.0f);
    }
    // Activity numbers are cut toward zero and linked when they name an activity.
    const int numbers[10] = {6, -1, 6, -1, 7, 6, 6, 6, 6, 6};
    for (int a = 0; a < 10; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(fifth->NoAtelier[a], numbers[a]);
        EXPECT_EQ(fifth->Atelier[a], numbers[a] == 6 ? dairy : nullptr);
    }
}

TEST_F(HerdReaders, PlannedPurchasesComeBackOrderedByLineAndYear) {
    exec("INSERT INTO Agri_Troupeau VALUES (12, 3, 0, 8, 1)");
    // After farm and category come line, date, type, head count and amount.
    exec("INSERT INTO Agri_TroupeauMvt VALUES (12, 3, 2, 5, 41, 3, 950.5)");
    exec("INSERT INTO Agri_TroupeauMvt VALUES (12, 3, 1, 3, 47, 4, 1500.25)");
    exec("INSERT INTO Agri_TroupeauMvt VALUES (12, 3, 1, 0, 47, 2, 1499.75)");
    exec("INSERT INTO Agri_TroupeauMvt VALUES (12, 3, 1, 3, 40, 1, 0)");
    exec("INSERT INTO Agri_TroupeauMvt VALUES (12, 4, 1, 1, 47, 9, 10)");  // a herd without lines
    // The herds must exist before their movements are read. Category 4 has no row in
    // Agri_Troupeau, so no herd is made for it.
    read(hs::readHerds);
    ImportRun run = read(hs::readHerdMovements);

    ASSERT_EQ(farm->LesTroupeaux.Count(), 1);
    const OwnedList<CL_MvtAni>& moves = farm->LesTroupeaux[0]->LesMvt;
    ASSERT_EQ(moves.Count(), 4);
    struct Move {
        int ligne, date, type, effectif;
        float info;
    };
    // In the order of their keys: line, date, then type.
    const Move expected[] = {{1, 0, 47, 2, 1499.75f}, {1, 3, 40, 1, 0.0f}, {1, 3, 47, 4, 1500.25f},
                             {2, 5, 41, 3, 950.5f}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(moves[k]->Ligne, expected[k].ligne);
        EXPECT_EQ(moves[k]->DateMvt, expected[k].date);
        EXPECT_EQ(moves[k]->Type, expected[k].type);
        EXPECT_EQ(moves[k]->Effectif, expected[k].effectif);
        EXPECT_EQ(moves[k]->Info, expected[k].info);
    }
    // The herd without lines has nowhere to take its movement: said, not silent.
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_EQ(run.problems[0], hs::movementsWithoutHerdText(12, 4, 1));
}

// Farm 40 has a herd line and a year row, yet one problem is told for the herd and not one per
// table. The herd of farm 12, which comes after it, is read as usual.
TEST_F(HerdReaders, AHerdOfAFarmNotReadIsSkippedAndTold) {
    exec("INSERT INTO Agri_Troupeau VALUES (40, 3, 0, 8, 1)");
    exec("INSERT INTO Agri_Troupeau VALUES (12, 3, 0, 8, 1)");
    std::vector<std::string> values(11, "1");
    // Eleven values from year 0, the form of a table with an opening year.
    exec(years("Agri_TroupeauVal", "40, 3, 0, 8", 0, values));
    ImportRun run = read(hs::readHerds);

    EXPECT_EQ(farm->LesTroupeaux.Count(), 1);
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_EQ(run.problems[0], hs::herdWithoutFarmText(40, 3));
}

}  // namespace
