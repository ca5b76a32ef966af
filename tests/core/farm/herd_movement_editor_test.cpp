#include <gtest/gtest.h>

#include "farm/herd_movement_editor.h"
#include "herd_fixture.h"

namespace hm = herd_movement;
namespace me = MovementEditor;

namespace {

MovementSlotTexts slots(std::array<std::string, 3> numbers, std::array<std::string, 3> second) {
    MovementSlotTexts g;
    g.Effectif = numbers;
    g.Second = second;
    return g;
}

// Ewes and lambs, 20 ewes at the start, nothing else moves.
struct Flock : HerdFixture {
    void SetUp() override {
        HerdFixture::SetUp();
        kind("Brebis", 100, 80);
        kind("Agneaux", 40, 30);
        kind("Béliers", 200, 150);
        makeHerd();
        lineOf(1)->effectif[0] = 20;
        lineOf(2)->effectif[0] = 5;
        build();
    }
};

}  // namespace

TEST(MovementEditorReading, RowsOfEntriesAndExitsAreChecked) {
    struct Case {
        const char* row;
        const char* entryMessage;
        const char* exitMessage;
    } cases[] = {
        {"x", "Pas d'origine", "Pas de destination"},
        {"1.5", "Pas d'origine", "Pas de destination"},
        {"0", "Origine Inconnue", "Destination Inconnue"},
        {"4", "Origine Inconnue", "Destination Inconnue"},
        {"2", "On tourne en rond", "On tourne en rond"},
    };
    for (const Case& c : cases) {
        CL_MvtAnnee cell;
        cell.EffOr[0] = 7;
        cell.LigneOr[0] = 3;
        cell.iOr = 1;
        SlotVerdict v = me::DeSGEntree(cell, slots({"1", "2", ""}, {"1", c.row, ""}), 3, 2);
        EXPECT_FALSE(v.accepted);
        EXPECT_EQ(v.message, c.entryMessage) << c.row;
        // A refused grid leaves the cell's entries as they were.
        EXPECT_EQ(cell.iOr, 1);
        EXPECT_EQ(cell.EffOr[0], 7);
        v = me::DeSGSortie(cell, slots({"1", "", ""}, {c.row, "", ""}), 3, 2);
        EXPECT_FALSE(v.accepted);
        EXPECT_EQ(v.message, c.exitMessage) << c.row;
    }
    // Accepted: an empty column between filled ones leaves no slot behind.
    CL_MvtAnnee cell;
    cell.EffOr[1] = 9;
    cell.LigneOr[1] = 1;
    SlotVerdict v = me::DeSGEntree(cell, slots({"4", "8", "1 000"}, {" 1 ", "", "3"}), 3, 2);
    EXPECT_TRUE(v.accepted);
    EXPECT_EQ(v.total, 1004);
    EXPECT_EQ(cell.iOr, 2);
    EXPECT_EQ(cell.LigneOr[0], 1);
    EXPECT_EQ(cell.EffOr[1], 1000);
    EXPECT_EQ(cell.LigneOr[1], 3);
}

TEST(MovementEditorReading, SalesDropEmptyColumnsAndTheirMarksFollow) {
    CL_MvtAnnee cell;
    cell.iVente = 3;
    cell.iVenteMax = 2;
    cell.iAchatPlan = 0;
    cell.iAchat = 1;
    int total = me::DeSGVente(cell, slots({"0", "3", "4"}, {"10", "", "12.5"}));
    EXPECT_EQ(total, 7);
    EXPECT_EQ(cell.iVente, 2);
    EXPECT_EQ(cell.EffVente[0], 3);
    EXPECT_EQ(cell.PrixVente[0], 0);  // an empty price reads 0
    EXPECT_EQ(cell.PrixVente[1], 12.5f);
    EXPECT_EQ(cell.iVenteMax, 1);
    // Emptying the planned purchase's column clears its mark.
    total = me::DeSGAchat(cell, slots({"", "2", ""}, {"", "30", ""}));
    EXPECT_EQ(total, 2);
    EXPECT_EQ(cell.iAchat, 1);
    EXPECT_EQ(cell.iAchatPlan, -1);
}

