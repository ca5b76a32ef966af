#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calculation_context.h"
#include "dico/TTVDicoFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "montecarlo/TMCarloResFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "results/TResultatFrm.h"
#include "sets/monte_carlo_farm.h"
#include "ui/farm/demo_session.h"
#include "crop_scenario.h"

namespace {

namespace var = tarvel::variation;

void push(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The first leaf of the dictionary tree whose element is the income statement's sales.
tarvel::platform::TreeNode* salesLeaf(tarvel::platform::TreeNode* node) {
    for (int i = 0; node && i < node->Count(); ++i) {
        tarvel::platform::TreeNode* child = node->Item(i);
        if (child->HasChildren()) {
            if (auto* found = salesLeaf(child)) return found;
            continue;
        }
        const CL_Elt* e = child->Objects<CL_Elt>();
        if (e && e->Nature == 50 && e->NoItemElt == 1) return child;
    }
    return nullptr;
}

std::vector<float> cashOf(const CL_Agriculteur& farm) {
    return std::vector<float>(farm.Resultat->SoldeCumule, farm.Resultat->SoldeCumule + 10);
}

// What a user does from start to end: a quantity scenario over the crops chosen in
// the farm's definition ("Avec"), a frequency table, the results window's "Monte
// Carlo", the sales chosen in the dictionary, a hundred draws with their progress;
// the draws table the run opens, its chart and a count above a threshold; the farm
// as it was after the run, and one draw's chain put back with "CalculSel", whose
// results are that draw's.
TEST_F(DemoFileSession, MonteCarloFromTheDefinitionToOneDrawPutBack) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur& farm = *entry->farm();
    CL_Tendance* harvests = cropQuantityScenario("Recoltes", {{0, 100.0f}, {1, 60.0f}});
    ASSERT_GT(harvests->Lines->Nbelt, 0);
    auto* half = new CL_Frequence;
    half->Nom = "Moiti\xe9";
    half->Pcent[0] = 50.0f;
    half->Pcent[1] = 50.0f;
    programDataSet().Document.Frequences.add(half);

    ScriptedDialogs d;
    d.okToEveryMessage();
    QAction* definitionItem = entry->menuItem("Definition");
    ASSERT_TRUE(definitionItem && definitionItem->isEnabled());
    definitionItem->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(definition->isVisible());
    push(definition->RGAleaItems[1]);
    const int quantities = 2;
    int harvestsRow = -1;
    for (int i = 0; i < definition->scenarioLists[quantities].Count(); ++i)
        if (definition->scenarioLists[quantities].text(i) == "Recoltes") harvestsRow = i;
    ASSERT_GE(harvestsRow, 0);
    definition->scenarioLists[quantities].userSelect(harvestsRow);
    ASSERT_TRUE(definition->close());
    ASSERT_EQ(farm.DefSim->TypeAlea, 2);
    ASSERT_EQ(farm.DefSim->ScenQProd, harvests);
    const int typeBefore = farm.DefSim->TypeAlea;
    char chainBefore[sizeof farm.DefSim->Chaine];
    std::memcpy(chainBefore, farm.DefSim->Chaine, sizeof chainBefore);

    QAction* resultsItem = entry->menuItem("RESULTATS");
    ASSERT_NE(resultsItem, nullptr);
    resultsItem->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    const std::vector<float> before = cashOf(farm);
    push(results->BtBnMCarlo);
    auto* frequencies = window<TFrequenceFrm>();
    ASSERT_TRUE(frequencies->isVisible());
    push(frequencies->BtBnDico);
    auto* dico = window<TTVDicoFrm>();
    ASSERT_TRUE(dico->isVisible());
    tarvel::platform::TreeNode* leaf = nullptr;
    for (int i = 0; i < dico->TV.TopCount() && !leaf; ++i) leaf = salesLeaf(dico->TV.Top(i));
    ASSERT_NE(leaf, nullptr);
    dico->TV.setSelected(leaf);
    dico->TVDblClick();
    ASSERT_NE(frequencies->chosenElement(), nullptr);
    const CL_Elt element = *frequencies->chosenElement();

    int progressCalls = 0;
    const auto shown = frequencies->progress;
    frequencies->progress = [&](int done, int total) {
        ++progressCalls;
        shown(done, total);
    };
    frequencies->CBNbTir->setCurrentIndex(4);  // 100
    push(frequencies->BtBnSimu);
    const var::MonteCarloRun* run = frequencies->lastRun();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->end, var::MonteCarloEnd::Completed) << run->message;
    ASSERT_EQ(run->draws.size(), 100u);
    EXPECT_EQ(progressCalls, 100);
    EXPECT_EQ(frequencies->ProgressBar->value(), 100);

    // The run leaves the farm as it was.
    EXPECT_EQ(std::string(farm.DefSim->Chaine), std::string(chainBefore));
    EXPECT_EQ(farm.DefSim->TypeAlea, typeBefore);
    EXPECT_EQ(cashOf(farm), before);

    // A year of poor harvests sells less: draws with B first sell less than those with A.
    const var::MonteCarloDraw* a = nullptr;
    const var::MonteCarloDraw* b = nullptr;
    for (const var::MonteCarloDraw& draw : run->draws) {
        if (draw.chain[0] == 'A' && !a) a = &draw;
        if (draw.chain[0] == 'B' && !b) b = &draw;
    }
    ASSERT_TRUE(a && b);
    EXPECT_LT(b->values[0], a->values[0]);

    // The draws table the run opened, its chart, and a count above the first draw's
    // first year.
    auto* draws = window<TMCarloResFrm>();
    ASSERT_TRUE(draws->isVisible());
    EXPECT_EQ(draws->Grille0.RowCount(), 101);
    EXPECT_EQ(draws->Grille0.Cells(2, 100), run->draws[99].chain);
    push(draws->BtBnGraphe);
    auto* chart = window<TResGraphFrm>();
    ASSERT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->LBGauche.size(), 100u);
    const float threshold = run->draws[0].values[0];
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.9g", threshold);
    int above = 0;
    for (const var::MonteCarloDraw& draw : run->draws) above += draw.values[0] >= threshold;
    chart->EdVal->setText(QString::fromLatin1(typed));
    push(chart->BtBnSupA);
    auto* counts = window<TForme01Frm>();
    ASSERT_TRUE(counts->isVisible());
    int row = -1;
    for (int r = 0; r < counts->table().rowCount() && row < 0; ++r)
        if (counts->table().cell(0, r).starts_with("Nb  ")) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(std::stoi(counts->table().cell(1, row)), above);

    // "CalculSel" on the fifth draw: the farm computed with its chain gives its values.
    const var::MonteCarloDraw& chosen = run->draws[4];
    ASSERT_TRUE(draws->Grille0.userMoveTo(2, 5));
    push(draws->BtBnCalculSel);
    EXPECT_EQ(std::string(farm.DefSim->Chaine), chosen.chain);
    const tarvel::calc::CalculationContext context = tarvel::calc::programContext(farm);
    CL_Elt copy(element);
    std::array<float, var::kChainYears> values{};
    ASSERT_TRUE(tarvel::sets::farmRunSteps(context, copy).bind(values));
    EXPECT_EQ(values, chosen.values);
}

}  // namespace
