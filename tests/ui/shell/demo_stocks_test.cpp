#include <filesystem>

#include "calc/farm_calculation.h"
#include "model/CL_Agriculteur.h"
#include "results/TLesStocksFrm.h"
#include "results/TResultatFrm.h"
#include "shell_fixture.h"

// The demonstration's cereal farm stores part of its wheat: "Les Stocks" of its
// results opens the stock table on it.
TEST_F(Shell, TheDemonstrationFarmStoresWheat) {
    std::filesystem::copy_file(TARVEL_DEMO_FILE, path("Demo.tvl"));
    startFresh();
    openThroughMenu(path("Demo.tvl"));
    ScriptedDialogs d;
    d.okToEveryMessage();
    CL_Agriculteur* moulin = V_Agriculteur.trouveNom("Ferme du Moulin");
    ASSERT_NE(moulin, nullptr);
    AgriEnCours = moulin;
    tarvel::calc::CalculAgri(*moulin);
    auto* results = window<TResultatFrm>();
    results->openOn(*moulin);
    results->LBSortieDblClick(15);
    auto* stocks = window<TLesStocksFrm>();
    ASSERT_TRUE(stocks->isVisible());
    const auto& g = stocks->Grille0;
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(0, 1), "Bl\xE9 tendre");
    EXPECT_EQ(g.Cells(0, 2), "Colza");
    EXPECT_EQ(g.Cells(0, 3), "Total");
    // The first year opens on the 120 t in store at their cost price of 155; then
    // 30 % of the 546 t harvested (163.8 t, under the 200 t ceiling) at 210 less 5 %.
    EXPECT_EQ(g.Cells(1, 1), "18 600");
    EXPECT_EQ(g.Cells(2, 1), "32 678");
    EXPECT_EQ(g.Cells(10, 1), "32 678");
    // Rapeseed, by its sales plan: 10 t in store at 400, then 40 t of the first
    // harvest kept into the second year at the price of 450; nothing afterwards.
    EXPECT_EQ(g.Cells(1, 2), "4 000");
    EXPECT_EQ(g.Cells(2, 2), "18 000");
    EXPECT_EQ(g.Cells(3, 2), "");
    EXPECT_EQ(g.Cells(1, 3), "22 600");
    EXPECT_EQ(g.Cells(2, 3), "50 678");
    stocks->close();
    results->close();
}
