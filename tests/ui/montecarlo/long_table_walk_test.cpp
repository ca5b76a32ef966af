#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <string>

#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "montecarlo/TSortieLDFrm.h"
#include "output/statement.h"
#include "results/TResultatFrm.h"
#include "ui/farm/demo_session.h"

namespace long_table_walk_test {

// The demonstration's cereal farm made a 30-year series, its results window on
// "+ 10 Ans": receipts and expenses, the enterprise account and the quantities over
// the three decades, each from the cash the decade before ended with.
TEST_F(DemoFileSession, AThirtyYearSeriesIsTabulatedFromTheResultsWindow) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur* farm = entry->farm();
    tarvel::farm::CreerSerie(*farm, 30);
    QAction* item = entry->menuItem("RESULTATS");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    ASSERT_NE(farm->Resultat, nullptr);
    std::array<float, 10> before{};
    std::copy_n(farm->Resultat->SoldeCumule, 10, before.begin());

    ASSERT_TRUE(results->RBLongueDuree->isEnabled());
    results->RBLongueDuree->click();
    ASSERT_TRUE(results->RBLongueDuree->isChecked());
    results->LBSortieDblClick(1);
    auto* table = window<TSortieLDFrm>();
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), QString::fromUtf8("Recettes Dépenses"));
    EXPECT_TRUE(table->BtBnExcel->isEnabled());  // the workbook
    const auto& g = table->editor().SG;
    const int an0 = farm->DefSim->An_0;
    EXPECT_EQ(g.ColCount(), 31);
    EXPECT_EQ(g.Cells(1, 0), std::to_string(an0));
    EXPECT_EQ(g.Cells(21, 0), std::to_string(an0 + 20));
    EXPECT_EQ(g.Cells(30, 0), std::to_string(an0 + 29));

    // The copies made while filling, each starting from the cash the one before ended with.
    CL_Agriculteur* second = tarvel::farm::seriesFarm(*farm, 1);
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*farm, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->Resultat, nullptr);
    EXPECT_EQ(second->TresoIni, farm->Resultat->SoldeCumule[9]);
    EXPECT_EQ(third->TresoIni, second->Resultat->SoldeCumule[9]);
    EXPECT_EQ(third->DefSim->An_0, an0 + 20);
    const int last = g.RowCount() - 1;
    // The labels of the printed statement, in the language in use.
    EXPECT_EQ(g.Cells(0, last), "Solde cumul\xe9");
    EXPECT_EQ(g.Cells(0, 1), "PRODUITS");
    const auto cell = [](float v) { return v == 0 ? std::string(" ") : tarvel::output::printedCell(v, 0); };
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(g.Cells(1 + j, last), cell(farm->Resultat->SoldeCumule[j]));
        EXPECT_EQ(g.Cells(21 + j, last), cell(third->Resultat->SoldeCumule[j]));
    }
    // The farm shown keeps its results and stays the farm of the data-entry window.
    for (int j = 0; j < 10; ++j) EXPECT_EQ(farm->Resultat->SoldeCumule[j], before[static_cast<size_t>(j)]);
    EXPECT_EQ(entry->farm(), farm);
    EXPECT_EQ(results->farm(), farm);

    // CEG: the enterprise account, 27 rows.
    results->LBSortieDblClick(4);
    EXPECT_EQ(table->windowTitle(), QString::fromUtf8("Compte d'entreprise"));
    EXPECT_EQ(g.Cells(0, 27), "R\xc9SULTAT");
    EXPECT_EQ(g.ColCount(), 31);

    // QUANTITES: the quantities with their unit column; "+10" and "- 10".
    results->LBSortieDblClick(3);
    EXPECT_EQ(table->windowTitle(), QString::fromUtf8("Quantités"));
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_EQ(g.ColCount(), 32);
    EXPECT_EQ(g.Cells(0, 1), "Produits");
    EXPECT_EQ(g.Cells(1, 0), " Unit\xe9");
    table->editor().SG.setCol(25);
    table->BtPlus10->click();
    EXPECT_EQ(g.Col(), 31);
    table->BtMoins10->click();
    EXPECT_EQ(g.Col(), 21);

    // SYNTHESE gives nothing on "+ 10 Ans": the table stays as it was.
    results->LBSortieDblClick(0);
    EXPECT_EQ(table->windowTitle(), QString::fromUtf8("Quantités"));
    table->close();
}

// A farm of ten years has no series: "+ 10 Ans" opens nothing.
TEST_F(DemoFileSession, ATenYearFarmHasNoLongDurationTable) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    results->RBLongueDuree->click();
    results->LBSortieDblClick(1);
    auto* table = tarvel::ui::windowRegistry().existing<TSortieLDFrm>();
    EXPECT_TRUE(!table || !table->isVisible());
}

}  // namespace long_table_walk_test
