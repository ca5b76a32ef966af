#include <vector>

#include "core/calc/farm_calculation_fixture.h"
#include "farm/long_series.h"
#include "sets/series_calculation.h"

namespace {

// A farm growing Blé over a 30-year series: each decade starts with the cash the
// decade before ended with.
class SeriesCalculation : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        CL_Atelier* crop = activity(V_Culture, "Blé tendre", 15, 1);
        line(crop->V_Produit, ble, {60});
        cropRow(crop, {10, 10, 12, 10, 10, 10, 10, 10, 10, 8});
        farm->TresoIni = 1000;
        V_AgriDefSim.insNouveau(farm->DefSim);
        tarvel::farm::CreerSerie(*farm, 30);
    }
};

TEST_F(SeriesCalculation, EachDecadeStartsFromTheCashTheOneBeforeEndedWith) {
    std::vector<int> order;
    CL_Agriculteur* third = tarvel::sets::CalculSerie(*farm, programDataSet(), 2, [&](CL_Agriculteur& f) {
        order.push_back(f.NoSerie);
        tarvel::calc::CalculAgri(f);
    });
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    CL_Agriculteur* second = tarvel::farm::seriesFarm(*farm, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(tarvel::farm::seriesFarm(*farm, 2), third);
    EXPECT_EQ(farm->TresoIni, 1000.0f);
    ASSERT_NE(farm->Resultat, nullptr);
    ASSERT_NE(second->Resultat, nullptr);
    ASSERT_NE(third->Resultat, nullptr);
    EXPECT_NE(farm->Resultat->SoldeCumule[9], 1000.0f);
    EXPECT_EQ(second->TresoIni, farm->Resultat->SoldeCumule[9]);
    EXPECT_EQ(third->TresoIni, second->Resultat->SoldeCumule[9]);
    EXPECT_EQ(third->DefSim->An_0, farm->DefSim->An_0 + 20);
    // A decade the series does not have.
    EXPECT_EQ(tarvel::sets::CalculSerie(*farm, programDataSet(), 3), nullptr);
}

}  // namespace
