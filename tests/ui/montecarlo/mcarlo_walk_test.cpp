#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "calc/calculation_context.h"
#include "common/random.h"
#include "model/data_follow.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Atelier.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "montecarlo/TMCarloRes1Frm.h"
#include "montecarlo/TMCarloResFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "sets/monte_carlo_farm.h"
#include "ui/farm/demo_session.h"
#include "crop_scenario.h"

namespace var = tarvel::variation;

namespace {

void press(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A click on a cell of a grid's view, as the mouse gives it.
void clickCell(tarvel::qt::GridView& view, int col, int row) {
    const QModelIndex index = view.tableModel()->index(row, col);
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// The row of the output table whose title begins with "Nb  ".
int countRow(const tarvel::output::OutputTable& table) {
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.cell(0, r).starts_with("Nb  ")) return r;
    return -1;
}

// The count of a year as the output table shows it (an empty cell is 0).
int countAt(const tarvel::output::OutputTable& table, int row, int year) {
    const std::string& cell = table.cell(1 + year, row);
    return cell.empty() || cell == " " ? 0 : std::stoi(cell);
}

// The ten values of the element bound to the farm's results as they stand.
std::array<float, var::kChainYears> boundValues(CL_Agriculteur& farm, const CL_Elt& chosen) {
    const tarvel::calc::CalculationContext context = tarvel::calc::programContext(farm);
    CL_Elt copy(chosen);
    std::array<float, var::kChainYears> values{};
    EXPECT_TRUE(tarvel::sets::farmRunSteps(context, copy).bind(values));
    return values;
}

// A run of twenty draws on the first demonstration farm, with a price scenario and a
// 30/40/30 frequency table, shown in the draws table; all draws charted, then counted
// above a threshold from the chart window's "Sup A" (equal values counted by both
// "Sup A" and the table's "NbInf A"), one marked draw charted, the statistics shown
// and charted, and one draw's chain put back into the farm with "CalculSel": the farm
// window then holds the farm computed with that chain, whose results are that draw's.
TEST_F(DemoFileSession, MonteCarloDrawsChartedCountedSummarisedAndOneChainPutBack) {
    ScriptedDialogs d;
    ASSERT_GT(V_Agriculteur.Nbelt, 0);
    CL_Agriculteur& farm = *V_Agriculteur[0];
    // A no change, B up a fifth, C down a fifth.
    farm.DefSim->ScenQProd = cropQuantityScenario("Recoltes", {{1, 120.0f}, {2, 80.0f}});
    const int typeBefore = farm.DefSim->TypeAlea;
    // The sales of the income statement, which the crops' yields move.
    CL_Elt* income = nullptr;
    for (CL_Elt* e : V_Elt)
        if (e && e->Nature == 50 && e->NoItemElt == 1 && !income) income = e;
    ASSERT_NE(income, nullptr);
    CL_Elt element(*income);
    OwnedList<CL_Frequence> tables;
    CL_Frequence* table = tables.add(new CL_Frequence);
    table->Nom = "Trois";
    table->Pcent[0] = 30;
    table->Pcent[1] = 40;
    table->Pcent[2] = 30;
    var::MonteCarloRequest request;
    request.tables = &tables;
    request.table = table;
    request.element = element.Nom;
    request.draws = 20;
    request.randomize = false;
    tarvel::programRandom().seed(1);
    const var::MonteCarloRun run =
        tarvel::sets::runMonteCarlo(tarvel::calc::programContext(farm), element, request);
    ASSERT_EQ(run.end, var::MonteCarloEnd::Completed) << run.message;
    ASSERT_EQ(run.draws.size(), 20u);
    ASSERT_NE(run.draws[0].values, run.draws[1].values) << "the draws must differ";

    auto* draws = window<TMCarloResFrm>();
    draws->showRun(run, element, table->Nom, farm);
    ASSERT_TRUE(draws->isVisible());
    EXPECT_EQ(draws->Grille0.RowCount(), 21);
    EXPECT_EQ(draws->Grille0.Cells(2, 20), run.draws[19].chain);
    EXPECT_EQ(draws->Grille0.Cells(3, 0), std::to_string(farm.DefSim->An_0));
    EXPECT_EQ(draws->LabTitre, element.Nom + "  Trois");

    // Every draw charted, under its chain; the chart may count them.
    press(draws->BtBnGraphe);
    auto* chart = window<TResGraphFrm>();
    ASSERT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->LBGauche.size(), 20u);
    EXPECT_EQ(chart->LBGauche[4].label, run.draws[4].chain);
    EXPECT_EQ(chart->LBGauche[4].values, run.draws[4].values);
    EXPECT_EQ(chart->An0, farm.DefSim->An_0);
    ASSERT_TRUE(chart->BtBnSupA->isEnabled());

    // A threshold equal to the first draw's first year: "Sup A" of the chart and
    // "NbInf A" of the table both count the draws that equal it.
    const float threshold = run.draws[0].values[0];
    char typed[32];
    std::snprintf(typed, sizeof typed, "%.9g", threshold);
    int above = 0, below = 0, equal = 0;
    for (const var::MonteCarloDraw& dr : run.draws) {
        above += dr.values[0] >= threshold;
        below += dr.values[0] <= threshold;
        equal += dr.values[0] == threshold;
    }
    ASSERT_GE(equal, 1);
    chart->EdVal->setText(QString::fromLatin1(typed));
    press(chart->BtBnSupA);
    auto* output = window<TForme01Frm>();
    ASSERT_TRUE(output->isVisible());
    int row = countRow(output->table());
    ASSERT_GE(row, 0);
    EXPECT_EQ(output->table().cell(0, row), "Nb  " + element.Nom + " > " + typed);
    EXPECT_EQ(countAt(output->table(), row, 0), above);
    draws->EdVal->setText(QString::fromLatin1(typed));
    press(draws->BtBnInfA);
    row = countRow(output->table());
    ASSERT_GE(row, 0);
    EXPECT_EQ(output->table().cell(0, row), "Nb  " + element.Nom + " < " + typed);
    EXPECT_EQ(countAt(output->table(), row, 0), below);
    EXPECT_EQ(above + below, 20 + equal);

    // Marks clicked in the grid: the seventh draw marked, the ninth marked then
    // cleared by a second click; "GrapheSEL" charts the seventh only.
    clickCell(*draws->Grille0View, tarvel::ui::MonteCarloDrawsEditor::kColMark, 7);
    clickCell(*draws->Grille0View, tarvel::ui::MonteCarloDrawsEditor::kColMark, 9);
    clickCell(*draws->Grille0View, tarvel::ui::MonteCarloDrawsEditor::kColMark, 9);
    EXPECT_EQ(draws->Grille0.Cells(1, 7), "X   ");
    EXPECT_EQ(draws->Grille0.Cells(1, 9), "  ");
    press(draws->BtBnGrapheSel);
    ASSERT_EQ(chart->LBGauche.size(), 1u);
    EXPECT_EQ(chart->LBGauche[0].label, run.draws[6].chain);

    // The statistics, then their chart, which counts nothing.
    press(draws->BtBnMinMax);
    auto* statistics = window<TMCarloRes1Frm>();
    ASSERT_TRUE(statistics->isVisible());
    ASSERT_TRUE(statistics->statistics());
    float least = run.draws[0].values[9];
    for (const var::MonteCarloDraw& dr : run.draws) least = std::min(least, dr.values[9]);
    EXPECT_EQ(statistics->statistics()->minimum[9], least);
    EXPECT_EQ(statistics->LabElement, element.Nom);
    press(statistics->BtBnGraphe);
    ASSERT_EQ(chart->LBGauche.size(), 3u);
    EXPECT_EQ(chart->LBGauche[0].values, statistics->statistics()->minimum);
    EXPECT_FALSE(chart->BtBnSupA->isEnabled());

    // The run left the farm as it was; "CalculSel" on the twelfth draw puts its chain
    // into the farm, which the farm window computes: its results are that draw's.
    EXPECT_EQ(farm.DefSim->TypeAlea, typeBefore);
    const var::MonteCarloDraw& chosen = run.draws[11];
    ASSERT_TRUE(draws->Grille0.userMoveTo(2, 12));
    d.then(Answer::Ok);
    press(draws->BtBnCalculSel);
    ASSERT_FALSE(d.shown.empty());
    EXPECT_EQ(d.shown.back().text, "A faire  !!!");
    EXPECT_EQ(std::string(farm.DefSim->Chaine), chosen.chain);
    EXPECT_EQ(farm.DefSim->TypeAlea, 2);
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->farm(), &farm);
    EXPECT_EQ(boundValues(farm, element), chosen.values);
}

