#include <gtest/gtest.h>

#include "herd_fixture.h"
#include "support/scripted_dialogs.h"

namespace hm = herd_movement;

namespace {

// One kind, no births: what the tests set is all that moves.
struct OneKind : HerdFixture {
    void SetUp() override {
        HerdFixture::SetUp();
        kind("Brebis", 100, 80);
        makeHerd();
    }
};

}  // namespace

TEST_F(HerdFixture, BirthsRoundUpPerGiverInDoublePrecision) {
    struct Case {
        int head;
        float percent;
        int births;
    } cases[] = {{100, 27, 27}, {10, 45, 5}, {100, 7, 7}, {20, 5, 1}, {3, 50, 2}, {0, 90, 0}};
    for (const Case& c : cases) {
        programDataSet().reset();
        category = new CL_Categorie;
        V_CatBestiaux.insNouveau(category);
        kinds.clear();
        CL_Bestiaux* mothers = kind("Mères", 0, 0);
        kind("Jeunes", 0, 0);
        mothers->Donne[0] = 2;
        mothers->DonnePcent[0] = c.percent;
        delete herd;
        makeHerd();
        lineOf(1)->effectif[0] = static_cast<float>(c.head);
        build();
        EXPECT_EQ(sim.cell(2, 0)->Ne, c.births) << c.head << " x " << c.percent << " %";
        EXPECT_EQ(lineOf(1)->Reproducteur, 'O');
        EXPECT_EQ(lineOf(2)->Reproducteur, 'N');
    }
}

TEST_F(HerdFixture, TwoGiversAddTheirRoundedBirths) {
    CL_Bestiaux* ewes = kind("Brebis", 0, 0);
    CL_Bestiaux* goats = kind("Chèvres", 0, 0);
    kind("Jeunes", 0, 0);
    ewes->Donne[0] = 3;
    ewes->DonnePcent[0] = 45;
    goats->Donne[0] = 3;
    goats->DonnePcent[0] = 50;
    goats->Donne[1] = 2;  // goats give kids to the goats too
    goats->DonnePcent[1] = 10;
    makeHerd();
    lineOf(1)->effectif[0] = 10;
    lineOf(2)->effectif[0] = 3;
    build();
    EXPECT_EQ(sim.cell(3, 0)->Ne, 5 + 2);
    EXPECT_EQ(sim.cell(2, 0)->Ne, 1);
    EXPECT_EQ(sim.cell(2, 0)->Fin, 4);
    EXPECT_EQ(sim.cell(2, 1)->Debut, 4);
}

TEST_F(OneKind, MaximumSellsTheTruncatedExcessAndKeepsItsSlot) {
    lineOf(1)->effectif[0] = 10;
    lineOf(1)->effMax[0] = 7.5f;
    lineOf(1)->prixVenteUnitaire[0] = 120;
    build();
    const CL_MvtAnnee& y1 = *sim.cell(1, 0);
    EXPECT_EQ(y1.EffVente[y1.iVenteMax], 2);
    EXPECT_EQ(y1.Fin, 8);
    EXPECT_EQ(lineOf(1)->valVente[0], 240);
    EXPECT_EQ(sim.cell(1, 1)->Fin, 8);  // 999999: no maximum

    // Once the maximum is no longer exceeded the slot stays, with 0.
    lineOf(1)->effMax[0] = HerdSimulation::kNoMaximum;
    sim.Simuler();
    EXPECT_EQ(y1.iVente, 1);
    EXPECT_EQ(y1.EffVente[0], 0);
    EXPECT_EQ(y1.iVenteMax, -1);
    EXPECT_EQ(y1.Fin, 10);
    // ...and is found again by its price when it is exceeded again.
    lineOf(1)->effMax[0] = 9;
    sim.Simuler();
    EXPECT_EQ(y1.iVente, 1);
    EXPECT_EQ(y1.iVenteMax, 0);
    EXPECT_EQ(y1.EffVente[0], 1);
}

