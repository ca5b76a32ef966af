#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/CL_Trad.h"
#include "dico/TTVDicoFrm.h"
#include "model/data_follow.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "montecarlo/TFrequenceFrm.h"
#include "output/TResGraphFrm.h"
#include "qt/tree_view.h"
#include "results/TResultatFrm.h"
#include "ui/farm/demo_session.h"

namespace {

namespace var = tarvel::variation;

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The leaf of the dictionary tree for the price of the product numbered.
tarvel::platform::TreeNode* priceLeaf(tarvel::platform::TreeNode* node, int item) {
    for (int i = 0; node && i < node->Count(); ++i) {
        tarvel::platform::TreeNode* child = node->Item(i);
        if (child->HasChildren()) {
            if (auto* found = priceLeaf(child, item)) return found;
            continue;
        }
        const CL_Elt* e = child->Objects<CL_Elt>();
        if (e && e->Nature == 24 && e->NoItemElt == item) return child;
    }
    return nullptr;
}

// The cereal farm of the demonstration with a price scenario of wheat (A 100 %,
// B 70 %) in its definition and a table A = B = 50 in the file; its results window
// open, then the frequency window through "Monte Carlo" and the wheat's price
// chosen in the dictionary.
struct MonteCarloWalk : DemoFileSession {
    // Made once the program is open: opening it answers its own boxes.
    std::unique_ptr<ScriptedDialogs> dialogs;
    CL_Agriculteur* farm = nullptr;
    TResultatFrm* results = nullptr;
    TFrequenceFrm* frequencies = nullptr;
    int progressCalls = 0;
    int shownDraws = 0;
    std::string shownTable;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoFileSession::SetUp());
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->okToEveryMessage();
        ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
        farm = entry->farm();
        CL_Item* ble = V_Produit.trouveNom("Bl\xe9 tendre");
        ASSERT_NE(ble, nullptr);
        auto* scenario = new CL_Tendance;
        scenario->Nom = "Sec ou humide";
        auto* line = new CL_Delta;
        line->Item = ble;
        line->NoItem = ble->No;
        line->Pcent[0] = 100.0f;
        line->Pcent[1] = 70.0f;
        scenario->Lines->insNouveau(line);
        V_ScenPrixProd.insNouveau(scenario);
        farm->DefSim->ScenPrixProd = scenario;
        auto* half = new CL_Frequence;
        half->Nom = "Moiti\xe9";
        half->Pcent[0] = 50.0f;
        half->Pcent[1] = 50.0f;
        programDataSet().Document.Frequences.add(half);

        QAction* item = entry->menuItem("RESULTATS");
        ASSERT_NE(item, nullptr);
        item->trigger();
        results = window<TResultatFrm>();
        ASSERT_TRUE(results->isVisible());
        ASSERT_TRUE(results->BtBnMCarlo->isEnabled());
        click(results->BtBnMCarlo);
        frequencies = window<TFrequenceFrm>();
        ASSERT_TRUE(frequencies->isVisible());
        ASSERT_EQ(frequencies->farm(), farm);
        EXPECT_EQ(frequencies->Grille0.Cells(2, 1), "Moiti\xe9");
        EXPECT_EQ(frequencies->Grille0.Cells(13, 1), "100");

        click(frequencies->BtBnDico);
        auto* dico = window<TTVDicoFrm>();
        ASSERT_TRUE(dico->isVisible());
        ASSERT_EQ(dico->Mode, 4);
        tarvel::platform::TreeNode* leaf = nullptr;
        for (int i = 0; i < dico->TV.TopCount() && !leaf; ++i) leaf = priceLeaf(dico->TV.Top(i), ble->No);
        ASSERT_NE(leaf, nullptr);
        // A double click of the mouse (the press and release of the first click, then
        // the second) picks once; its first click alone picks nothing.
        tarvel::qt::TreeView& view = *dico->TVView;
        const QModelIndex index = view.itemModel()->indexOf(leaf);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        ASSERT_EQ(frequencies->LBASimu.Count(), 0);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        ASSERT_EQ(frequencies->LBASimu.Count(), 1);
        ASSERT_NE(frequencies->chosenElement(), nullptr);
        EXPECT_TRUE(frequencies->LabelModifieVisible());