TEST(MovementEditorReading, ShowingAndRecomputingOnScreen) {
    CL_MvtAnnee cell;
    cell.Debut = 1500;
    cell.EffVente[0] = 5;
    cell.PrixVente[0] = 12.5f;
    cell.iVente = 1;
    cell.Ne = 3;
    cell.EffDest[0] = 2;
    cell.LigneDest[0] = 2;
    cell.iDest = 1;
    MovementEditorTexts t = me::Affiche(cell);
    EXPECT_EQ(t.Debut, "1 500");
    EXPECT_EQ(t.SGVente.Effectif[0], "5");
    EXPECT_EQ(t.SGVente.Second[0], "12.50");
    EXPECT_EQ(t.Vente, "5");
    EXPECT_EQ(t.Ne, "   3");
    EXPECT_EQ(t.SGSortie.Second[0], "2");
    EXPECT_EQ(t.Fin, "   1 496");
    EXPECT_EQ(cell.Fin, 1496);

    t.Mort = "6";
    t.SGAchat.Effectif[1] = "10";
    me::GrMvtClick(t);
    EXPECT_EQ(t.Achat, "   10");
    EXPECT_EQ(t.Fin, "   1 500");
    EXPECT_EQ(cell.Fin, 1496);  // the cell does not change
}

TEST_F(Flock, ADeathConfirmedRecomputesTheFollowingYears) {
    MovementEditorTexts t = me::Affiche(*sim.cell(1, 2));
    t.Mort = "4";
    MovementConfirmation out = me::confirmYear(sim, 1, 2, t);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(out.simulated);
    EXPECT_TRUE(sim.Modifie);
    EXPECT_EQ(ends(1), (std::vector<int>{20, 20, 16, 16, 16, 16, 16, 16, 16, 16}));
    EXPECT_EQ(sim.cellText(1, 9), "16");
    EXPECT_EQ(t.Fin, "   16");

    // In year 10 only the cell changes.
    t = me::Affiche(*sim.cell(1, 9));
    t.Mort = "1";
    out = me::confirmYear(sim, 1, 9, t);
    EXPECT_FALSE(out.simulated);
    EXPECT_EQ(sim.cell(1, 9)->Fin, 15);
    EXPECT_EQ(lineOf(1)->effectif[10], 16);
}

TEST_F(Flock, NegativeNumbersAreRefusedWithoutSimulating) {
    MovementEditorTexts t = me::Affiche(*sim.cell(2, 0));
    t.SGVente = slots({"9", "", ""}, {"40", "", ""});
    MovementConfirmation out = me::confirmYear(sim, 2, 0, t);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], "IMPOSSIBLE Effectif négatif");
    EXPECT_TRUE(out.refusedNegative);
    EXPECT_TRUE(sim.EffNegatif);
    EXPECT_FALSE(out.simulated);
    EXPECT_EQ(sim.cell(2, 0)->EffVente[0], 9);  // the cell keeps what was read
    EXPECT_EQ(sim.cell(2, 1)->Debut, 5);

    // A refused row reports its message and the sales read before it stay.
    t = me::Affiche(*sim.cell(1, 0));
    t.SGVente = slots({"2", "", ""}, {"100", "", ""});
    t.SGEntree = slots({"1", "", ""}, {"1", "", ""});
    out = me::confirmYear(sim, 1, 0, t);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], "On tourne en rond");
    EXPECT_FALSE(sim.EffNegatif);
    EXPECT_TRUE(out.simulated);
    EXPECT_EQ(ends(1)[0], 18);
}