TEST_F(OneKind, ADecidedSaleAtTheYearsPriceKeepsItsNumber) {
    lineOf(1)->effectif[0] = 20;
    lineOf(1)->effMax[0] = 10;
    lineOf(1)->prixVenteUnitaire[0] = 100;
    move(1, 0, hm::kSale, 3, 100);
    build();
    const CL_MvtAnnee& y1 = *sim.cell(1, 0);
    ASSERT_EQ(y1.iVente, 2);
    EXPECT_EQ(y1.EffVente[0], 3);
    EXPECT_EQ(y1.EffVente[1], 7);
    EXPECT_EQ(y1.iVenteMax, 1);
    EXPECT_EQ(y1.Fin, 10);
    sim.Simuler();  // a second run finds the same slots
    EXPECT_EQ(y1.iVente, 2);
    EXPECT_EQ(y1.EffVente[0], 3);
    EXPECT_EQ(y1.EffVente[1], 7);
}

TEST_F(OneKind, EveryMovementCodeGoesToItsPlace) {
    kind("Agneaux", 50, 30);
    delete herd;
    makeHerd();
    lineOf(1)->effectif[0] = 50;
    move(1, 3, hm::kTransfer, 4, 2);
    move(1, 3, hm::kTransfer, 1, 2);          // same destination: added
    move(1, 3, hm::kSaleAboveMaximum, 6, 90);
    move(1, 3, hm::kPurchase, 2, 70);
    move(1, 3, hm::kBirths, 12, 0);
    move(1, 3, hm::kDeaths, 3, 0);
    move(1, 3, hm::kNone, 99, 0);
    move(1, 3, hm::kSale, 5, 95);
    move(1, 3, hm::kPlannedPurchase, 8, 60);
    move(1, 3, hm::kSale, 0, 95);             // 0 heads: skipped
    EXPECT_FALSE(sim.LireMouvements());  // no cells built yet: nothing read, nothing dropped
    EXPECT_EQ(herd->LesMvt.Count(), 10);
    build();
    const CL_MvtAnnee& c = *sim.cell(1, 3);
    EXPECT_EQ(c.iDest, 1);
    EXPECT_EQ(c.EffDest[0], 5);
    EXPECT_EQ(c.LigneDest[0], 2);
    EXPECT_EQ(sim.cell(2, 3)->EffOr[0], 5);
    EXPECT_EQ(sim.cell(2, 3)->LigneOr[0], 1);
    EXPECT_EQ(c.iVente, 2);
    EXPECT_EQ(c.EffVente[1], 5);
    EXPECT_EQ(c.PrixVente[1], 95);
    // The plan comes from the line, so the 47 read here is replaced by it (none).
    EXPECT_EQ(c.iAchat, 2);
    EXPECT_EQ(c.EffAchat[0], 2);
    EXPECT_EQ(c.EffAchat[c.iAchatPlan], 0);
    EXPECT_EQ(c.Mort, 3);
    EXPECT_EQ(c.Ne, 0);  // births are recomputed: this kind gives none
    // The sale above the maximum is recomputed too: no maximum, number 0.
    EXPECT_EQ(c.EffVente[0], 0);
    EXPECT_EQ(c.Fin, 50 - 5 + 2 - 3 - 5);
    EXPECT_TRUE(tarvel::errorLog().empty());
}