        const auto shown = frequencies->progress;
        frequencies->progress = [this, shown](int done, int total) {
            ++progressCalls;
            EXPECT_EQ(frequencies->ProgressBar->value(), done - 1);
            shown(done, total);
            EXPECT_EQ(frequencies->ProgressBar->value(), done);
        };
        frequencies->showDraws = [this](const var::MonteCarloRun& run, const CL_Elt& element,
                                        const std::string& table, CL_Agriculteur& f) {
            ++shownDraws;
            shownTable = table;
            EXPECT_EQ(&run, frequencies->lastRun());
            EXPECT_EQ(element.Nom, frequencies->chosenElement()->Nom);
            EXPECT_EQ(&f, farm);
        };
        frequencies->CBNbTir->setCurrentIndex(4);  // 100
        frequencies->RGBRandomizeN->click();
        EXPECT_FALSE(frequencies->randomize);
    }

    void TearDown() override {
        dialogs.reset();
        DemoFileSession::TearDown();
    }
    ScriptedDialogs& d() { return *dialogs; }

    std::vector<float> cash() const {
        return std::vector<float>(farm->Resultat->SoldeCumule, farm->Resultat->SoldeCumule + 10);
    }
};

// 100 draws with their progress, the chains listed, the occurrence grid filled and
// the draws table shown once; the farm's chain, variation type and results are as
// they were before the run.
TEST_F(MonteCarloWalk, AHundredDrawsLeaveTheFarmAsItWas) {
    const std::vector<float> before = cash();
    char chain[sizeof farm->DefSim->Chaine];
    std::memcpy(chain, farm->DefSim->Chaine, sizeof chain);
    const int typeAlea = farm->DefSim->TypeAlea;

    click(frequencies->BtBnSimu);
    const var::MonteCarloRun* run = frequencies->lastRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->end, var::MonteCarloEnd::Completed);
    ASSERT_EQ(run->draws.size(), 100u);
    EXPECT_EQ(progressCalls, 100);
    EXPECT_EQ(frequencies->ProgressBar->maximum(), 100);
    EXPECT_EQ(shownDraws, 1);
    EXPECT_EQ(shownTable, "Moiti\xe9");
    EXPECT_EQ(frequencies->LstTirage.Count(), 100);
    EXPECT_EQ(frequencies->LstTirage.text(0), run->draws[0].chain);

    // Every year drew A or B: 1 000 letters, shared between them.
    const tarvel::platform::GridModel& g = frequencies->SGOccurence;
    EXPECT_EQ(g.Cells(1, 6), "1000");
    EXPECT_EQ(g.Cells(2, 6), "100.00");
    EXPECT_EQ(std::stoi(g.Cells(1, 1)) + std::stoi(g.Cells(1, 2)), 1000);
    EXPECT_GT(std::stoi(g.Cells(1, 1)), 400);
    EXPECT_GT(std::stoi(g.Cells(1, 2)), 400);
    EXPECT_EQ(g.Cells(1, 3), "0");
    EXPECT_EQ(g.Cells(2, 3), "0");

    // A year drawn B prices wheat at 70 %: the draws differ by their letters.
    const var::MonteCarloDraw* a = nullptr;
    const var::MonteCarloDraw* b = nullptr;
    for (const var::MonteCarloDraw& draw : run->draws) {
        if (draw.chain[0] == 'A') a = &draw;
        if (draw.chain[0] == 'B') b = &draw;
    }
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->values[0], a->values[0] * 0.7f, std::abs(a->values[0]) * 1e-4f);

    EXPECT_EQ(std::string(farm->DefSim->Chaine), std::string(chain));
    EXPECT_EQ(farm->DefSim->TypeAlea, typeAlea);
    EXPECT_EQ(cash(), before);

    // "Revoir" shows the same draws again.
    click(frequencies->BtBnRevoir);
    EXPECT_EQ(shownDraws, 2);
    // The chart counts draws from now on.
    auto* graph = window<TResGraphFrm>();
    click(results->BtBnMCarlo);
    EXPECT_TRUE(graph->BtBnSupA->isEnabled());
    EXPECT_TRUE(graph->BtBnInfA->isEnabled());
}

