#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "farm/farm_list.h"
#include "model/data_follow.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "montecarlo/mcarlo_draws_editor.h"
#include "montecarlo/mcarlo_stats_editor.h"
#include "support/scratch_data_set.h"
#include "support/scripted_dialogs.h"

namespace {

namespace var = tarvel::variation;
using tarvel::ui::MonteCarloDrawsEditor;
using tarvel::ui::MonteCarloStatsEditor;
using Answer = tarvel::Dialogs::Answer;

var::MonteCarloDraw draw(const std::string& chain, float first, float step = 0.0f) {
    var::MonteCarloDraw d;
    d.chain = chain;
    for (size_t j = 0; j < d.values.size(); ++j) d.values[j] = first + step * static_cast<float>(j);
    return d;
}

// A hand-made run of three draws on a farm starting in 2020: 1000, 2000 and 1500 in
// the first year, each year 100 more (the third 100 less).
struct MonteCarloTables : ::testing::Test {
    ScratchData scratch;
    ScriptedDialogs dialogs;
    CL_Agriculteur farm;
    CL_Elt element;
    var::MonteCarloRun run;
    std::unique_ptr<MonteCarloDrawsEditor> shown_;

    void SetUp() override {
        farm.Nom = "Moulin";
        farm.DefSim->An_0 = 2020;
        farm.DefSim->TypeAlea = 3;
        element.Nom = "Resultat";
        run.end = var::MonteCarloEnd::Completed;
        run.element = "Resultat";
        run.tableName = "Sec";
        run.firstYear = 2020;
        run.requested = 3;
        run.draws = {draw("ABBBABAAAA", 1000, 100), draw("BBBBBAABAA", 2000, 100), draw("ABNAABBBAB", 1500, -100)};
        shown_ = shown();
    }