TEST_F(OneKind, AnInvalidMovementDropsOnlyItselfAndAsksToSimulate) {
    lineOf(1)->effectif[0] = 10;
    move(1, 2, hm::kDeaths, 2, 0);
    move(2, 0, hm::kSale, 1, 10);    // no row 2
    move(1, 10, hm::kSale, 1, 10);   // no year 11
    move(1, 1, 52, 1, 10);           // unknown code
    move(1, 4, hm::kSale, 3, 110);
    {
        ScriptedDialogs dialogs;
        dialogs.then(tarvel::Dialogs::Answer::Yes).then(tarvel::Dialogs::Answer::Ok);
        build();
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[0].text, "A simuler ?");
        EXPECT_EQ(dialogs.shown[0].caption, "Problème sur les Données");
        EXPECT_EQ(dialogs.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
        EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Warning);
        EXPECT_EQ(dialogs.shown[1].text, "Simulation  REFAITE");
    }
    EXPECT_TRUE(sim.Modifie);
    ASSERT_EQ(herd->LesMvt.Count(), 2);
    EXPECT_EQ(herd->LesMvt[0]->Type, hm::kDeaths);
    EXPECT_EQ(herd->LesMvt[1]->Type, hm::kSale);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 3u);
    // The valid movements, the decided sale included, are simulated.
    EXPECT_EQ(ends(1), (std::vector<int>{10, 10, 8, 8, 5, 5, 5, 5, 5, 5}));

    // Answering No leaves the cells unsimulated.
    move(3, 0, hm::kSale, 1, 10);
    ScriptedDialogs dialogs;
    dialogs.then(tarvel::Dialogs::Answer::No);
    HerdSimulation other{V_Bestiaux};
    other.setHerd(herd);
    other.ConstruireMouvement();
    EXPECT_EQ(other.cell(1, 2)->Mort, 2);
    EXPECT_EQ(other.cell(1, 9)->Fin, 0);
    EXPECT_FALSE(other.Modifie);
}

TEST_F(HerdFixture, LinesFollowTheKindOrderAndMovementsAreRenumbered) {
    CL_Bestiaux* a = kind("A", 0, 0);
    CL_Bestiaux* b = kind("B", 0, 0);
    CL_Bestiaux* c = kind("C", 0, 0);
    makeHerd();
    lineOf(1)->effectif[0] = 1;
    lineOf(2)->effectif[0] = 2;
    lineOf(3)->effectif[0] = 3;
    move(1, 0, hm::kTransfer, 1, 3);  // A -> C
    move(3, 0, hm::kDeaths, 1, 0);    // C
    move(2, 0, hm::kDeaths, 1, 0);    // B, whose kind goes away
    // The dictionary now lists C, A and no longer B.
    V_Bestiaux.vide();
    V_Bestiaux.ins(c);
    V_Bestiaux.ins(a);
    delete b;
    int nextNumber = herd->LesInvAni.NoX;
    ScriptedDialogs dialogs;  // B's death names no row any more
    dialogs.then(tarvel::Dialogs::Answer::Yes).then(tarvel::Dialogs::Answer::Ok);
    build();
    ASSERT_EQ(sim.rowCount(), 2);
    EXPECT_EQ(sim.line(1)->Animal, c);
    EXPECT_EQ(sim.line(2)->Animal, a);
    EXPECT_EQ(sim.line(1)->No, 2);  // the lines keep their numbers
    EXPECT_EQ(herd->LesInvAni.NoX, nextNumber);
    EXPECT_EQ(sim.LBAnimaux()[0], "1  C");
    // A (row 2 now) sends its animal to C (row 1); B's death is dropped.
    EXPECT_EQ(sim.cell(2, 0)->LigneDest[0], 1);
    EXPECT_EQ(sim.opening(1), 3);
    EXPECT_EQ(sim.cell(1, 0)->Mort, 1);
    EXPECT_EQ(sim.cell(1, 0)->EffOr[0], 1);
    EXPECT_EQ(ends(1)[0], 3 + 1 - 1);
    EXPECT_EQ(ends(2)[0], 0);
    EXPECT_EQ(herd->LesMvt.Count(), 2);
    EXPECT_EQ(herd->LesMvt[0]->Ligne, 2);
    EXPECT_EQ(herd->LesMvt[0]->Info, 1);
}

TEST_F(HerdFixture, LinksOutsideTheHerdAreSkippedAndReported) {
    CL_Bestiaux* a = kind("A", 0, 0, 7);  // origin row 7 does not exist
    kind("B", 0, 0);
    a->Donne[0] = 5;
    a->DonnePcent[0] = 50;
    makeHerd();
    lineOf(1)->effectif[0] = 4;
    lineOf(2)->effectif[0] = 4;
    build();
    EXPECT_EQ(ends(1)[0], 4);
    EXPECT_EQ(ends(2)[0], 4);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 2u);
}