// Cancel stops after the current draw; the draws made are kept and shown, the
// farm is as it was.
TEST_F(MonteCarloWalk, ACancelledRunKeepsItsDraws) {
    const std::vector<float> before = cash();
    const auto counted = frequencies->progress;
    frequencies->progress = [this, counted](int done, int total) {
        counted(done, total);
        if (done == 3) click(frequencies->BtBnAnnuler);
    };
    click(frequencies->BtBnSimu);
    const var::MonteCarloRun* run = frequencies->lastRun();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->end, var::MonteCarloEnd::Cancelled);
    EXPECT_EQ(run->draws.size(), 3u);
    EXPECT_EQ(frequencies->LstTirage.Count(), 3);
    EXPECT_EQ(frequencies->SGOccurence.Cells(1, 6), "30");
    EXPECT_EQ(shownDraws, 1);
    EXPECT_FALSE(frequencies->BtBnAnnuler->isEnabled());
    EXPECT_TRUE(frequencies->BtBnSimu->isEnabled());
    EXPECT_EQ(cash(), before);
}

// Refused runs draw nothing and keep the draws of the run before.
TEST_F(MonteCarloWalk, RefusedRunsDrawNothing) {
    frequencies->CBNbTir->setCurrentIndex(0);
    click(frequencies->BtBnSimu);
    const var::MonteCarloRun* first = frequencies->lastRun();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->draws.size(), 5u);

    // A table of 90: its message, and nothing drawn.
    auto& grid = frequencies->Grille0;
    grid.userMoveTo(2, 2);
    grid.userEdit(2, 2, "Faux");
    grid.userMoveTo(3, 2);
    grid.userEdit(3, 2, "90");
    grid.userMoveTo(2, 2);
    const size_t boxes = d().shown.size();
    click(frequencies->BtBnSimu);
    ASSERT_EQ(d().shown.size(), boxes + 1);
    EXPECT_EQ(d().shown.back().text, "Erreur dans Frequence");
    EXPECT_EQ(frequencies->lastRun(), first);
    EXPECT_EQ(shownDraws, 1);
    EXPECT_EQ(programDataSet().Document.Frequences.Count(), 1);

    // No scenario in the definition: nothing drawn, the chain untouched.
    grid.userMoveTo(3, 2);
    grid.userEdit(3, 2, "100");
    grid.userMoveTo(2, 2);
    CL_Tendance* scenario = farm->DefSim->ScenPrixProd;
    farm->DefSim->ScenPrixProd = nullptr;
    const std::string chain = farm->DefSim->Chaine;
    click(frequencies->BtBnSimu);
    EXPECT_EQ(d().shown.back().text, var::kNoScenario.french);
    EXPECT_EQ(frequencies->lastRun(), first);
    EXPECT_EQ(frequencies->LstTirage.Count(), 5);
    EXPECT_EQ(std::string(farm->DefSim->Chaine), chain);
    EXPECT_EQ(shownDraws, 1);
    farm->DefSim->ScenPrixProd = scenario;

    // No element chosen.
    frequencies->LBASimu.Clear();
    click(frequencies->BtBnSimu);
    EXPECT_EQ(d().shown.back().text, "Choisir d'abord un \xe9l\xe9ment du Dico");
    EXPECT_EQ(shownDraws, 1);
}

