/*
 * Drives the settings grid by calling its event methods directly, then compares the cells with the
 * farm's record. FormActivate comes first: it ties the grid to the farm and fills the cells. Edits
 * and copy buttons change cells only; Stocker, DeGrille, FormCloseQuery or BtBnCalculClick bring
 * them into the record. Column 0 holds labels and row 0 years, so column c is index c - 1 in the
 * record's arrays. Rows 1, 4 and 7 are headings, each followed by a rate row and a row of maxima.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "support/translated_tables.h"
#include "treasury/treasury_numbers.h"
#include "treasury/treasury_settings_grid.h"

using tarvel::treasury::kSans;
using G = tarvel::treasury::TreasurySettingsGrid;

namespace {

// Each test gets a fresh farm and grid; with An_0 at 2021 the year columns run from 2021 to 2030.
struct SettingsGridTest : ::testing::Test {
    CL_Agriculteur farm;
    G grid;
    SettingsGridTest() { farm.DefSim->An_0 = 2021; }

    // The values tell years apart: MaxOc1 climbs from 1000 to 10000, MaxOc2 is kSans at index 3
    // alone, Plact alternates between 0 and kSans, and TauxPlact goes from 2.5 to 11.5. No rate
    // needs more than two decimals, so none is altered by its cell text.
    static void fillAll(CL_PossibOcPlact& s) {
        for (int y = 0; y < 10; ++y) {
            s.MaxOc1[y] = 1000.0f * static_cast<float>(y + 1);
            s.TauxOc1[y] = 7.25f;
            s.MaxOc2[y] = y == 3 ? kSans : 300;
            s.TauxOc2[y] = 12;
            s.Plact[y] = y % 2 ? kSans : 0;
            s.TauxPlact[y] = 2.5f + static_cast<float>(y);
        }
    }
    // Compares floats exactly, with no tolerance. An array added to the record must be added here
    // too, or its differences go unnoticed.
    static bool sameValues(const CL_PossibOcPlact& a, const CL_PossibOcPlact& b) {
        for (int y = 0; y < 10; ++y)
            if (a.MaxOc1[y] != b.MaxOc1[y] || a.TauxOc1[y] != b.TauxOc1[y] || a.MaxOc2[y] != b.MaxOc2[y] ||
                a.TauxOc2[y] != b.TauxOc2[y] || a.Plact[y] != b.Plact[y] || a.TauxPlact[y] != b.TauxPlact[y])
                return false;
        return true;
    }
};

// A farm without settings gets a record at its first activation, all zero, shown blank.
TEST_F(SettingsGridTest, ActivationMakesAZeroRecordAndLaysTheGridOut) {
    ASSERT_EQ(farm.PossibOcPlact, nullptr);
    grid.FormActivate(farm);
    ASSERT_NE(farm.PossibOcPlact, nullptr);
    EXPECT_TRUE(sameValues(*farm.PossibOcPlact, CL_PossibOcPlact()));
    EXPECT_FALSE(grid.modifiedShown());
    const char* labels[] = {"", "Occc 1", "   Taux", "   Maxi", "Occc 2", "   Taux", "   Maxi",
                            "Placement", "   Taux", "   Maxi"};
    for (int r = 0; r < G::kRows; ++r) EXPECT_EQ(grid.Grille0.cell(0, r), labels[r]) << r;
    EXPECT_EQ(grid.Grille0.cell(1, 0), "2021");
    EXPECT_EQ(grid.Grille0.cell(10, 0), "2030");
    for (int c = 1; c < G::kCols; ++c) {
        for (int r : {1, 4, 7}) EXPECT_EQ(grid.Grille0.cell(c, r), "  ...");
        for (int r : {2, 3, 5, 6, 8, 9}) EXPECT_EQ(grid.Grille0.cell(c, r), " ");
    }
    // A second activation keeps the record the farm has.
    CL_PossibOcPlact* record = farm.PossibOcPlact;
    grid.FormActivate(farm);
    EXPECT_EQ(farm.PossibOcPlact, record);
}

TEST_F(SettingsGridTest, GridRoundTripKeepsEveryValue) {
    farm.PossibOcPlact = new CL_PossibOcPlact;
    fillAll(*farm.PossibOcPlact);
    const CL_PossibOcPlact before(*farm.PossibOcPlact);
    grid.FormActivate(farm);
    EXPECT_EQ(grid.Grille0.cell(1, G::kTauxOc1), "7.25");
    EXPECT_EQ(grid.Grille0.cell(10, G::kMaxiOc1), "10 000");
    EXPECT_EQ(grid.Grille0.cell(4, G::kMaxiOc2), "  Sans");
    EXPECT_EQ(grid.Grille0.cell(1, G::kMaxiPlact), " ");
    EXPECT_EQ(grid.Grille0.cell(2, G::kMaxiPlact), "  Sans");
    EXPECT_EQ(grid.Grille0.cell(3, G::kTauxPlact), "4.50");
    // Reset before reading back, so that the match below cannot come from values that simply
    // stayed in the record.
    farm.PossibOcPlact->Vider();
    grid.DeGrille();
    EXPECT_TRUE(sameValues(*farm.PossibOcPlact, before));
}

// Typing: digits, the decimal point and backspace in the value rows, nothing elsewhere.
TEST_F(SettingsGridTest, KeyFilterByRow) {
    grid.FormActivate(farm);
    struct Case {
        int col, row;
        char key;
        bool passes;
    };
    // The comma is stopped at the keyboard although cellEdited accepts it in pasted text. 'S' is
    // stopped too, so the word for no maximum arrives by paste or through SansMaxiClick.
    const Case cases[] = {
        {1, 2, '7', true},  {1, 2, '.', true},  {1, 2, '\b', true}, {1, 2, ',', false}, {1, 2, '-', false},
        {5, 9, '0', true},  {5, 9, 'S', false}, {10, 6, '9', true}, {1, 1, '7', false}, {3, 4, '\b', false},
        {3, 7, '.', false}, {2, 0, '1', false}, {0, 2, '1', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.Grille0KeyPress(c.col, c.row, c.key), c.passes) << c.col << ',' << c.row << " '" << c.key << "'";
}

TEST_F(SettingsGridTest, TypedRatesWithDecimalsReachTheRecordAtClose) {
    grid.FormActivate(farm);
    EXPECT_FALSE(grid.cellEdited(3, G::kOc1, "5"));
    EXPECT_FALSE(grid.modifiedShown());
    EXPECT_TRUE(grid.cellEdited(3, G::kTauxOc1, "7.5"));
    EXPECT_TRUE(grid.cellEdited(3, G::kTauxOc2, "8,25"));  // a comma pasted in
    EXPECT_TRUE(grid.modifiedShown());
    // The edit is still only in the cell; closing is what writes column 3 to index 2.
    EXPECT_EQ(farm.PossibOcPlact->TauxOc1[2], 0.0f);
    EXPECT_TRUE(grid.FormCloseQuery());
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxOc1[2], 7.5f);
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxOc2[2], 8.25f);
}

// A text that is no number of its row's field is refused with its message: the cell
// and the record keep what they held, nothing becomes 0, inf or a gathering of digits.
TEST_F(SettingsGridTest, HostileTextsAreRefusedWithAMessage) {
    fillAll(*(farm.PossibOcPlact = new CL_PossibOcPlact));
    grid.FormActivate(farm);
    CL_PossibOcPlact before = *farm.PossibOcPlact;
    struct Case {
        int row;
        std::string text;
        const char* message;
    };
    const char* notANumber = "Ce n'est pas un nombre";
    // The byte \xe0 is the accented a of Latin-1, and the space after it ends the hex escape,
    // which would otherwise take in the digits.
    const char* rate = "Nombre hors limites : de 0 \xe0 100";
    const char* amount = "Nombre hors limites : de 0 \xe0 1 000 000 000 000 000";
    // Two refusals are told apart: text that is no plain number, such as "1e308" or "inf", and a
    // number outside its row's range. Thirty-nine nines exceed the largest float, yet get the
    // range message rather than becoming inf. "Sans" needs its capital and a row of maxima. The
    // last text is split into two literals so that \0 and 2 do not join into one octal escape, and
    // the length 3 keeps the zero byte.
    const Case cases[] = {
        {G::kTauxOc1, "nan", notANumber},       {G::kTauxOc1, "abc", notANumber},
        {G::kTauxOc1, "12abc", notANumber},     {G::kTauxOc1, "1e308", notANumber},
        {G::kTauxOc1, std::string(39, '9'), rate}, {G::kTauxOc1, "-5", rate},
        {G::kTauxOc2, "999", rate},             {G::kTauxPlact, "100.5", rate},
        {G::kMaxiOc1, "340282350000000000000000000000000000000", amount},
        {G::kMaxiOc2, "-1", amount},            {G::kMaxiPlact, "inf", notANumber},
        {G::kMaxiPlact, "sans", notANumber},    {G::kTauxOc1, "Sans", notANumber},
        {G::kMaxiOc1, std::string("1\0" "2", 3), notANumber},
    };
    for (const Case& c : cases) {
        const std::string shown = grid.Grille0.cell(4, c.row);
        EXPECT_FALSE(grid.cellEdited(4, c.row, c.text)) << c.text;
        EXPECT_EQ(grid.refusal, c.message) << c.text;
        EXPECT_EQ(grid.Grille0.cell(4, c.row), shown) << c.text;
    }
    EXPECT_FALSE(grid.modifiedShown());
    // Storing now must reproduce the old values, which shows that no refused text stayed behind in
    // a cell.
    grid.Stocker();
    EXPECT_TRUE(sameValues(*farm.PossibOcPlact, before));

    // What is in range passes, the bounds too; "Sans" in a row of maxima.
    for (auto [row, text] : {std::pair{G::kTauxOc1, "0"}, {G::kTauxOc1, "100"}, {G::kMaxiOc1, " Sans "},
                             {G::kMaxiOc2, "1 000 000 000 000 000"}, {G::kTauxPlact, "2,5"}}) {
        EXPECT_TRUE(grid.cellEdited(4, row, text)) << text;
        // An accepted edit leaves refusal empty, so the message of an earlier refusal does not
        // linger.
        EXPECT_EQ(grid.refusal, "") << text;
    }
    grid.Stocker();
    EXPECT_EQ(farm.PossibOcPlact->TauxOc1[3], 100.0f);
    EXPECT_EQ(farm.PossibOcPlact->MaxOc1[3], kSans);
    EXPECT_EQ(farm.PossibOcPlact->MaxOc2[3], 1e15f);
    EXPECT_EQ(farm.PossibOcPlact->TauxPlact[3], 2.5f);
}

// Stored, typed values show as the stored ones do: rates with two decimals, amounts
// grouped by thousands, "Sans" and a blank for 0.
TEST_F(SettingsGridTest, StoringShowsTheTypedValuesAsTheStoredOnes) {
    fillAll(*(farm.PossibOcPlact = new CL_PossibOcPlact));
    grid.FormActivate(farm);
    EXPECT_EQ(grid.Grille0.cell(1, G::kTauxOc1), "7.25");
    EXPECT_EQ(grid.Grille0.cell(3, G::kMaxiOc1), "3 000");
    const struct {
        int row;
        const char* typed;
        const char* shown;
    } cases[] = {{G::kTauxOc1, "8.5", "8.50"}, {G::kMaxiOc1, "40000", "40 000"}, {G::kTauxOc2, "7", "7.00"},
                 {G::kMaxiOc2, " Sans ", "  Sans"}, {G::kMaxiPlact, "0", " "}};
    for (const auto& c : cases) ASSERT_TRUE(grid.cellEdited(5, c.row, c.typed)) << c.typed;
    // Stocker reads the cells into the record and then writes them again from it, which gives
    // "8.5" its second decimal and "40000" its space.
    grid.Stocker();
    for (const auto& c : cases) EXPECT_EQ(grid.Grille0.cell(5, c.row), c.shown) << c.typed;
    EXPECT_EQ(farm.PossibOcPlact->MaxOc1[4], 40000.0f);
    EXPECT_FALSE(grid.modifiedShown());
}

TEST_F(SettingsGridTest, SansMaxiOnlyOnMaximumRows) {
    grid.FormActivate(farm);
    // These are the year row, the headings and the rates, none of which can be without a maximum.
    // Row and Col name the current cell, the one the button acts on.
    for (int row : {0, 1, 2, 4, 5, 7, 8}) {
        grid.Row = row;
        grid.Col = 4;
        EXPECT_FALSE(grid.SansMaxiClick()) << row;
    }
    grid.Row = G::kMaxiOc1;
    grid.Col = 0;
    EXPECT_FALSE(grid.SansMaxiClick());
    EXPECT_FALSE(grid.modifiedShown());
    for (int row : {3, 6, 9}) {
        grid.Row = row;
        grid.Col = 4;
        EXPECT_TRUE(grid.SansMaxiClick());
        // The button writes the word without the two leading blanks of a stored value; DeGrille
        // reads it as kSans all the same.
        EXPECT_EQ(grid.Grille0.cell(4, row), "Sans");
    }
    EXPECT_TRUE(grid.modifiedShown());
    grid.DeGrille();
    EXPECT_EQ(farm.PossibOcPlact->MaxOc1[3], kSans);
    EXPECT_EQ(farm.PossibOcPlact->MaxOc2[3], kSans);
    EXPECT_EQ(farm.PossibOcPlact->Plact[3], kSans);
    EXPECT_EQ(farm.PossibOcPlact->MaxOc1[2], 0.0f);
}

// In another language a maximum without a limit reads as that language says it, as
// the button's caption does; the French word still reads back.
TEST_F(SettingsGridTest, NoMaximumInTheLanguageLoaded) {
    // Loaded before FormActivate, because the cells get their words when they are filled.
    TranslatedTables english('E', {});
    farm.PossibOcPlact = new CL_PossibOcPlact;
    fillAll(*farm.PossibOcPlact);
    grid.FormActivate(farm);
    EXPECT_EQ(grid.Grille0.cell(4, G::kMaxiOc2), "  None");
    grid.Row = G::kMaxiOc1;
    grid.Col = 5;
    ASSERT_TRUE(grid.SansMaxiClick());
    EXPECT_EQ(grid.Grille0.cell(5, G::kMaxiOc1), "None");
    EXPECT_TRUE(grid.cellEdited(6, G::kMaxiOc1, "Sans"));
    EXPECT_FALSE(grid.cellEdited(7, G::kTauxOc1, "None"));
    // Three texts must read back as kSans: "  None" filled in at column 4, "None" from the button
    // at column 5 and the typed "Sans" at column 6.
    grid.DeGrille();
    EXPECT_EQ(farm.PossibOcPlact->MaxOc1[4], kSans);
    EXPECT_EQ(farm.PossibOcPlact->MaxOc1[5], kSans);
    EXPECT_EQ(farm.PossibOcPlact->MaxOc2[3], kSans);
}

TEST_F(SettingsGridTest, CopyRightOverwritesShortCellsOrAllWithReportTout) {
    grid.FormActivate(farm);
    grid.cellEdited(2, G::kMaxiOc1, "500");
    grid.cellEdited(5, G::kMaxiOc1, "2 000");
    grid.cellEdited(7, G::kMaxiOc1, "9");  // one character: counts as empty
    grid.Col = 2;
    grid.Row = G::kMaxiOc1;
    grid.ReportTout = false;
    EXPECT_TRUE(grid.BtReportDroitClick());
    // The list starts at column 2. The 2 000 in column 5 is kept but does not stop the copy, so
    // columns 6 to 10 still get 500.
    const char* expected[] = {"500", "500", "500", "2 000", "500", "500", "500", "500", "500"};
    for (int c = 2; c <= 10; ++c) EXPECT_EQ(grid.Grille0.cell(c, G::kMaxiOc1), expected[c - 2]) << c;
    EXPECT_EQ(grid.Grille0.cell(1, G::kMaxiOc1), " ");  // left of the cell: untouched
    grid.ReportTout = true;
    EXPECT_TRUE(grid.BtReportDroitClick());
    EXPECT_EQ(grid.Grille0.cell(5, G::kMaxiOc1), "500");
    // An empty current cell copies nothing.
    grid.Grille0.setCell(3, G::kMaxiOc2, "");
    grid.Col = 3;
    grid.Row = G::kMaxiOc2;
    EXPECT_FALSE(grid.BtReportDroitClick());
    EXPECT_EQ(grid.Grille0.cell(4, G::kMaxiOc2), " ");
}

TEST_F(SettingsGridTest, CopyAllRightCopiesTheColumnOfEveryValueRow) {
    farm.PossibOcPlact = new CL_PossibOcPlact;
    fillAll(*farm.PossibOcPlact);
    grid.FormActivate(farm);
    grid.Col = 4;
    grid.Row = G::kOc1;  // any row: the whole column goes
    EXPECT_TRUE(grid.BtRepToutDroitClick());
    EXPECT_TRUE(grid.modifiedShown());
    grid.Stocker();
    EXPECT_FALSE(grid.modifiedShown());
    const CL_PossibOcPlact& s = *farm.PossibOcPlact;
    // Column 4 is index 3, so 1000 * 4 = 4000 and 2.5 + 3 = 5.5 fill the later years. Plact was 0
    // at the even indexes, and kSans there shows that blanks are overwritten as well as filled
    // cells.
    for (int y = 3; y < 10; ++y) {
        EXPECT_EQ(s.MaxOc1[y], 4000.0f) << y;
        EXPECT_EQ(s.MaxOc2[y], kSans) << y;
        EXPECT_EQ(s.Plact[y], kSans) << y;
        EXPECT_FLOAT_EQ(s.TauxPlact[y], 5.5f) << y;
        EXPECT_FLOAT_EQ(s.TauxOc1[y], 7.25f) << y;
    }
    EXPECT_EQ(s.MaxOc1[2], 3000.0f);  // left of the column: kept
    for (int r : {1, 4, 7}) EXPECT_EQ(grid.Grille0.cell(9, r), "  ...");
}

// Leaving for another window and coming back shows the record again, not the edits.
TEST_F(SettingsGridTest, ReactivationRefillsFromTheRecord) {
    grid.FormActivate(farm);
    grid.cellEdited(1, G::kTauxOc1, "9");
    grid.FormActivate(farm);
    EXPECT_EQ(grid.Grille0.cell(1, G::kTauxOc1), " ");
    EXPECT_FALSE(grid.modifiedShown());
}

TEST_F(SettingsGridTest, ResultsReadTheGridBackFirst) {
    grid.FormActivate(farm);
    // Starting at -1 separates a callback that never ran from one that ran too early and saw the
    // record's 0.
    float seen = -1;
    grid.showResults = [&] { seen = farm.PossibOcPlact->MaxOc1[0]; };
    grid.cellEdited(1, G::kMaxiOc1, "1 500");
    grid.BtBnCalculClick();
    EXPECT_EQ(seen, 1500.0f);
}

// Copying a farm copies its settings, a record of its own.
TEST_F(SettingsGridTest, FarmCopyCopiesTheSixtyValues) {
    farm.PossibOcPlact = new CL_PossibOcPlact;
    fillAll(*farm.PossibOcPlact);
    CL_Agriculteur copy(farm);
    ASSERT_NE(copy.PossibOcPlact, nullptr);
    // The addresses must differ, or editing the settings of one farm would change the other.
    EXPECT_NE(copy.PossibOcPlact, farm.PossibOcPlact);
    EXPECT_TRUE(sameValues(*copy.PossibOcPlact, *farm.PossibOcPlact));
    // Without settings the pointer is null, and the copy must pass that on rather than read
    // through it or create a record.
    CL_Agriculteur none;
    CL_Agriculteur noneCopy(none);
    EXPECT_EQ(noneCopy.PossibOcPlact, nullptr);
}

}  // namespace