TEST_F(HerdFixture, AFourthExitInTheSimulationIsDroppedAndLogged) {
    CL_Bestiaux* source = kind("Source", 0, 0);
    kind("B", 0, 0);
    kind("C", 0, 0);
    kind("D", 0, 0);
    kind("Vieux", 0, 0, 1);  // ages out of the source
    (void)source;
    makeHerd();
    lineOf(1)->effectif[0] = 30;
    for (int dest = 2; dest <= 4; ++dest) move(1, 0, hm::kTransfer, 1, static_cast<float>(dest));
    build();
    const CL_MvtAnnee& y1 = *sim.cell(1, 0);
    EXPECT_EQ(y1.iDest, 3);
    EXPECT_EQ(y1.Fin, 27);  // the aging found no slot: the animals stay
    EXPECT_EQ(ends(5)[0], 0);
    EXPECT_TRUE(logged("mvtOr->iDest>3"));
}

TEST_F(OneKind, PlannedPurchasesComeFromTheLineAndSurviveAFullCell) {
    lineOf(1)->effectif[0] = 10;
    lineOf(1)->EffAAcheter[2] = 4.7f;
    lineOf(1)->PrixAAcheter[2] = 55;
    lineOf(1)->PrixAAcheter[5] = 60;  // a price alone still makes a slot
    for (int i = 0; i < 3; ++i) move(1, 7, hm::kPurchase, 1, 10);
    lineOf(1)->EffAAcheter[7] = 2;
    build();
    EXPECT_EQ(sim.cell(1, 2)->EffAchat[0], 4);
    EXPECT_EQ(sim.cell(1, 2)->iAchatPlan, 0);
    EXPECT_EQ(sim.cell(1, 5)->iAchat, 1);
    EXPECT_EQ(lineOf(1)->valAchat[2], 220);
    EXPECT_EQ(sim.cell(1, 7)->iAchat, 3);
    EXPECT_TRUE(logged("iAchat>3"));
    sim.StockerMouvements();
    int plans = 0;
    for (const CL_MvtAni* m : herd->LesMvt)
        if (m->Type == hm::kPlannedPurchase && m->DateMvt == 7) plans += m->Effectif;
    EXPECT_EQ(plans, 2);
}

TEST_F(OneKind, ConstantNumbersAndResets) {
    lineOf(1)->effectif[0] = 12;
    move(1, 1, hm::kDeaths, 2, 0);
    sim.Constant = true;
    build();
    for (float e : lineOf(1)->effectif) EXPECT_EQ(e, 12);
    EXPECT_EQ(sim.cellText(1, 4), "12");
    // Storing while constant keeps the decided movements.
    sim.StockerMouvements();
    ASSERT_EQ(herd->LesMvt.Count(), 1);
    EXPECT_EQ(lineOf(1)->valeurInv[10], 12 * 80);

    // Back to movements: new cells, so the death counts once.
    sim.Constant = false;
    build();
    EXPECT_EQ(ends(1)[1], 10);
    move(1, 3, hm::kSale, 1, 100);
    build();
    sim.MazVentes();
    EXPECT_EQ(sim.cell(1, 3)->iVente, 0);
    sim.EffNegatif = true;
    sim.RazMouvements();
    EXPECT_EQ(sim.cell(1, 1)->Mort, 0);
    EXPECT_EQ(sim.cellText(1, 1), "");
    EXPECT_FALSE(sim.EffNegatif);
    EXPECT_TRUE(sim.Modifie);
    sim.Simuler();
    EXPECT_EQ(ends(1)[9], 12);
    sim.setOpening(1, 0);
    sim.EffectifConstant();
    EXPECT_EQ(sim.cellText(1, 0), "  ");
}

TEST_F(OneKind, LargeNumbersShowWithThousandsBlanks) {
    lineOf(1)->effectif[0] = 12345;
    build();
    EXPECT_EQ(sim.cellText(1, 0), "12 345");
}