// A data file read again lets the draws go: the table, "CalculSel" and the chart's
// counts find nothing of the run before.
TEST_F(DemoFileSession, AReloadEmptiesTheDrawsTable) {
    CL_Agriculteur& farm = *V_Agriculteur[0];
    var::MonteCarloRun run;
    run.end = var::MonteCarloEnd::Completed;
    run.element = "Produit";
    run.firstYear = farm.DefSim->An_0;
    var::MonteCarloDraw one;
    one.chain = "ABABABABAB";
    one.values.fill(100.0f);
    run.draws = {one, one};
    CL_Elt element;
    element.Nom = "Produit";
    auto* draws = window<TMCarloResFrm>();
    draws->showRun(run, element, "Deux", farm);
    ASSERT_EQ(draws->draws().size(), 2u);

    openThroughMenu(file);
    ScriptedDialogs d;
    tarvel::model::followAll(programDataSet());
    draws->refresh();
    EXPECT_TRUE(draws->draws().empty());
    EXPECT_EQ(draws->Grille0.RowCount(), 2);
    EXPECT_TRUE(draws->LabAgri.empty());
    EXPECT_EQ(draws->CompterSupInf("supA", 0.0f), std::vector<int>(10, 0));
    d.then(Answer::Ok);
    ASSERT_TRUE(draws->Grille0.userMoveTo(2, 1) || draws->Grille0.Row() == 1);
    press(draws->BtBnCalculSel);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Pas de tirage selectionn\xE9");
    // MinMax without draws says so and shows no statistics.
    d.then(Answer::Ok);
    press(draws->BtBnMinMax);
    EXPECT_EQ(d.shown.back().text, "Pas de tirage : lancer d'abord une simulation");
    EXPECT_FALSE(window<TMCarloRes1Frm>()->isVisible());
}

}  // namespace