TEST_F(Flock, TransfersTypedAsEntriesOrExitsAreStored) {
    // Year 2: 3 lambs join the rams, typed in the rams' entries.
    MovementEditorTexts t = me::Affiche(*sim.cell(3, 1));
    t.SGEntree = slots({"3", "", ""}, {"2", "", ""});
    me::confirmYear(sim, 3, 1, t);
    EXPECT_EQ(sim.cell(2, 1)->EffDest[0], 3);
    EXPECT_EQ(ends(2)[1], 2);
    EXPECT_EQ(ends(3)[1], 3);
    // Year 3: 4 ewes typed as exits to the rams.
    t = me::Affiche(*sim.cell(1, 2));
    t.SGSortie = slots({"4", "", ""}, {"3", "", ""});
    me::confirmYear(sim, 1, 2, t);
    EXPECT_EQ(ends(3)[2], 7);

    sim.StockerMouvements();
    HerdSimulation again{V_Bestiaux};
    again.setHerd(herd);
    again.ConstruireMouvement();
    for (int r = 1; r <= 3; ++r)
        for (int y = 0; y < 10; ++y) EXPECT_EQ(again.cell(r, y)->Fin, sim.cell(r, y)->Fin);

    // Removing the entry removes the exit it came from.
    t = me::Affiche(*sim.cell(3, 1));
    t.SGEntree = MovementSlotTexts();
    me::confirmYear(sim, 3, 1, t);
    EXPECT_EQ(sim.cell(2, 1)->iDest, 0);
    EXPECT_EQ(ends(2)[1], 5);
    EXPECT_EQ(ends(3)[2], 4);
}

// Counts beyond an int: a typed one is refused before the cell changes; exits or an
// end beyond it either way are read wide and refused; the herd is never simulated.
TEST_F(Flock, NumbersBeyondAnIntAreRefusedWithoutSimulating) {
    const std::string big = "2147483647";
    const std::string negative = "IMPOSSIBLE Effectif n\xE9gatif";
    const std::string tooLarge = "IMPOSSIBLE Effectif trop grand";
    struct Case {
        const char* what;
        MovementSlotTexts sales, purchases, exits;
        const char* deaths;
        std::vector<std::string> messages;
        bool negative, tooLarge, marked;
        const char* sold;  // the rows shown after OK
        const char* end;
        int salesKept;     // sale slots in the cell after OK
    } cases[] = {
        {"two sales of the largest int and an exit to a refused row", slots({big, big, ""}, {"1", "1", ""}),
         {}, slots({"1", "", ""}, {"x", "", ""}), "", {"Pas de destination", negative}, true, false, true,
         "4 294 967 294", "   -4 294 967 275", 2},
        {"the same with the exit accepted", slots({big, big, ""}, {"1", "1", ""}), {},
         slots({"1", "", ""}, {"2", "", ""}), "", {negative}, true, false, true, "4 294 967 294",
         "   -4 294 967 275", 2},
        {"three purchases of the largest int", {}, slots({big, big, big}, {"1", "1", "1"}), {}, "", {tooLarge},
         false, true, true, "0", "   6 442 450 961", 0},
        {"a sale beyond an int", slots({"3 000 000 000", "", ""}, {"1", "", ""}), {}, {}, "", {tooLarge}, false,
         true, false, "", "   20", 0},
        {"deaths beyond an int", {}, {}, {}, "99999999999", {tooLarge}, false, true, false, "", "   20", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        sim.EffNegatif = false;
        MovementEditorTexts t = me::Affiche(*sim.cell(1, 0));
        t.SGVente = c.sales;
        t.SGAchat = c.purchases;
        t.SGSortie = c.exits;
        t.Mort = c.deaths;
        MovementConfirmation out = me::confirmYear(sim, 1, 0, t);
        EXPECT_EQ(out.messages, c.messages);
        EXPECT_EQ(out.refusedNegative, c.negative);
        EXPECT_EQ(out.refusedTooLarge, c.tooLarge);
        EXPECT_EQ(sim.EffNegatif, c.marked);
        EXPECT_FALSE(out.simulated);
        EXPECT_EQ(sim.cell(1, 1)->Debut, 20);
        EXPECT_EQ(sim.cell(1, 0)->iVente, c.salesKept);
        // Refused before reading, the screen stays as typed.
        if (c.marked) { EXPECT_EQ(t.Vente, c.sold); }
        EXPECT_EQ(t.Fin, c.end);
    }
}
