#include <gtest/gtest.h>

#include <vector>

#include "herd_fixture.h"
#include "support/scripted_dialogs.h"

namespace hm = herd_movement;

namespace {

void expectSameCell(const CL_MvtAnnee& a, const CL_MvtAnnee& b, int row, int y) {
    SCOPED_TRACE(testing::Message() << "row " << row << " year " << y);
    EXPECT_EQ(a.Debut, b.Debut);
    EXPECT_EQ(a.Fin, b.Fin);
    EXPECT_EQ(a.Ne, b.Ne);
    EXPECT_EQ(a.Mort, b.Mort);
    EXPECT_EQ(a.iVente, b.iVente);
    EXPECT_EQ(a.iVenteMax, b.iVenteMax);
    EXPECT_EQ(a.iAchat, b.iAchat);
    EXPECT_EQ(a.iAchatPlan, b.iAchatPlan);
    EXPECT_EQ(a.iOr, b.iOr);
    EXPECT_EQ(a.iDest, b.iDest);
    for (int i = 0; i < CL_MvtAnnee::kSlots; ++i) {
        EXPECT_EQ(a.EffVente[i], b.EffVente[i]);
        EXPECT_EQ(a.PrixVente[i], b.PrixVente[i]);
        EXPECT_EQ(a.EffAchat[i], b.EffAchat[i]);
        EXPECT_EQ(a.PrixAchat[i], b.PrixAchat[i]);
        EXPECT_EQ(a.EffOr[i], b.EffOr[i]);
        EXPECT_EQ(a.LigneOr[i], b.LigneOr[i]);
        EXPECT_EQ(a.EffDest[i], b.EffDest[i]);
        EXPECT_EQ(a.LigneDest[i], b.LigneDest[i]);
    }
}

// Cows give calves (90 %) and receive the heifers; heifers receive the calves.
struct CattleHerd : HerdFixture {
    CL_Bestiaux *cows = nullptr, *calves = nullptr, *heifers = nullptr;

    void SetUp() override {
        HerdFixture::SetUp();
        cows = kind("Vaches", 1000, 800, 3);
        calves = kind("Veaux", 300, 200);
        heifers = kind("Génisses", 700, 600, 2);
        cows->Donne[0] = 2;
        cows->DonnePcent[0] = 90;
        makeHerd();
        lineOf(1)->effectif[0] = 10;
        lineOf(1)->effMax[2] = 15;
    }
};

}  // namespace

TEST_F(CattleHerd, TenYearsOfBirthsAgingSalesAboveTheMaximumAndPurchases) {
    move(3, 1, hm::kPlannedPurchase, 2, 650);   // 2 heifers bought in year 2
    move(2, 4, hm::kSale, 5, 320);              // 5 calves sold in year 5
    move(1, 5, hm::kDeaths, 1, 0);              // a cow dies in year 6
    move(2, 6, hm::kTransfer, 3, 1);            // 3 calves join the cows in year 7
    sim.LireAchatsPlan();
    EXPECT_EQ(lineOf(3)->EffAAcheter[1], 2);
    EXPECT_EQ(lineOf(3)->PrixAAcheter[1], 650);
    build();

    // Worked by hand: the cows receive what is left of the heifers at each year's
    // end, the heifers what is left of the calves; births are ceil(cows x 0.9).
    EXPECT_EQ(ends(1), (std::vector<int>{10, 12, 15, 24, 35, 43, 68, 97, 136, 198}));
    EXPECT_EQ(ends(2), (std::vector<int>{9, 9, 11, 14, 22, 32, 39, 62, 88, 123}));
    EXPECT_EQ(ends(3), (std::vector<int>{0, 9, 9, 11, 9, 22, 29, 39, 62, 88}));

    // Year 3: 12 cows + 9 heifers = 21, the maximum of 15 sells 6 at the year's price.
    const CL_MvtAnnee& y3 = *sim.cell(1, 2);
    EXPECT_EQ(y3.iVenteMax, 0);
    EXPECT_EQ(y3.EffVente[0], 6);
    EXPECT_EQ(y3.PrixVente[0], 1000);
    EXPECT_EQ(sim.cell(2, 2)->Ne, 11);  // ceil(12 x 0.9)
    EXPECT_EQ(sim.cell(2, 3)->Ne, 14);  // ceil(13.5)
    // Year 7: the decided transfer and the aging share the cows' entries.
    const CL_MvtAnnee& y7 = *sim.cell(1, 6);
    EXPECT_EQ(y7.iOr, 2);
    EXPECT_EQ(y7.EffOr[0], 3);
    EXPECT_EQ(y7.LigneOr[0], 2);
    EXPECT_EQ(y7.EffOr[1], 22);
    EXPECT_EQ(y7.LigneOr[1], 3);
    EXPECT_EQ(sim.cell(2, 6)->EffDest[1], 29);  // calves left after the transfer age

    const CL_InvAni& cowLine = *lineOf(1);
    EXPECT_EQ(cowLine.effectif[0], 10);
    EXPECT_EQ(cowLine.effectif[10], 198);
    EXPECT_EQ(cowLine.valeurInv[0], 8000);
    EXPECT_EQ(cowLine.valeurInv[10], 198 * 800);
    EXPECT_EQ(cowLine.effVendu[2], 6);
    EXPECT_EQ(cowLine.valVente[2], 6000);
    EXPECT_EQ(lineOf(2)->effVendu[4], 5);
    EXPECT_EQ(lineOf(2)->valVente[4], 1600);
    EXPECT_EQ(lineOf(3)->effAchete[1], 2);
    EXPECT_EQ(lineOf(3)->valAchat[1], 1300);
    EXPECT_EQ(lineOf(3)->valeurInv[5], 9 * 600);  // end of year 5

    EXPECT_EQ(sim.cellText(1, 9), "198");
    EXPECT_EQ(sim.cellText(3, 0), "  ");
    EXPECT_EQ(sim.LBAnimaux(), (std::vector<std::string>{"1  Vaches", "2  Veaux", "3  Génisses"}));
    EXPECT_TRUE(tarvel::errorLog().empty());
}