// "Fermer" with changes discards the draws and writes the file: read again, the
// tables and the chosen element are back in the window.
TEST_F(MonteCarloWalk, ClosingWithChangesStoresTablesAndElements) {
    frequencies->CBNbTir->setCurrentIndex(0);
    click(frequencies->BtBnSimu);
    ASSERT_NE(frequencies->lastRun(), nullptr);
    int discarded = 0;
    frequencies->drawsDiscarded = [&discarded] { ++discarded; };
    const std::string element = frequencies->chosenElement()->Nom;
    click(frequencies->BtBnFermerBis);
    EXPECT_FALSE(frequencies->isVisible());
    EXPECT_EQ(frequencies->lastRun(), nullptr);
    EXPECT_EQ(discarded, 1);
    EXPECT_FALSE(frequencies->LabelModifieVisible());

    openThroughMenu(file);
    ASSERT_EQ(programDataSet().Document.Frequences.Count(), 1);
    EXPECT_EQ(programDataSet().Document.Frequences[0]->Nom, "Moiti\xe9");
    ASSERT_EQ(programDataSet().Document.SimulatedElements.size(), 1u);
    tarvel::model::followAll(programDataSet());
    frequencies->FormActivate();
    EXPECT_EQ(frequencies->Grille0.Cells(2, 1), "Moiti\xe9");
    ASSERT_EQ(frequencies->LBASimu.Count(), 1);
    EXPECT_EQ(frequencies->chosenElement()->Nom, element);
}

// Closing by the window's frame with changes asks the question of the data windows:
// Cancel keeps the window, No drops the changes, Yes stores them in the file.
TEST_F(MonteCarloWalk, ClosingByTheFrameWithChangesAsks) {
    using Answer = tarvel::Dialogs::Answer;
    ASSERT_TRUE(frequencies->LabelModifieVisible());
    const std::string bytes = dir.read("Demo.tvl");
    const size_t before = dialogs->shown.size();
    dialogs->then(Answer::Cancel);
    frequencies->close();
    ASSERT_EQ(dialogs->shown.size(), before + 1);
    EXPECT_EQ(dialogs->shown.back().text, Trad->L_DonModifQ);
    EXPECT_EQ(dialogs->shown.back().buttons, tarvel::Dialogs::Buttons::YesNoCancel);
    EXPECT_TRUE(frequencies->isVisible());
    EXPECT_TRUE(frequencies->LabelModifieVisible());

    dialogs->then(Answer::No);
    frequencies->close();
    EXPECT_FALSE(frequencies->isVisible());
    EXPECT_FALSE(frequencies->LabelModifieVisible());
    EXPECT_EQ(dir.read("Demo.tvl"), bytes);
    EXPECT_EQ(frequencies->LBASimu.Count(), 0);
    EXPECT_TRUE(programDataSet().Document.SimulatedElements.empty());

    // Again with the wheat's price chosen, and Yes.
    click(results->BtBnMCarlo);
    ASSERT_TRUE(frequencies->isVisible());
    auto* dico = window<TTVDicoFrm>();
    click(frequencies->BtBnDico);
    tarvel::platform::TreeNode* leaf = nullptr;
    for (int i = 0; i < dico->TV.TopCount() && !leaf; ++i) leaf = priceLeaf(dico->TV.Top(i), V_Produit.trouveNom("Bl\xe9 tendre")->No);
    ASSERT_NE(leaf, nullptr);
    dico->TV.setSelected(leaf);
    dico->TVDblClick();
    ASSERT_TRUE(frequencies->LabelModifieVisible());
    dialogs->then(Answer::Yes);
    frequencies->close();
    EXPECT_FALSE(frequencies->isVisible());
    EXPECT_NE(dir.read("Demo.tvl"), bytes);
    EXPECT_EQ(programDataSet().Document.SimulatedElements.size(), 1u);
}

// The tables as the data set holds them, one text.
std::string tablesText() {
    std::string out;
    for (const CL_Frequence* t : programDataSet().Document.Frequences) {
        out += t->Nom + ":";
        for (float p : t->Pcent) out += std::to_string(static_cast<int>(p)) + " ";
    }
    return out;
}

