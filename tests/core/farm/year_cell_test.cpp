/*
 * Checks the cell that holds one year's movements of an animal kind: its totals, reset, marked
 * slots and compaction. Movements sit in parallel arrays of slots, with a count such as iVente
 * telling how many are in use from the front. iVenteMax and iAchatPlan are slot marks, and they
 * have to stay in step with the arrays when slots are taken, moved or cleared.
 */
#include <gtest/gtest.h>

#include "common/error_log.h"
#include "farm/CL_MvtAnnee.h"

namespace {

CL_MvtAnnee busyCell() {
    CL_MvtAnnee c;
    c.Debut = 20;
    c.EffVente[0] = 3;  c.PrixVente[0] = 10;
    c.EffVente[1] = 2;  c.PrixVente[1] = 15;
    c.iVente = 2;
    c.EffAchat[0] = 4;  c.PrixAchat[0] = 50;
    c.iAchat = 1;
    c.EffOr[0] = 6;  c.LigneOr[0] = 2;
    c.iOr = 1;
    c.EffDest[0] = 5;  c.LigneDest[0] = 3;
    c.EffDest[1] = 1;  c.LigneDest[1] = 4;
    c.iDest = 2;
    c.Ne = 7;
    c.Mort = 1;
    // A slot beyond the count is not in use.
    c.EffVente[2] = 100;
    return c;
}

}  // namespace

TEST(YearCell, EndAndRestCountOnlyTheSlotsInUse) {
    CL_MvtAnnee c = busyCell();
    c.CalculFin();
    EXPECT_EQ(c.TotEffVente, 5);
    // 3 * 10 + 2 * 15 = 60; the 100 in slot 2 lies beyond the count of 2 and adds nothing.
    EXPECT_EQ(c.TotValVente, 60);
    EXPECT_EQ(c.TotEffAchat, 4);
    EXPECT_EQ(c.TotValAchat, 200);
    // This comes to 25; Reste() leaves out the 6 and the 7 of the same sum and so gives 12.
    EXPECT_EQ(c.Fin, 20 - 5 + 4 + 6 + 7 - 6 - 1);
    // Births and entries stay in the kind for the year.
    EXPECT_EQ(c.Reste(), 20 + 4 - 5 - 1 - 6);
}

TEST(YearCell, ResetKeepsTheKindAndItsBirths) {
    CL_MvtAnnee c = busyCell();
    c.Repro = 1;
    c.DonneLigne[0] = 2;
    c.DonneTaux[0] = 0.45;
    c.iVenteMax = 1;
    c.Raz();
    EXPECT_EQ(c.Debut, 0);
    EXPECT_EQ(c.iVente, 0);
    EXPECT_EQ(c.EffVente[2], 0);
    // No mark is -1 rather than 0, because 0 is a valid slot.
    EXPECT_EQ(c.iVenteMax, -1);
    EXPECT_EQ(c.iAchatPlan, -1);
    EXPECT_EQ(c.Repro, 1);
    EXPECT_EQ(c.DonneLigne[0], 2);
    EXPECT_EQ(c.DonneTaux[0], 0.45);
}

TEST(YearCell, MarkedSlotsAreFoundOnceAndNeverWrittenPastThree) {
    tarvel::errorLog().clear();
    CL_MvtAnnee c;
    c.iVente = 1;
    EXPECT_EQ(c.IndiceVente(), 1);
    // With no slot marked, the next free one is taken, marked and counted.
    EXPECT_EQ(c.iVenteMax, 1);
    EXPECT_EQ(c.iVente, 2);
    EXPECT_EQ(c.IndiceVente(), 1);  // already marked
    EXPECT_EQ(c.iVente, 2);

    CL_MvtAnnee full;
    full.iAchat = 3;
    full.EffAchat[0] = 8;
    // With three slots in use and none marked the result is -1, so a caller must test it before
    // using it as an index.
    EXPECT_EQ(full.IndiceAchat(), -1);
    EXPECT_EQ(full.iAchat, 3);
    EXPECT_EQ(full.EffAchat[0], 8);  // a decided purchase is not overwritten
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "iAchat>3");
    tarvel::errorLog().clear();
}

TEST(YearCell, CompactingKeepsOrderAndTheSaleMark) {
    CL_MvtAnnee c;
    int sales[3] = {0, 4, 2};
    float prices[3] = {9, 10, 11};
    for (int i = 0; i < 3; ++i) {
        c.EffVente[i] = sales[i];
        c.PrixVente[i] = prices[i];
    }
    c.iVente = 3;
    c.iVenteMax = 2;
    c.Tasse("Vente");
    EXPECT_EQ(c.iVente, 2);
    EXPECT_EQ(c.EffVente[0], 4);
    EXPECT_EQ(c.PrixVente[0], 10);
    EXPECT_EQ(c.EffVente[1], 2);
    // The marked sale moved from slot 2 to slot 1 when the empty slot 0 was dropped, and the mark
    // follows it.
    EXPECT_EQ(c.iVenteMax, 1);

    // "Dest" compacts the entries, "Origine" the exits: both need number and row.
    CL_MvtAnnee t;
    t.EffOr[0] = 3; t.LigneOr[0] = 0;
    t.EffOr[1] = 0; t.LigneOr[1] = 2;
    t.EffOr[2] = 5; t.LigneOr[2] = 4;
    t.iOr = 3;
    t.EffDest[0] = 1; t.LigneDest[0] = 2;
    t.iDest = 1;
    t.Tasse("Dest");
    EXPECT_EQ(t.iOr, 1);
    // Slot 0 had a number but row 0, and slot 1 a row but no number, so what was in slot 2 is the
    // one kept.
    EXPECT_EQ(t.EffOr[0], 5);
    EXPECT_EQ(t.LigneOr[0], 4);
    EXPECT_EQ(t.iDest, 1);
    t.EffDest[0] = 0;
    t.Tasse("Origine");
    EXPECT_EQ(t.iDest, 0);
}