TEST_F(CattleHerd, StoringThenReadingRestoresTheSameCells) {
    move(3, 1, hm::kPlannedPurchase, 2, 650);
    move(2, 4, hm::kSale, 5, 320);
    move(2, 4, hm::kSale, 1, 330);
    move(1, 5, hm::kDeaths, 1, 0);
    move(2, 6, hm::kTransfer, 3, 1);
    move(1, 8, hm::kPurchase, 4, 900);
    sim.LireAchatsPlan();
    build();
    std::vector<std::vector<CL_MvtAnnee>> before;
    for (int r = 1; r <= 3; ++r) {
        before.emplace_back();
        for (int y = 0; y < 10; ++y) before.back().push_back(*sim.cell(r, y));
    }
    float cowValueYear9 = lineOf(1)->valeurInv[9];
    sim.StockerMouvements();

    // As read back from the data file: no plan, no end of year 10.
    for (CL_InvAni* l : herd->LesInvAni) {
        for (float& e : l->EffAAcheter) e = 0;
        for (float& p : l->PrixAAcheter) p = 0;
        l->effectif[10] = 0;
    }
    HerdSimulation again{V_Bestiaux};
    again.setHerd(herd);
    again.LireAchatsPlan();
    again.ConstruireMouvement();
    for (int r = 1; r <= 3; ++r)
        for (int y = 0; y < 10; ++y) expectSameCell(*again.cell(r, y), before[r - 1][y], r, y);
    EXPECT_EQ(lineOf(1)->valeurInv[9], cowValueYear9);
    EXPECT_EQ(lineOf(1)->effectif[10], before[0][9].Fin);
}

TEST_F(CattleHerd, StoredMovementsFollowTheCellsInRowAndYearOrder) {
    move(2, 4, hm::kSale, 5, 320);
    build();
    sim.StockerMouvements();
    // Heifers of year 1 age into the cows (none yet: an exit of 0 is kept); the
    // cows of year 3 hold the sale above the maximum.
    std::vector<std::vector<int>> firstMoves;
    for (const CL_MvtAni* m : herd->LesMvt)
        if ((m->Ligne == 3 && m->DateMvt == 0) || (m->Ligne == 1 && m->DateMvt == 2))
            firstMoves.push_back({m->Ligne, m->DateMvt, m->Type, m->Effectif, static_cast<int>(m->Info)});
    EXPECT_EQ(firstMoves, (std::vector<std::vector<int>>{
                              {1, 2, hm::kSaleAboveMaximum, 4, 1000},
                              {3, 0, hm::kTransfer, 0, 1},
                          }));
    // Births land on the calves' row as kind 43.
    bool birthsStored = false;
    for (const CL_MvtAni* m : herd->LesMvt)
        if (m->Ligne == 2 && m->DateMvt == 0 && m->Type == hm::kBirths) birthsStored = m->Effectif == 9;
    EXPECT_TRUE(birthsStored);
}
