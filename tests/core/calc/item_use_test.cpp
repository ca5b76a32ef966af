#include <string>
#include <vector>

#include "calc/item_use.h"
#include "farm_calculation_fixture.h"
#include "model/CL_Espece.h"
#include "model/CL_Tendance.h"

namespace {

using tarvel::calc::CalculAgri;
using tarvel::calc::ListeUtilisations;

// A wheat crop on two lines using seed and fertiliser, and an orchard planted in 2021
// whose fertiliser is given per hectare and per plant.
class ItemUse : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        engrais->Systeme = quintal;  // 10 activity units per farm unit
        wheat = activity(V_Culture, "Blé tendre", 15, 3);
        line(wheat->V_Charge, semence, {2, 1, 0});
        line(wheat->V_Charge, engrais, {0, 100, 0});
        cropRow(wheat, {10, 10, 0, 0, 0, 0, 0, 0, 0, 0});
        cropRow(wheat, {0, 4, 6, 0, 0, 0, 0, 0, 0, 0});

        auto* espece = new CL_Espece;
        espece->NbPhase = 2;
        espece->Phase[0] = 1;
        espece->Phase[1] = 3;
        V_Espece.insNouveau(espece);
        orchard = activity(V_Perenne, "Verger", 16, 3);
        orchard->Espece = espece;
        line(orchard->V_Charge, engrais, {0, 50, 100});
        line(orchard->V_ChPied, engrais, {0, 0.5f, 1});
        orchard->PiedHa[0] = 0;
        orchard->PiedHa[1] = orchard->PiedHa[2] = 400;
        planting(2021, 3);
        planting(2030, 1);  // not in the ground before 2029
    }

    void planting(int year, float surface) {
        auto* p = new CL_Verger;
        p->Atelier = orchard;
        p->Espece = orchard->Espece;
        p->AnPlant = year;
        p->AnArr = 2060;
        p->Surface = surface;
        farm->LesPerennes.insNouveau(p);
    }

    static float total(const tarvel::calc::ItemUses& uses) {
        float t = 0;
        for (const auto& u : uses) t += u.use.Quantite;
        return t;
    }

    CL_Atelier *wheat = nullptr, *orchard = nullptr;
};

TEST_F(ItemUse, CropLinesWithTheirNeighbourYearsAndTrends) {
    auto* trend = new CL_Tendance;
    V_TendQCharge.insNouveau(trend);
    auto* d = new CL_Delta;
    d->Item = semence;
    d->Atelier = wheat;
    for (int j = 0; j < 10; ++j) d->Pcent[j] = 100.0f + 10.0f * j;
    trend->Lines->insNouveau(d);
    farm->DefSim->TendQCharge = trend;
    farm->DefSim->TypeAlea = 2;
    CalculAgri(*farm);

    struct Case {
        int year;
        std::vector<float> quantities;  // one per crop line
        std::vector<float> areas;
    };
    // Year 1: 10 x 1 x 1.1, and 4 x 1 x 1.1 + the next year's 6 x 2 x 1.2.
    // Year 0: the second line has no area but its next year's crop uses seed before.
    // Year 9: no next year, no area: nothing.
    const Case cases[] = {{1, {11.0f, 18.8f}, {10, 4}}, {0, {32.0f, 8.8f}, {10, 0}}, {9, {0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        auto uses = ListeUtilisations(*farm, *semence, c.year, "Charge");
        ASSERT_EQ(uses.size(), 2u) << c.year;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(uses[i].name, "Blé tendre");
            EXPECT_NEAR(uses[i].use.Quantite, c.quantities[i], 1e-4) << c.year << " " << i;
            EXPECT_EQ(uses[i].use.Surface, c.areas[i]);
            EXPECT_NEAR(uses[i].use.Coef, 1.0f + 0.1f * c.year, 1e-6);
            EXPECT_EQ(uses[i].use.QteAvt, 2);
            EXPECT_EQ(uses[i].use.Qte, 1);
        }
        // The uses add up to what the calculation booked for the year.
        EXPECT_NEAR(total(uses), farm->Resultat->QVCharge->trouve(semence->No)->Qte[c.year], 1e-3) << c.year;
    }
    // Outside the ten years: nothing.
    EXPECT_TRUE(ListeUtilisations(*farm, *semence, 10, "Charge").empty());
}

TEST_F(ItemUse, CropAndPlantingInTheFarmUnit) {
    auto uses = ListeUtilisations(*farm, *engrais, 1, "Charge");
    // Crop lines: 100 over a ratio of 10 = 10 per hectare; the orchard in phase 1: 50 / 10
    // per hectare on 3 ha, and 0.5 / 10 per plant x 400 plants x 3 ha. The later planting
    // is not in the ground.
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_FLOAT_EQ(uses[0].use.Quantite, 100);
    EXPECT_FLOAT_EQ(uses[1].use.Quantite, 40);
    EXPECT_EQ(uses[2].name, "Verger");
    EXPECT_FLOAT_EQ(uses[2].use.Qte, 5);
    EXPECT_FLOAT_EQ(uses[2].use.Quantite, 15);
    EXPECT_EQ(uses[3].use.ParPied, 'O');
    EXPECT_FLOAT_EQ(uses[3].use.QteAvt, 400);
    EXPECT_FLOAT_EQ(uses[3].use.Quantite, 60);
    // No trend set: the factor is 100 %.
    EXPECT_FLOAT_EQ(uses[3].use.Coef, 1);

    const CellTable t = tarvel::calc::AfficheUtilisations(uses);
    ASSERT_EQ(t.RowCount, 6);
    ASSERT_EQ(t.ColCount, 8);
    EXPECT_EQ(t.cell(1, 0), "Culture");
    EXPECT_EQ(t.cell(7, 0), "Quantité");
    EXPECT_EQ(t.cell(0, 1), "1");
    EXPECT_EQ(t.cell(4, 1), "10.00");
    EXPECT_EQ(t.cell(5, 1), "  ");  // 0 shows two blanks
    EXPECT_EQ(t.cell(3, 4), "Pied/ha 400.00");
    EXPECT_EQ(t.cell(4, 4), "Q/Pied 0.05");
    EXPECT_EQ(t.cell(6, 4), "100.00");
    // The total counts the per-plant line too.
    EXPECT_EQ(t.cell(7, 5), "215.00");

    // In the orchard's phase 2 (2023): 100 / 10 x 3, and 1 / 10 x 400 x 3; no crop.
    auto later = ListeUtilisations(*farm, *engrais, 3, "Charge");
    EXPECT_FLOAT_EQ(total(later), 30 + 120 + 0 + 0);
}

}  // namespace