// Every command the window offers, tried at the third draw of a run of ten: each is
// held back (the run draws its ten, nothing is asked, the tables, the grid and the
// choices are as before) or, for "Fermer" and the frame's close, stops the run first.
TEST_F(MonteCarloWalk, CommandsDuringARunAreHeldBack) {
    frequencies->CBNbTir->setCurrentIndex(1);  // 10
    auto* grid = frequencies->Grille0View;
    const auto centre = [](QAbstractItemView* v) { return v->visualRect(v->model()->index(0, 0)).center(); };
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"OK", [&] { click(frequencies->BtBnOk); }},
        {"Supprimer Ligne", [&] { click(frequencies->BtSup); }},
        {"Vide Tout", [&] { click(frequencies->BtBnVideTout); }},
        {"Recopie a droite", [&] { click(frequencies->BtReportDroit); }},
        {"Recopie en bas", [&] { click(frequencies->BtReportBas); }},
        {"Recopie la ligne", [&] { click(frequencies->BtRecopBas); }},
        {"Dico", [&] { click(frequencies->BtBnDico); }},
        {"element removed", [&] { click(frequencies->BtPoubNoire); }},
        {"elements emptied", [&] { click(frequencies->BtPoubRouge); }},
        {"Simuler", [&] { click(frequencies->BtBnSimu); }},
        {"Revoir", [&] { click(frequencies->BtBnRevoir); }},
        {"Definition", [&] { click(frequencies->BtBnDefSim); }},
        {"Randomize by mouse", [&] { click(frequencies->RGBRandomizeO); }},
        {"draws", [&] { QTest::keyClick(frequencies->CBNbTir, Qt::Key_Down); }},
        {"grid typed",
         [&] {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(grid));
             QTest::keyClicks(grid, "7");
             QTest::keyClick(grid, Qt::Key_Return);
             QTest::keyClick(grid, Qt::Key_Delete);
         }},
        {"table name clicked",
         [&] {
             QTest::mouseClick(frequencies->LBNomFreqView->viewport(), Qt::LeftButton, {},
                               centre(frequencies->LBNomFreqView));
         }},
        {"element clicked",
         [&] {
             QTest::mouseDClick(frequencies->LBASimuView->viewport(), Qt::LeftButton, {},
                                centre(frequencies->LBASimuView));
         }},
        {"results' Monte Carlo", [&] { click(results->BtBnMCarlo); }},
        {"results closed", [&] { EXPECT_FALSE(results->close()); }},
    };
    const auto shown = frequencies->progress;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tables = tablesText();
        const std::string name = frequencies->Grille0.Cells(2, 1), first = frequencies->Grille0.Cells(3, 1);
        const int elements = frequencies->LBASimu.Count(), tableIndex = frequencies->LBNomFreq.ItemIndex();
        const size_t boxes = d().shown.size();
        const int shownBefore = shownDraws;
        frequencies->progress = [&c, shown](int done, int total) {
            shown(done, total);
            if (done == 3) c.act();
        };
        click(frequencies->BtBnSimu);
        const var::MonteCarloRun* run = frequencies->lastRun();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->end, var::MonteCarloEnd::Completed);
        EXPECT_EQ(run->draws.size(), 10u);
        EXPECT_EQ(shownDraws, shownBefore + 1);
        EXPECT_EQ(d().shown.size(), boxes);
        EXPECT_EQ(tablesText(), tables);
        EXPECT_EQ(frequencies->Grille0.Cells(2, 1), name);
        EXPECT_EQ(frequencies->Grille0.Cells(3, 1), first);
        EXPECT_EQ(frequencies->LBASimu.Count(), elements);
        EXPECT_EQ(frequencies->LBNomFreq.ItemIndex(), tableIndex < 0 ? 0 : tableIndex);
        EXPECT_EQ(frequencies->drawCountIndex, 1);
        EXPECT_FALSE(frequencies->randomize);
        EXPECT_TRUE(frequencies->isVisible());
        EXPECT_TRUE(results->isVisible());
        EXPECT_FALSE(frequencies->running());
    }
}

