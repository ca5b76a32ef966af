#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "support/qt_test_app.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

#include "dico/TTVDicoFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "qt/grid_view.h"
#include "qt/tree_view.h"
#include "results/TResultatFrm.h"
#include "support/grid_input.h"
#include "ui/farm/demo_session.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"
#include "variation/trend_grid.h"

namespace price_scenario_walk {

namespace var = tarvel::variation;
using tarvel::platform::TreeNode;

void push(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A click where the user sees a cell: under the heading of its column (drawn by
// the fixed rows' view) and across from its row.
void clickUnderHeading(tarvel::qt::GridView& view, int col, int row) {
    QTableView* top = view.frozenTop();
    ASSERT_NE(top, nullptr);
    const QPoint heading = top->viewport()->mapTo(&view, top->visualRect(top->model()->index(0, col)).center());
    const int x = view.viewport()->mapFrom(&view, heading).x();
    const int y = view.visualRect(view.tableModel()->index(row, col)).center().y();
    // A hand is never still: the pointer moves a little while the button is down.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseMove(view.viewport(), QPoint(x + 1, y));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(x + 1, y));
}

// The leaf of the dictionary tree whose element is the price of a product.
TreeNode* productPriceLeaf(TreeNode* node, int itemNumber) {
    for (int i = 0; node && i < node->Count(); ++i) {
        TreeNode* child = node->Item(i);
        if (child->HasChildren()) {
            if (auto* found = productPriceLeaf(child, itemNumber)) return found;
            continue;
        }
        const CL_Elt* e = child->Objects<CL_Elt>();
        if (e && e->Nature == 24 && e->NoItemElt == itemNumber) return child;
    }
    return nullptr;
}

// A price scenario made from nothing in its manager; its first row's product
// clicked, the wheat double-clicked in the picker, the barley picked with Enter;
// the wheat's B typed at 60 %; the farm's definition takes the scenario and Monte
// Carlo draws the wheat's price on it: 210 in the years of A, 126 in those of B.
TEST_F(DemoFileSession, PriceScenarioMadeFromNothingPickedAndDrawnByMonteCarlo) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur& farm = *entry->farm();
    ScriptedDialogs d;
    MainForm->LBAleaClick(0);
    auto* manager = window<TGereAleaPrixFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    tarvel::platform::TreeModel& tree = manager->editor().TV;
    TreeNode* scenarios = tree.Top(0)->Item(1);
    ASSERT_TRUE(scenarios);
    TreeNode* fresh = nullptr;
    for (int i = 0; i < scenarios->Count(); ++i)
        if (scenarios->Item(i)->Text() == "[...]") fresh = scenarios->Item(i);
    ASSERT_TRUE(fresh);
    d.type("March\xe9s");
    tree.userSelect(fresh);
    tree.userDoubleClick();
    CL_Tendance* scenario = V_ScenPrixProd.trouveNom("March\xe9s");
    ASSERT_NE(scenario, nullptr);
    tree.userDoubleClick();  // the new scenario, selected, opens in its editor
    auto* editor = window<TAleaPrixFrm>();
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->Tendance(), scenario);
    // The editor opens on the first row's product, where the picker writes.
    EXPECT_EQ(editor->Grille0.Col(), var::kColItem);

    auto* view = editor->findChild<tarvel::qt::GridView*>();
    ASSERT_NE(view, nullptr);
    editor->resize(620, editor->height());  // a small screen: the grid scrolls
    grid_input::focus(*view);
    editor->Grille0.setCursor(var::kLastValueCol, 1);  // somewhere else first
    QApplication::processEvents();
    clickUnderHeading(*view, var::kColItem, 1);
    EXPECT_EQ(editor->Grille0.Col(), var::kColItem);
    EXPECT_EQ(editor->Grille0.Row(), 1);

    push(editor->BtDonnees);
    auto* picker = window<TTVPrixChoixFrm>();
    ASSERT_TRUE(picker->isVisible());
    QApplication::processEvents();  // placed once shown
    // Kept on top, it leaves the columns it fills in sight.
    for (int col : {var::kColItem, var::kColCategory}) {
        const QRect cell = view->visualRect(view->model()->index(1, col));
        const QRect onScreen(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
        EXPECT_FALSE(picker->frameGeometry().intersects(onScreen)) << "over column " << col;
    }
    // Activated by the user's click, the picker stays where it is.
    const QPoint placed = picker->pos();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(picker, &activate);
    EXPECT_EQ(picker->pos(), placed);
    TreeNode* wheat = nullptr;
    for (TreeNode* n : picker->TV.nodesInOrder())
        if (n->Level() > 0 && n->Text() == "Bl\xe9 tendre") wheat = n;
    ASSERT_NE(wheat, nullptr);
    picker->TV.setSelected(wheat);
    QAbstractItemView* tv = picker->TVView;
    QApplication::processEvents();
    const QModelIndex at = tv->currentIndex();
    ASSERT_TRUE(at.isValid());
    // A double click: the press and release of the first click, then the second.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualRect(at).center());
    QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, tv->visualRect(at).center());
    ASSERT_EQ(editor->Grille0.Cells(var::kColItem, 1), "Bl\xe9 tendre");
    EXPECT_EQ(editor->Grille0.Cells(var::kColCategory, 1), "C\xe9r\xe9" "ales");
    // Enter picks too: the barley into the second row.
    clickUnderHeading(*view, var::kColItem, 2);
    ASSERT_EQ(editor->Grille0.Row(), 2);
    for (TreeNode* n : picker->TV.nodesInOrder())
        if (n->Level() > 0 && n->Text() == "Orge") picker->TV.setSelected(n);
    tv->setFocus();
    QTest::keyClick(tv, Qt::Key_Return);
    EXPECT_EQ(editor->Grille0.Cells(var::kColItem, 2), "Orge");

    // A: prices as they are; B: wheat at 60 %. The value cells hold 100 each.
    editor->Grille0.setCursor(var::kFirstValueCol + 1, 1);
    grid_input::focus(*view);
    ASSERT_NE(grid_input::editor(*view), nullptr);
    grid_input::keys(*view, "60");
    EXPECT_EQ(editor->Grille0.Cells(var::kFirstValueCol + 1, 1), "60");
    push(editor->BtBnStocker);
    ASSERT_EQ(scenario->Lines->Nbelt, 2);
    EXPECT_FLOAT_EQ(scenario->Lines->Elements[0]->Pcent[0], 100.0f);
    EXPECT_FLOAT_EQ(scenario->Lines->Elements[0]->Pcent[1], 60.0f);
    editor->close();
    manager->close();

    // The farm's definition draws the products' prices from the scenario.
    auto* half = new CL_Frequence;
    half->Nom = "Moiti\xe9";
    half->Pcent[0] = 50.0f;
    half->Pcent[1] = 50.0f;
    programDataSet().Document.Frequences.add(half);
    d.okToEveryMessage();
    entry->menuItem("Definition")->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(definition->isVisible());
    push(definition->RGAleaItems[1]);
    const int productPrices = 0;
    int row = -1;
    for (int i = 0; i < definition->scenarioLists[productPrices].Count(); ++i)
        if (definition->scenarioLists[productPrices].text(i) == "March\xe9s") row = i;
    ASSERT_GE(row, 0);
    definition->scenarioLists[productPrices].userSelect(row);
    ASSERT_TRUE(definition->close());
    ASSERT_EQ(farm.DefSim->ScenPrixProd, scenario);

    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    push(results->BtBnMCarlo);
    auto* frequencies = window<TFrequenceFrm>();
    ASSERT_TRUE(frequencies->isVisible());
    push(frequencies->BtBnDico);
    auto* dico = window<TTVDicoFrm>();
    TreeNode* leaf = nullptr;
    const int wheatNumber = V_Produit.trouveNom("Bl\xe9 tendre")->No;
    for (int i = 0; i < dico->TV.TopCount() && !leaf; ++i) leaf = productPriceLeaf(dico->TV.Top(i), wheatNumber);
    ASSERT_NE(leaf, nullptr);
    dico->TV.setSelected(leaf);
    dico->TVDblClick();
    frequencies->CBNbTir->setCurrentIndex(2);  // 20 draws
    push(frequencies->BtBnSimu);
    const var::MonteCarloRun* run = frequencies->lastRun();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->end, var::MonteCarloEnd::Completed) << run->message;
    const var::MonteCarloDraw* a = nullptr;
    const var::MonteCarloDraw* b = nullptr;
    for (const var::MonteCarloDraw& draw : run->draws) {
        if (draw.chain[0] == 'A' && !a) a = &draw;
        if (draw.chain[0] == 'B' && !b) b = &draw;
    }
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->values[0], 210.0f);
    EXPECT_FLOAT_EQ(b->values[0], 126.0f);  // 60 % of 210
    for (const auto& shown : d.shown) EXPECT_EQ(shown.text.find("Pour quel"), std::string::npos) << shown.text;
}

