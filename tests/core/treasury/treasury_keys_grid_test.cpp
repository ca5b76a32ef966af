/*
 * Checks the grid that assigns distribution keys to result lines, one row a line and one column a
 * year, for values or for quantities. A list is picked with chooseList and built by the next
 * FormActivate; the switch, setKey, the copy buttons and the removal buttons then act on the grid
 * and on the record behind each line together. The fixture makes the items, lines, records and
 * keys by hand, answers the dialogs from a script and counts the change notices. The last test
 * covers the texts and their French defaults.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CL_AgriRes.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "support/scripted_dialogs.h"
#include "treasury/treasury_keys_grid.h"

using namespace tarvel::treasury;
using Answer = tarvel::Dialogs::Answer;

namespace {

// Lines of a farm's results by hand: two categories, items in them, their distribution
// records and three keys.
struct KeysGridTest : ::testing::Test {
    // Declared before the grid, which is built with a reference to it; members are constructed in
    // the order they are declared.
    ScriptedDialogs dialogs;
    TreasuryKeysGrid grid{dialogs};
    CL_Categorie catA{"Cat A", 1}, catB{"Cat B", 2}, catC{"Cat C", 3};
    // Deques, because adding at the end leaves earlier elements where they are: lines point to
    // items and records, and the tests keep pointers to lines.
    std::deque<CL_Item> items;
    std::deque<CL_QuanVal> lines;
    std::deque<CL_ItemRepart> records;
    CL_Repart mensuel, trimestre, x;  // x: a one-letter name
    int changes = 0;

    KeysGridTest() {
        mensuel.Nom = "Mensuel";
        mensuel.No = 4;
        trimestre.Nom = "Trimestre";
        trimestre.No = 7;
        x.Nom = "X";
        x.No = 9;
        // Counts the notices, so a test can tell that a refused action sent none.
        grid.treasuryChanged = [this] { ++changes; };
    }

    // Builds the chain of item, line and record that a row needs. The record is numbered by the
    // count of items so far; withRecord = false makes a line that has yet to get one.
    CL_QuanVal* line(const char* name, CL_Categorie* cat, bool withRecord = true) {
        CL_Item& item = items.emplace_back();
        item.Nom = name;
        item.Categorie = cat;
        CL_QuanVal& l = lines.emplace_back();
        l.Item = &item;
        if (withRecord) l.Repart = &records.emplace_back(static_cast<int>(items.size()), 0);
        return &l;
    }
    // Writes straight into the record, so a grid already built doesn't show it. Key and number are
    // kept in step, with -1 for no key. Both kinds are written at once: leaving out q clears any
    // quantity key of that year.
    static void give(CL_QuanVal* l, int year, CL_Repart* v, CL_Repart* q = nullptr) {
        l->Repart->RepartV[year] = v;
        l->Repart->NoRepartV[year] = v ? v->No : -1;
        l->Repart->RepartQ[year] = q;
        l->Repart->NoRepartQ[year] = q ? q->No : -1;
    }
    // The order matters: chooseList only marks the list to show, and FormActivate fills the grid
    // from it.
    void open(int code, KeysGridLines l, int an0 = 2019) {
        grid.chooseList(code, std::move(l));
        grid.FormActivate(an0);
    }
    // Starts at row 1 to leave out the headings.
    std::vector<std::string> column(int col) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid.SG.RowCount; ++r) out.push_back(grid.SG.cell(col, r));
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(KeysGridTest, HeadingsAndRowsGroupedByCategory) {
    CL_QuanVal* b1 = line("Orge", &catB);
    CL_QuanVal* a1 = line("Ble", &catA);
    CL_QuanVal* b2 = line("Mais", &catB);
    line("Hors liste", &catC);  // its category is not in the vector: no row
    give(a1, 0, &mensuel);
    give(b2, 9, &trimestre, &mensuel);
    // The members are the lines, the second set of lines used by externalities, and the categories
    // that decide which rows appear and in what order.
    open(list::Produits, {{b1, a1, b2, &lines.back()}, {}, {&catA, &catB}});
    EXPECT_EQ(grid.title, "Produits");
    EXPECT_EQ(grid.SG.cell(1, 0), "  2019");
    EXPECT_EQ(grid.SG.cell(10, 0), "  2028");
    EXPECT_EQ(grid.SG.cell(0, 0), "");
    // One heading and one row for each of the four lines given. The line outside the categories
    // gets no row of its own, so the last one stays empty and has no line behind it.
    EXPECT_EQ(grid.SG.RowCount, 5);
    EXPECT_EQ(column(0), (Names{"Ble", "Orge", "Mais", ""}));
    EXPECT_EQ(column(1), (Names{"Mensuel", "", "", ""}));
    EXPECT_EQ(column(10), (Names{"", "", "Trimestre", ""}));
    EXPECT_EQ(grid.lineOf(1), a1);
    EXPECT_EQ(grid.lineOf(4), nullptr);
    // Column c holds year c - 1, so column 10 shows the key given for year 9.
    EXPECT_EQ(grid.keyOf(10, 3), &trimestre);
    EXPECT_EQ(grid.Col, 1);
    EXPECT_EQ(grid.Row, 1);
    // Quantities show the quantity keys of the same list.
    grid.RGRepartClick(1);
    EXPECT_EQ(grid.ValQuant, kQuantite);
    EXPECT_EQ(column(10), (Names{"", "", "Mensuel", ""}));
    // The value key of the first year has no quantity counterpart, so its cell must be emptied by
    // the switch.
    EXPECT_EQ(column(1), (Names{"", "", "", ""}));
}

// Each list code: its title, its filler and the messages of the lists it cannot show.
TEST_F(KeysGridTest, TitlesAndMessagesByListCode) {
    struct Case {
        int code;
        const char* title;
        const char* message;  // "" when the list shows
    };
    CL_QuanVal* l = line("Item", &catA);
    const Case cases[] = {
        {list::Charges, "Charges", ""},
        {list::RecDiv, "Recettes Diverses en valeur", ""},
        {list::DepDiv, "D\xe9penses Diverses en valeur", ""},
        {list::ChStruct, "Charges de Structure en valeur", ""},
        {list::RecFam, "Recettes Familiales en valeur", ""},
        {list::DepFam, "D\xe9penses Familiales en valeur", ""},
        {list::VentesAnimaux, "Ventes Animaux VALEUR", ""},
        {list::Investissements, "", "TresoRepart/n Oubli Nature ???"},
        {list::EnCours, "", "TresoRepart/n Oubli Nature ???"},
        {77, "", "TresoRepart/n Oubli Nature ???"},
    };
    for (const Case& c : cases) {
        // Cleared each time, so that a title left by the previous list can't pass for this one; a
        // list that can't be shown leaves it empty.
        grid.title.clear();
        dialogs.shown.clear();
        // An answer is queued only where a message is expected, so the script stays in step with
        // the dialogs.
        if (*c.message) dialogs.then(Answer::Ok);
        open(c.code, {{l}, {}, {&catA}});
        EXPECT_EQ(grid.title, c.title) << c.code;
        if (*c.message) {
            ASSERT_EQ(dialogs.shown.size(), 1u) << c.code;
            EXPECT_EQ(dialogs.shown[0].text, c.message);
            // The rows of the list shown before must be gone as well, or a key could be set on a
            // line of another list.
            EXPECT_EQ(grid.lineOf(1), nullptr);
        } else {
            EXPECT_TRUE(dialogs.shown.empty()) << c.code;
            EXPECT_EQ(grid.lineOf(1), l) << c.code;
        }
    }
    // Empty lists.
    for (int code : {list::Produits, list::VentesAnimaux, list::Externalites, list::PetitMateriel}) {
        dialogs.shown.clear();
        dialogs.then(Answer::Ok);
        open(code, {{}, {}, {&catA}});
        ASSERT_EQ(dialogs.shown.size(), 1u) << code;
        EXPECT_EQ(dialogs.shown[0].text, "Aucun \xe9l\xe9ment") << code;
        EXPECT_EQ(grid.lineOf(1), nullptr);
    }
    // The loop ends on small equipment, so the grid still shows that list here.
    EXPECT_EQ(grid.SG.cell(0, 1), "Petit mat\xe9riel");  // the small-equipment row keeps its name
}

TEST_F(KeysGridTest, FinanceOpensTheMonthlyTableAndSaysItIsUnderWay) {
    int asked = 0;
    // Stands for the window that shows the monthly table; the grid only asks for it.
    grid.showResults = [&] { ++asked; };
    dialogs.then(Answer::Ok);
    open(list::Financement, {});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid.title, "Financement");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "En Cours!!!");
}

TEST_F(KeysGridTest, GridIsBuiltOncePerListChosen) {
    CL_QuanVal* l = line("Ble", &catA);
    open(list::Produits, {{l}, {}, {&catA}});
    grid.Col = 4;
    grid.Row = 1;
    // Changed behind the grid's back, to show below whether the grid is filled again.
    give(l, 0, &mensuel);
    grid.FormActivate(2019);  // back from the key windows: the grid and the cell stay
    EXPECT_EQ(grid.Col, 4);
    // Still empty although the record now has a key: activating again without a new chooseList
    // refills nothing.
    EXPECT_EQ(grid.SG.cell(1, 1), "");
    // Choosing a list asks for a rebuild even when it is the same list.
    grid.chooseList(list::Produits, {{l}, {}, {&catA}});
    grid.FormActivate(2019);
    EXPECT_EQ(grid.SG.cell(1, 1), "Mensuel");
}

TEST_F(KeysGridTest, ExternalitiesNegativeInTheFirstCategoryPositiveInTheOthers) {
    CL_Categorie neg{"Negatives", 1}, pos{"Positives", 2};
    CL_QuanVal* n1 = line("Nitrates", &neg);
    CL_QuanVal* p1 = line("Paysage", &pos);
    CL_QuanVal* stray = line("Mal range", &pos);  // a negative line in the positive category
    give(p1, 2, &mensuel, &trimestre);
    // Set to values on purpose: opening externalities has to switch to quantities.
    grid.ValQuant = kValeur;
    // Lines of the first vector are looked up in the first category only, those of the second in
    // the others. The stray line is given as negative but belongs to the positive category, so it
    // finds no place.
    open(list::Externalites, {{n1, stray}, {p1}, {&neg, &pos}});
    EXPECT_EQ(grid.ValQuant, kQuantite);
    EXPECT_EQ(grid.title, "Externalit\xe9s en quantite");
    EXPECT_EQ(grid.SG.RowCount, 3);  // the rows written, not the lines given
    EXPECT_EQ(column(0), (Names{"Nitrates", "Paysage"}));
    // The quantity key of year 2; in values this cell would read Mensuel.
    EXPECT_EQ(grid.SG.cell(3, 2), "Trimestre");
}

TEST_F(KeysGridTest, HerdListKeepsItsOrderAndRefillsOnTheSwitch) {
    CL_QuanVal* v1 = line("Vaches", &catB);
    CL_QuanVal* v2 = line("Brebis", &catA);
    give(v1, 0, &mensuel, &trimestre);
    // No categories are given, so the rows follow the lines as they come; sorted by category,
    // Brebis would be first.
    open(list::AchatsAnimaux, {{v1, v2}, {}, {}});
    EXPECT_EQ(column(0), (Names{"Vaches", "Brebis"}));
    EXPECT_EQ(grid.SG.cell(1, 1), "Mensuel");
    grid.RGRepartClick(1);
    EXPECT_EQ(grid.title, "Charges QUANTITE");
    EXPECT_EQ(column(0), (Names{"Vaches", "Brebis"}));
    // The switch fills the same rows again from the quantity keys and changes the title with them.
    EXPECT_EQ(grid.SG.cell(1, 1), "Trimestre");
}

TEST_F(KeysGridTest, SmallEquipmentShowsTheFarmsLineInValues) {
    CL_QuanVal* small = line("Petit Mat\xe9riel", nullptr);
    give(small, 5, &mensuel, &trimestre);
    // The opposite of externalities: this list is always opened in values.
    grid.ValQuant = kQuantite;
    // The line is passed in a member of its own, with the vectors empty, and needs no category.
    open(list::PetitMateriel, {{}, {}, {}, small, true});
    EXPECT_EQ(grid.ValQuant, kValeur);
    EXPECT_EQ(grid.title, "Petit Mat\xe9riel");
    EXPECT_EQ(grid.SG.RowCount, 2);
    // The row label is the grid's own text with a small m, not the name of the item.
    EXPECT_EQ(grid.SG.cell(0, 1), "Petit mat\xe9riel");
    EXPECT_EQ(grid.SG.cell(6, 1), "Mensuel");
    EXPECT_EQ(grid.lineOf(1), small);
}

TEST_F(KeysGridTest, SettingAKeyWritesTheRecordUnderTheSwitch) {
    CL_QuanVal* l = line("Ble", &catA);
    open(list::Produits, {{l}, {}, {&catA}});
    EXPECT_FALSE(grid.modifiedShown());
    // Column 3 is year index 2. The key goes to the record and the cell in one call, and only to
    // the kind the switch stands on.
    EXPECT_TRUE(grid.setKey(3, 1, &mensuel));
    EXPECT_EQ(l->Repart->RepartV[2], &mensuel);
    EXPECT_EQ(l->Repart->NoRepartV[2], 4);
    EXPECT_EQ(l->Repart->NoRepartQ[2], -1);
    EXPECT_EQ(grid.SG.cell(3, 1), "Mensuel");
    EXPECT_TRUE(grid.modifiedShown());
    EXPECT_EQ(changes, 1);
    grid.ValQuant = kQuantite;
    EXPECT_TRUE(grid.setKey(3, 1, &trimestre));
    EXPECT_EQ(l->Repart->RepartQ[2], &trimestre);
    EXPECT_EQ(l->Repart->NoRepartQ[2], 7);
    // Setting the quantity key leaves the value key of the same year in place.
    EXPECT_EQ(l->Repart->RepartV[2], &mensuel);
    EXPECT_FALSE(grid.setKey(3, 2, &mensuel));  // a row without a line
    // Column 0 holds the names, not a year.
    EXPECT_FALSE(grid.setKey(0, 1, &mensuel));
}

// A line that came with no record gets one from the treasury window when a key is given.
TEST_F(KeysGridTest, LineWithoutRecordAsksForOne) {
    CL_QuanVal* l = line("Nouveau", &catA, false);
    open(list::Produits, {{l}, {}, {&catA}});
    // Without recordFor there is nowhere to store the key, so the call fails before it touches the
    // cell or sends a notice.
    EXPECT_FALSE(grid.setKey(1, 1, &mensuel));
    EXPECT_EQ(grid.SG.cell(1, 1), "");
    EXPECT_EQ(changes, 0);
    CL_ItemRepart made(1, 0);
    // The line keeps the pointer it is handed, so the record must outlive its use by the grid.
    grid.recordFor = [&](CL_QuanVal&) { return &made; };
    EXPECT_TRUE(grid.setKey(1, 1, &mensuel));
    EXPECT_EQ(l->Repart, &made);
    EXPECT_EQ(made.RepartV[0], &mensuel);
}

// One run of a copy button: the ReportTout setting and the names expected afterwards, in grid
// order.
struct CopyCase {
    bool reportTout;
    std::vector<std::string> after;
};

TEST_F(KeysGridTest, CopyDownFillsKeylessCellsOrAllWithReportTout) {
    // The column after copying down from row 2, whose key is "Mensuel".
    const CopyCase cases[] = {
        {false, {"Trimestre", "Mensuel", "Trimestre", "Mensuel"}},
        {true, {"Trimestre", "Mensuel", "Mensuel", "Mensuel"}},
    };
    for (const CopyCase& c : cases) {
        // The grid still points to the lines destroyed here, so nothing may read it until open()
        // below has built it again.
        lines.clear();
        records.clear();
        CL_QuanVal* rows[] = {line("A", &catA), line("B", &catA), line("C", &catA), line("D", &catA)};
        give(rows[0], 4, &trimestre);  // above the current row: untouched
        give(rows[1], 4, &mensuel);
        give(rows[2], 4, &trimestre);
        open(list::Produits, {{rows[0], rows[1], rows[2], rows[3]}, {}, {&catA}});
        grid.ReportTout = c.reportTout;
        // Column 5 is year index 4, the year the keys above were given for.
        grid.Col = 5;
        grid.Row = 2;
        EXPECT_TRUE(grid.BtRepBasClick());
        // A key that is kept doesn't stop the copy or become its source: D gets Mensuel although C
        // above it keeps Trimestre.
        EXPECT_EQ(column(5), c.after) << c.reportTout;
        for (int r = 0; r < 4; ++r) {
            // The record has to agree with the cell, since the cell only shows the key's name.
            const CL_Repart* key = rows[r]->Repart->RepartV[4];
            EXPECT_EQ(key ? key->Nom : std::string(), c.after[static_cast<size_t>(r)]) << r;
        }
    }
}

TEST_F(KeysGridTest, CopyRightOverwritesCellsOfLessThanTwoCharacters) {
    // The eight names are columns 3 to 10. The key in column 5 survives without ReportTout, while
    // the one-letter X in column 6 is replaced either way.
    const CopyCase cases[] = {
        {false, {"Mensuel", "Mensuel", "Trimestre", "Mensuel", "Mensuel", "Mensuel", "Mensuel", "Mensuel"}},
        {true, {"Mensuel", "Mensuel", "Mensuel", "Mensuel", "Mensuel", "Mensuel", "Mensuel", "Mensuel"}},
    };
    for (const CopyCase& c : cases) {
        lines.clear();
        records.clear();
        CL_QuanVal* l = line("A", &catA);
        give(l, 0, &trimestre);
        give(l, 2, &mensuel);
        give(l, 4, &trimestre);
        give(l, 5, &x);  // "X": one character, overwritten
        open(list::Produits, {{l}, {}, {&catA}});
        grid.ReportTout = c.reportTout;
        grid.Col = 3;
        grid.Row = 1;
        EXPECT_TRUE(grid.BtReportDroitClick());
        std::vector<std::string> right;
        for (int col = 3; col <= 10; ++col) right.push_back(grid.SG.cell(col, 1));
        EXPECT_EQ(right, c.after) << c.reportTout;
        // Columns left of the current one aren't touched, even with ReportTout.
        EXPECT_EQ(grid.SG.cell(1, 1), "Trimestre");
        EXPECT_EQ(l->Repart->RepartV[5], &mensuel);
    }
}

TEST_F(KeysGridTest, CopyRightOnEveryRowFromTheCurrentOne) {
    CL_QuanVal* a = line("A", &catA);
    CL_QuanVal* b = line("B", &catA);
    CL_QuanVal* c = line("C", &catA);
    // Only row 2 has a key in the current column. That key goes to the rows below too, starting
    // with column 2 itself, as C has none there to copy from.
    give(b, 1, &mensuel);
    give(c, 9, &trimestre);
    open(list::Produits, {{a, b, c}, {}, {&catA}});
    grid.ReportTout = false;
    grid.Col = 2;
    grid.Row = 2;
    EXPECT_TRUE(grid.BtRepToutDroitClick());
    for (int col = 2; col <= 10; ++col) EXPECT_EQ(grid.SG.cell(col, 2), "Mensuel") << col;
    for (int col = 2; col <= 9; ++col) EXPECT_EQ(grid.SG.cell(col, 3), "Mensuel") << col;
    // Its own key stays because ReportTout is off.
    EXPECT_EQ(grid.SG.cell(10, 3), "Trimestre");
    EXPECT_EQ(grid.SG.cell(5, 1), "");  // the row above
    EXPECT_EQ(a->Repart->RepartV[4], nullptr);
}

TEST_F(KeysGridTest, CopiesWithoutAKeyTellAndChangeNothing) {
    CL_QuanVal* a = line("A", &catA);
    open(list::Produits, {{a}, {}, {&catA}});
    grid.Col = 2;
    grid.Row = 1;
    // One answer for each of the three messages, in the order of the calls below.
    dialogs.then(Answer::Ok).then(Answer::Ok).then(Answer::Ok);
    EXPECT_FALSE(grid.BtRepBasClick());
    EXPECT_FALSE(grid.BtReportDroitClick());
    EXPECT_FALSE(grid.BtRepToutDroitClick());
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, " Pas de R\xe9partition");
    EXPECT_EQ(dialogs.shown[1].text, " Rien \xe0 reporter");
    EXPECT_EQ(dialogs.shown[2].text, " Rien \xe0 reporter");
    // A refused copy must not mark the data as changed, or closing would write the file for
    // nothing.
    EXPECT_FALSE(grid.modifiedShown());
    EXPECT_EQ(changes, 0);
}

TEST_F(KeysGridTest, RemovingACellRemovesBothKeysWhateverTheSwitch) {
    CL_QuanVal* a = line("A", &catA);
    give(a, 3, &mensuel, &trimestre);
    give(a, 4, &mensuel, &trimestre);
    open(list::Produits, {{a}, {}, {&catA}});
    grid.Col = 4;
    grid.Row = 1;
    // The first answer refuses, and the record has to stay as it was; the second run confirms the
    // same request.
    dialogs.then(Answer::No);
    EXPECT_FALSE(grid.BtBnSupClick());
    EXPECT_EQ(a->Repart->RepartV[3], &mensuel);
    EXPECT_FALSE(grid.modifiedShown());
    dialogs.then(Answer::Yes);
    EXPECT_TRUE(grid.BtBnSupClick());
    EXPECT_EQ(dialogs.shown.back().caption, "Suppression");
    // The title of the list is put into the question.
    EXPECT_EQ(dialogs.shown.back().text, "Supprimer Produits ?");
    EXPECT_EQ(a->Repart->RepartV[3], nullptr);
    // The grid stands on values, yet the quantity key goes too, and each number returns to -1 with
    // its key.
    EXPECT_EQ(a->Repart->RepartQ[3], nullptr);
    EXPECT_EQ(a->Repart->NoRepartV[3], -1);
    EXPECT_EQ(a->Repart->NoRepartQ[3], -1);
    EXPECT_EQ(grid.SG.cell(4, 1), "");
    EXPECT_EQ(grid.keyOf(4, 1), nullptr);
    // The next year keeps its keys: only the current cell is emptied.
    EXPECT_EQ(a->Repart->RepartQ[4], &trimestre);
    EXPECT_TRUE(grid.modifiedShown());
    // A single notice, so the refused attempt sent none.
    EXPECT_EQ(changes, 1);
}

TEST_F(KeysGridTest, EmptyingTheTableRemovesEveryKeyOfEveryLine) {
    CL_QuanVal* a = line("A", &catA);
    CL_QuanVal* b = line("B", &catA);
    for (int y = 0; y < 10; ++y) {
        // Each year of both lines gets a value key and a quantity key, so a year or kind that was
        // missed would show.
        give(a, y, &mensuel, &x);
        give(b, y, &trimestre, &mensuel);
    }
    open(list::Produits, {{a, b}, {}, {&catA}});
    dialogs.then(Answer::No).then(Answer::Yes);
    EXPECT_FALSE(grid.BtBnVideToutClick());
    EXPECT_EQ(a->Repart->RepartV[0], &mensuel);
    EXPECT_TRUE(grid.BtBnVideToutClick());
    for (CL_QuanVal* l : {a, b})
        for (int y = 0; y < 10; ++y) {
            // Both kinds go whatever the switch, as when a single cell is removed.
            EXPECT_EQ(l->Repart->RepartV[y], nullptr);
            EXPECT_EQ(l->Repart->RepartQ[y], nullptr);
            EXPECT_EQ(l->Repart->NoRepartV[y], -1);
            EXPECT_EQ(l->Repart->NoRepartQ[y], -1);
            EXPECT_EQ(grid.SG.cell(y + 1, 1), "");
        }
}

TEST_F(KeysGridTest, ClosingWritesTheDataFileOnlyAfterAChange) {
    CL_QuanVal* a = line("A", &catA);
    open(list::Produits, {{a}, {}, {&catA}});
    int writes = 0;
    grid.writeDataFile = [&] {
        ++writes;
        return true;
    };
    // Nothing has been changed yet, so the window closes without a write.
    EXPECT_TRUE(grid.FormCloseQuery());
    EXPECT_EQ(writes, 0);
    grid.setKey(1, 1, &mensuel);
    EXPECT_TRUE(grid.FormCloseQuery());
    EXPECT_EQ(writes, 1);
    int asked = 0;
    grid.showResults = [&] { ++asked; };
    // The argument picks the switch position, 1 for quantities, and the results are then asked for
    // once.
    grid.BtBnCalculValClick(1);
    EXPECT_EQ(grid.ValQuant, kQuantite);
    EXPECT_EQ(asked, 1);
}

// Each text comes from its own section; a key the tables lack, or no tables, keeps the French.
TEST(KeysGridTexts, TheTablesReplaceOnlyTheTextsTheyGive) {
    const TreasuryKeysGrid::Texts french;
    // With no lookup function at all, the built-in French texts stay.
    const TreasuryKeysGrid::Texts none = TreasuryKeysGrid::Texts::fromTables(nullptr);
    EXPECT_EQ(none.produits, french.produits);
    EXPECT_EQ(none.supQ, french.supQ);
    const TreasuryKeysGrid::Texts t =
        TreasuryKeysGrid::Texts::fromTables([](std::string_view section, std::string_view key) -> std::string {
            if (section == "TresoRepartFrm" && key == "L_TitreProduits") return "Products";
            if (section == "CL_Trad" && key == "L_SupQ") return "Remove %s?";
            // Keys of the other section must not be read here.
            if (section == "TresoRepartFrm" && key == "L_SupT") return "wrong section";
            // An empty answer means the tables lack the key, and the French text is kept rather
            // than blanked.
            return {};
        });
    EXPECT_EQ(t.produits, "Products");
    EXPECT_EQ(t.supQ, "Remove %s?");
    EXPECT_EQ(t.supT, french.supT);
    EXPECT_EQ(t.charges, french.charges);
}

}  // namespace