// "Fermer" at the third draw with the table changed: the run stops there (as Cancel
// does), then the tables are stored, the file written and the window closed.
TEST_F(MonteCarloWalk, FermerDuringARunStopsItThenStores) {
    auto& grid = frequencies->Grille0;
    grid.userMoveTo(2, 1);
    grid.userEdit(2, 1, "Sec");
    grid.userMoveTo(3, 1);
    const std::string bytes = dir.read("Demo.tvl");
    frequencies->CBNbTir->setCurrentIndex(1);
    const auto counted = frequencies->progress;
    frequencies->progress = [this, counted](int done, int total) {
        counted(done, total);
        if (done == 3) click(frequencies->BtBnFermerBis);
        // Still drawing: the window waits for the run.
        EXPECT_TRUE(frequencies->isVisible());
    };
    click(frequencies->BtBnSimu);
    EXPECT_EQ(progressCalls, 3);
    EXPECT_EQ(shownDraws, 1);
    EXPECT_FALSE(frequencies->running());
    EXPECT_FALSE(frequencies->isVisible());
    EXPECT_EQ(frequencies->lastRun(), nullptr);  // discarded by the store
    EXPECT_FALSE(frequencies->LabelModifieVisible());
    ASSERT_EQ(programDataSet().Document.Frequences.Count(), 1);
    EXPECT_EQ(programDataSet().Document.Frequences[0]->Nom, "Sec");
    EXPECT_NE(dir.read("Demo.tvl"), bytes);
}

// The frame's close at the third draw: the run stops, then the usual question;
// Yes stores and closes.
TEST_F(MonteCarloWalk, TheFramesCloseDuringARunStopsItThenAsks) {
    frequencies->CBNbTir->setCurrentIndex(1);
    const auto counted = frequencies->progress;
    frequencies->progress = [this, counted](int done, int total) {
        counted(done, total);
        if (done == 3) {
            // As the window manager asks: through the native window.
            ASSERT_NE(frequencies->windowHandle(), nullptr);
            frequencies->windowHandle()->close();
        }
        EXPECT_TRUE(frequencies->isVisible());
    };
    const size_t boxes = d().shown.size();
    d().then(tarvel::Dialogs::Answer::Yes);
    click(frequencies->BtBnSimu);
    EXPECT_EQ(progressCalls, 3);
    ASSERT_EQ(d().shown.size(), boxes + 1);
    EXPECT_EQ(d().shown.back().text, Trad->L_DonModifQ);
    EXPECT_FALSE(frequencies->isVisible());
    EXPECT_FALSE(frequencies->LabelModifieVisible());
    EXPECT_EQ(programDataSet().Document.SimulatedElements.size(), 1u);
}

// A table giving 100 to "F" draws "F" every year: "A" to "E" count nothing and,
// with nothing to share, their shares stay empty.
TEST_F(MonteCarloWalk, AllOnFCountsNothingFromAToE) {
    auto& grid = frequencies->Grille0;
    grid.userMoveTo(3, 1);
    grid.userEdit(3, 1, "");
    grid.userMoveTo(4, 1);
    grid.userEdit(4, 1, "");
    grid.userMoveTo(8, 1);
    grid.userEdit(8, 1, "100");
    grid.userMoveTo(2, 1);
    frequencies->CBNbTir->setCurrentIndex(0);
    click(frequencies->BtBnSimu);
    const var::MonteCarloRun* run = frequencies->lastRun();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->draws.size(), 5u);
    for (const var::MonteCarloDraw& draw : run->draws) EXPECT_EQ(draw.chain, "FFFFFFFFFF");
    EXPECT_EQ(run->counts.count[5], 50);
    const tarvel::platform::GridModel& g = frequencies->SGOccurence;
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(g.Cells(1, r), "0") << r;
        EXPECT_EQ(g.Cells(2, r), "") << r;
    }
}

}  // namespace