// A price scenario whose lines have no probabilities, drawn by Monte Carlo: the farm
// computed as the definition closes gives every line 30/30/40 and says so once; the
// first "Résultats", computing again, says nothing more and opens its window.
TEST_F(DemoFileSession, APriceScenarioWithoutProbabilitiesIsToldOnceAndResultsOpen) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    CL_Agriculteur& farm = *entry->farm();
    ScriptedDialogs d;
    d.okToEveryMessage();
    auto* scenario = new CL_Tendance;
    scenario->Nom = "Sans probas";
    for (const char* name : {"Bl\xe9 tendre", "Orge"}) {
        CL_Item* item = V_Produit.trouveNom(name);
        ASSERT_NE(item, nullptr) << name;
        auto* line = new CL_Delta;
        line->Item = item;
        line->NoItem = item->No;
        line->Pcent[0] = 100.0f;
        line->Pcent[1] = 80.0f;
        line->Pcent[2] = 120.0f;
        scenario->Lines->insNouveau(line);
    }
    V_ScenPrixProd.insNouveau(scenario);

    entry->menuItem("Definition")->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(definition->isVisible());
    push(definition->RGAleaItems[2]);  // Monte Carlo: the scenario's letters are drawn
    int row = -1;
    for (int i = 0; i < definition->scenarioLists[0].Count(); ++i)
        if (definition->scenarioLists[0].text(i) == "Sans probas") row = i;
    ASSERT_GE(row, 0);
    definition->scenarioLists[0].userSelect(row);
    ASSERT_TRUE(definition->close());
    ASSERT_EQ(farm.DefSim->ScenPrixProd, scenario);

    const auto told = [&d] {
        int n = 0;
        for (const auto& shown : d.shown) n += shown.text.find("Pas de proba") != std::string::npos;
        return n;
    };
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(told(), 1);
    for (const CL_Delta* line : *scenario->Lines) {
        EXPECT_FLOAT_EQ(line->Proba[0], 30.0f);
        EXPECT_FLOAT_EQ(line->Proba[2], 40.0f);
    }
    entry->menuItem("RESULTATS")->trigger();
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(told(), 1);

    // In English, lines without probabilities again: the message is English.
    MainForm->CBLangue->setCurrentIndex(1);
    MainForm->CBLangueChange(1);
    for (CL_Delta* line : *scenario->Lines) std::fill(std::begin(line->Proba), std::end(line->Proba), 0.0f);
    entry->menuItem("RESULTATS")->trigger();
    int english = 0;
    for (const auto& shown : d.shown) english += shown.text.rfind("No probabilities defined", 0) == 0;
    EXPECT_EQ(english, 1);
    EXPECT_EQ(told(), 1);
}

}  // namespace price_scenario_walk