    std::unique_ptr<MonteCarloDrawsEditor> shown() {
        auto table = std::make_unique<MonteCarloDrawsEditor>(scratch.services(dialogs));
        table->showRun(run, element, "Sec", farm);
        return table;
    }
};

TEST_F(MonteCarloTables, TheRunFillsOneRowPerDrawUnderTheFarmsYears) {
    auto& table = *shown_;
    EXPECT_EQ(table.LabAgri, "Moulin");
    EXPECT_EQ(table.LabTitre, "Resultat  Sec");
    ASSERT_EQ(table.Grille0.RowCount(), 4);
    ASSERT_EQ(table.Grille0.ColCount(), 13);
    EXPECT_EQ(table.Grille0.Cells(3, 0), "2020");
    EXPECT_EQ(table.Grille0.Cells(12, 0), "2029");
    const std::vector<std::string> second = {"2", "   ", "BBBBBAABAA", "2 000", "2 100"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(table.Grille0.Cells(c, 2), second[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(table.Grille0.Cells(12, 3), "600");
    // A second run replaces the first whole.
    run.draws.resize(1);
    table.showRun(run, element, "Humide", farm);
    EXPECT_EQ(table.Grille0.RowCount(), 2);
    EXPECT_EQ(table.draws().size(), 1u);
    EXPECT_EQ(table.LabTitre, "Resultat  Humide");
}

// The mark column: a click marks "X   ", a click on a mark clears it to "  ", and
// only the marked draws go to "GrapheSEL"; none marked charts nothing; clicks
// elsewhere or on a row without a draw change nothing.
TEST_F(MonteCarloTables, MarksChooseTheDrawsOfTheSelectedChart) {
    auto& table = *shown_;
    EXPECT_TRUE(table.chartSeries(true).empty());
    ASSERT_EQ(table.chartSeries(false).size(), 3u);
    EXPECT_EQ(table.chartSeries(false)[1].label, "BBBBBAABAA");
    EXPECT_EQ(table.chartSeries(false)[1].values[9], 2900.0f);

    table.GrilleClick(MonteCarloDrawsEditor::kColMark, 3);
    table.GrilleClick(MonteCarloDrawsEditor::kColMark, 1);
    EXPECT_EQ(table.Grille0.Cells(1, 3), "X   ");
    table.GrilleClick(MonteCarloDrawsEditor::kColMark, 1);
    EXPECT_EQ(table.Grille0.Cells(1, 1), "  ");
    table.GrilleClick(MonteCarloDrawsEditor::kColChain, 2);
    table.GrilleClick(MonteCarloDrawsEditor::kColMark, 0);
    EXPECT_EQ(table.Grille0.Cells(1, 2), "   ");
    const auto marked = table.chartSeries(true);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].label, "ABNAABBBAB");
}

// The threshold counts: a value equal to the threshold counts both above and below;
// the threshold is read as every numeric cell ("," as decimal point, blanks between
// thousands, nothing: 0) and the row's title keeps the text as typed; a threshold
// that is no number is refused with its message and nothing is counted.
TEST_F(MonteCarloTables, ThresholdCountsTakeEqualValuesInBothModes) {
    auto& table = *shown_;
    struct Case {
        const char* typed;
        var::ThresholdMode mode;
        std::array<int, 3> firstYears;  // counts of the years 2020, 2021, 2022
        const char* title;
    } cases[] = {
        {"1 500", var::ThresholdMode::SupA, {2, 1, 1}, "Nb  Resultat > 1 500"},
        {"1500", var::ThresholdMode::InfA, {2, 2, 2}, "Nb  Resultat < 1500"},
        {"1600,5", var::ThresholdMode::SupA, {1, 1, 1}, "Nb  Resultat > 1600,5"},
        {"", var::ThresholdMode::SupA, {3, 3, 3}, "Nb  Resultat > "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto count = table.CompterSupInf(c.mode, c.typed);
        EXPECT_FALSE(count.refused);
        EXPECT_EQ(count.title, c.title);
        ASSERT_EQ(count.counts.size(), 10u);
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(count.counts[j], c.firstYears[j]) << j;
    }
    for (const char* typed : {"abc", "nan", "1e300", "12abc"}) {
        dialogs.shown.clear();
        dialogs.then(Answer::Ok);
        const auto count = table.CompterSupInf(var::ThresholdMode::InfA, typed);
        EXPECT_TRUE(count.refused) << typed;
        EXPECT_TRUE(count.counts.empty()) << typed;
        ASSERT_EQ(dialogs.shown.size(), 1u) << typed;
        EXPECT_EQ(dialogs.shown[0].text, "Ce n'est pas un nombre") << typed;
    }
    // The chart's count by kind: 1100 is the first draw's second year, counted both ways.
    EXPECT_EQ(table.CompterSupInf("supA", 1100.0f)[1], 3);
    EXPECT_EQ(table.CompterSupInf("infA", 1100.0f)[1], 1);
}

// "CalculSel" puts the row's chain into the farm's definition, which then uses its
// chain (variation with the typed chain, not a fresh draw at each calculation);
// a row without draw says so and changes nothing.
TEST_F(MonteCarloTables, CalculSelPutsTheRowsChainIntoTheFarm) {
    auto& table = *shown_;
    dialogs.then(Answer::Ok).then(Answer::Ok);
    EXPECT_EQ(table.CalculSel(0), nullptr);
    EXPECT_EQ(table.CalculSel(4), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Pas de tirage selectionn\xE9");
    EXPECT_STREQ(farm.DefSim->Chaine, "AAAAAAAAAA");
    EXPECT_EQ(farm.DefSim->TypeAlea, 3);

    dialogs.okToEveryMessage();
    EXPECT_EQ(table.CalculSel(3), &farm);
    EXPECT_STREQ(farm.DefSim->Chaine, "ABNAABBBAB");
    EXPECT_EQ(farm.DefSim->TypeAlea, 2);
    EXPECT_EQ(dialogs.shown.back().text, "A faire  !!!");
}

// The table never reads what is gone: after a data reload or once its farm was
// removed, it holds no draw, no farm, and "CalculSel" and the counts find nothing;
// another farm removed leaves it as it is.
TEST_F(MonteCarloTables, AReloadOrTheFarmGoingEmptiesTheTable) {
    for (bool reload : {true, false}) {
        SCOPED_TRACE(reload);
        auto* held = new CL_Agriculteur(farm);
        auto* other = new CL_Agriculteur;
        scratch.data.V_Agriculteur.insNouveau(held);
        scratch.data.V_Agriculteur.insNouveau(other);
        MonteCarloDrawsEditor table(scratch.services(dialogs));
        table.showRun(run, element, "Sec", *held);
        tarvel::farm::FarmRemoval done;
        tarvel::farm::removeFarm(*other, scratch.data, done);
        tarvel::model::followAll(scratch.data);
        ASSERT_EQ(table.draws().size(), 3u);
        EXPECT_EQ(table.farm(), held);
        if (reload) ++scratch.data.Generation;
        else tarvel::farm::removeFarm(*held, scratch.data, done);
        tarvel::model::followAll(scratch.data);
        EXPECT_TRUE(table.draws().empty());
        EXPECT_EQ(table.farm(), nullptr);
        EXPECT_TRUE(table.chartSeries(false).empty());
        EXPECT_EQ(table.CompterSupInf("supA", 0.0f), std::vector<int>(10, 0));
        EXPECT_EQ(table.Grille0.RowCount(), 2);
        EXPECT_EQ(table.Grille0.Cells(2, 1), "");
        EXPECT_TRUE(table.LabAgri.empty());
        dialogs.okToEveryMessage();
        EXPECT_EQ(table.CalculSel(1), nullptr);
        if (reload) {
            EXPECT_STREQ(held->DefSim->Chaine, "AAAAAAAAAA");
        }
    }
}

// The statistics: minimum, mean and maximum of each year; a single draw gives its
// own values three times; without draws, the message and no statistics.
TEST_F(MonteCarloTables, StatisticsOfTheDraws) {
    MonteCarloStatsEditor stats(scratch.services(dialogs));
    ASSERT_TRUE(stats.Afficher(run.draws, "Resultat", "Moulin", 2020, "kUSD"));
    EXPECT_EQ(stats.LabAgri, "Moulin");
    EXPECT_EQ(stats.LabElement, "Resultat");
    ASSERT_EQ(stats.Grille0.RowCount(), 5);
    ASSERT_EQ(stats.Grille0.ColCount(), 12);
    EXPECT_EQ(stats.Grille0.Cells(2, 0), "2020");
    EXPECT_EQ(stats.Grille0.Cells(11, 0), "2029");
    const std::vector<std::vector<std::string>> rows = {
        {"1", "Minimum", "1 000", "1 100", "1 200"},
        {"2", "Moyenne", "1 500", "1 533", "1 567"},
        {"3", "Maximum", "2 000", "2 100", "2 200"},
    };
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(stats.Grille0.Cells(c, r), rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]) << r << c;
    EXPECT_TRUE(stats.Grille0.rowIsBlank(4));
    const auto chart = stats.chartSeries();
    ASSERT_EQ(chart.size(), 3u);
    EXPECT_EQ(chart[0].label, "Minimum");
    EXPECT_EQ(chart[1].label, "MAXIMUM");
    EXPECT_EQ(chart[2].label, "Moyenne");
    EXPECT_EQ(chart[1].values[0], 2000.0f);
    EXPECT_EQ(chart[2].unit, "kUSD");

    const std::vector<var::MonteCarloDraw> one = {run.draws[1]};
    ASSERT_TRUE(stats.Afficher(one, "Resultat", "Moulin", 2020));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(stats.Grille0.Cells(11, r), "2 900") << r;

    dialogs.then(Answer::Ok);
    EXPECT_FALSE(stats.Afficher({}, "Resultat", "Moulin", 2020));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Pas de tirage : lancer d'abord une simulation");
    // The statistics shown stay those of before, until the data are reloaded.
    EXPECT_EQ(stats.Grille0.Cells(11, 2), "2 900");
    ++scratch.data.Generation;
    tarvel::model::followAll(scratch.data);
    EXPECT_FALSE(stats.statistics());
    EXPECT_TRUE(stats.chartSeries().empty());
    EXPECT_TRUE(stats.Grille0.rowIsBlank(2));
    EXPECT_TRUE(stats.LabAgri.empty());
}

}  // namespace
