/*
 * Drives runMonteCarlo with a fixture that plays the program around it, then checks the frequency
 * tables that feed a run and the statistics made from its draws. For each draw a chain is put into
 * the farm, compute turns it into results, bind copies these into the draw, progress is reported
 * and cancel is asked whether to stop. Once a run has started, however it ends, the farm gets its
 * own chain and type back and is computed once more. A refused run leaves the generator, the chain
 * and the type as they were.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Frequence.h"
#include "model/CL_Tendance.h"
#include "variation/monte_carlo.h"
#include "variation/monte_carlo_stats.h"

using namespace tarvel::variation;

namespace {

// Returns a raw pointer that the caller must hand on, to a list with add() or to a unique_ptr.
// Only the entries listed are written.
CL_Frequence* frequency(const char* name, std::initializer_list<float> pcent) {
    auto* f = new CL_Frequence;
    f->Nom = name;
    int j = 0;
    for (float p : pcent) f->Pcent[j++] = p;
    return f;
}

// A farm whose "calculation" turns the chain into ten values (letter rank x 10 + 100),
// and records what each calculation saw.
struct MonteCarlo : ::testing::Test {
    CL_Agriculteur farm;
    CL_Tendance scenario;
    OwnedList<CL_Frequence> tables;
    tarvel::Random random;
    std::vector<std::string> computedChains;
    std::vector<int> computedTypes;
    // Passes values from compute to bind: compute fills it from the farm's current chain and bind
    // copies it into the draw, so bind must run after compute.
    std::array<float, 10> results{};
    int bound = 0;
    int loseElementAt = 0;  // the bind that finds the element changed; 0 never
    int cancelAfter = 0;    // the draw after which the user cancels; 0 never
    std::vector<int> progress;

    // RefusedRunsDrawAndComputeNothing also calls this by hand to reset the farm. The chain holds
    // only C and D and the type is 3, while the 50/50 table draws A and B with type 2, so a farm
    // that was not restored shows at once. The 11 bytes are ten letters and the terminator.
    void SetUp() override {
        farm.DefSim->An_0 = 2010;
        farm.DefSim->TypeAlea = 3;
        std::memcpy(farm.DefSim->Chaine, "CDCDCDCDCD", 11);
        farm.DefSim->ScenPrixProd = &scenario;
        tables.add(frequency("Moitié", {50, 50}));
        random.seed(1);
    }

    // The lambdas capture the fixture itself, so counters such as bound and progress carry over
    // from one run to the next within a test.
    MonteCarloCallbacks callbacks() {
        MonteCarloCallbacks c;
        c.compute = [this] {
            computedChains.emplace_back(farm.DefSim->Chaine, 10);
            computedTypes.push_back(farm.DefSim->TypeAlea);
            for (int j = 0; j < 10; ++j) results[static_cast<size_t>(j)] = 100.0f + 10.0f * (farm.DefSim->Chaine[j] - 'A');
        };
        c.bind = [this](std::array<float, 10>& values) {
            // Counting starts at 1, so loseElementAt = 2 fails the second draw and 0 never
            // matches. On failure the values are left unwritten.
            if (++bound == loseElementAt) return false;
            values = results;
            return true;
        };
        c.progress = [this](int done, int total) {
            EXPECT_EQ(total, 5);
            progress.push_back(done);
        };
        // The draws done are counted from the progress reports. With cancelAfter = 3 the answer is
        // yes once the third draw has been reported.
        c.cancel = [this] { return cancelAfter != 0 && static_cast<int>(progress.size()) == cancelAfter; };
        return c;
    }
    MonteCarloRequest request(int draws = 5) {
        MonteCarloRequest r;
        r.tables = &tables;
        r.element = "Blé tendre";
        r.draws = draws;
        // Keeps the generator as the test seeded it, which the known chains depend on. No table is
        // set here either, and the run then takes Moitié, the only one in the list.
        r.randomize = false;
        return r;
    }
    std::vector<std::string> chains(const MonteCarloRun& run) const {
        std::vector<std::string> out;
        for (const MonteCarloDraw& d : run.draws) out.push_back(d.chain);
        return out;
    }
    // The farm is as it was, and computed last with its own chain.
    void expectRestoredAndRecomputed() const {
        // The ASSERT below guards back(), which is undefined on an empty vector. It leaves only
        // this function, not the test that called it.
        EXPECT_EQ(std::string(farm.DefSim->Chaine), "CDCDCDCDCD");
        EXPECT_EQ(farm.DefSim->TypeAlea, 3);
        ASSERT_FALSE(computedChains.empty());
        EXPECT_EQ(computedChains.back(), "CDCDCDCDCD");
        EXPECT_EQ(computedTypes.back(), 3);
    }
};

TEST_F(MonteCarlo, AFiveDrawRunFromAFreshGenerator) {
    const MonteCarloRun run = runMonteCarlo(farm, request(), random, callbacks());

    EXPECT_EQ(run.end, MonteCarloEnd::Completed);
    EXPECT_TRUE(run.message.empty());
    EXPECT_EQ(chains(run), (std::vector<std::string>{"ABBBABAAAA", "BBBBBAABAA", "ABBAABBBAB", "BBBAABBBBB",
                                                     "BBBBBBBABA"}));
    // Each draw's values are those of its own chain.
    EXPECT_EQ(run.draws[0].values[0], 100.0f);
    // The second letter of ABBBABAAAA is B, rank 1, hence 100 + 10 x 1 = 110.
    EXPECT_EQ(run.draws[0].values[1], 110.0f);
    EXPECT_EQ(run.tableName, "Moitié");
    EXPECT_EQ(run.firstYear, 2010);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5}));
    // The draws were computed with the drawn chain as the farm's own (type 2).
    ASSERT_EQ(computedTypes.size(), 6u);
    // The sixth calculation is the one that puts the farm back, so the loop stops at five.
    for (int d = 0; d < 5; ++d) EXPECT_EQ(computedTypes[static_cast<size_t>(d)], 2);
    expectRestoredAndRecomputed();

    // The five chains hold 6 + 4 + 4 + 2 + 2 = 18 A out of 50 letters, which is 36 %. A letter
    // never drawn shows a bare 0, without decimals.
    const OccurrenceTable occurrences = occurrenceTable(run.counts);
    EXPECT_EQ(occurrences.count[0], 18);
    EXPECT_EQ(occurrences.count[1], 32);
    EXPECT_EQ(occurrences.total, 50);
    EXPECT_EQ(percentText(occurrences.percent[0]), "36.00");
    EXPECT_EQ(percentText(occurrences.percent[1]), "64.00");
    EXPECT_EQ(percentText(occurrences.percent[2]), "0");
    EXPECT_EQ(percentText(occurrences.totalPercent), "100.00");
}

TEST_F(MonteCarlo, TheSameGeneratorStateGivesTheSameChainsAndValues) {
    random.seed(123456);
    // The copy must be taken before the first run, since that run moves random forward.
    tarvel::Random twin = random;
    const MonteCarloRun first = runMonteCarlo(farm, request(), random, callbacks());
    progress.clear();
    const MonteCarloRun second = runMonteCarlo(farm, request(), twin, callbacks());
    EXPECT_EQ(chains(first), chains(second));
    ASSERT_EQ(first.draws.size(), second.draws.size());
    for (size_t d = 0; d < first.draws.size(); ++d) EXPECT_EQ(first.draws[d].values, second.draws[d].values);
    EXPECT_EQ(first.counts.count, second.counts.count);
}

TEST_F(MonteCarlo, ACancelStopsAfterTheCurrentDrawAndKeepsTheDrawsMade) {
    cancelAfter = 3;
    const MonteCarloRun run = runMonteCarlo(farm, request(), random, callbacks());
    EXPECT_EQ(run.end, MonteCarloEnd::Cancelled);
    EXPECT_EQ(chains(run), (std::vector<std::string>{"ABBBABAAAA", "BBBBBAABAA", "ABBAABBBAB"}));
    EXPECT_EQ(run.counts.total(), 30);
    // Three draws and the final calculation with the farm's own chain.
    EXPECT_EQ(computedChains.size(), 4u);
    expectRestoredAndRecomputed();
}

TEST_F(MonteCarlo, AnElementThatChangesStopsTheRunKeepingTheDrawsBefore) {
    // The second draw is computed, but its values cannot be bound, so it is dropped and only the
    // first chain remains.
    loseElementAt = 2;
    const MonteCarloRun run = runMonteCarlo(farm, request(), random, callbacks());
    EXPECT_EQ(run.end, MonteCarloEnd::ElementLost);
    EXPECT_EQ(run.message, std::string(kElementLost.french));
    EXPECT_EQ(chains(run), (std::vector<std::string>{"ABBBABAAAA"}));
    expectRestoredAndRecomputed();
}

TEST_F(MonteCarlo, RefusedRunsDrawAndComputeNothing) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so the fixture and the
        // request are passed in as arguments.
        void (*change)(MonteCarlo&, MonteCarloRequest&);
        const MonteCarloText& message;
    };
    const Case cases[] = {
        {"no scenario linked", [](MonteCarlo& t, MonteCarloRequest&) { t.farm.DefSim->ScenPrixProd = nullptr; },
         kNoScenario},
        {"no element chosen", [](MonteCarlo&, MonteCarloRequest& r) { r.element.clear(); }, kNoElement},
        {"7 draws", [](MonteCarlo&, MonteCarloRequest& r) { r.draws = 7; }, kBadDrawCount},
        {"0 draws", [](MonteCarlo&, MonteCarloRequest& r) { r.draws = 0; }, kBadDrawCount},
        {"no table at all", [](MonteCarlo& t, MonteCarloRequest&) { t.tables.clear(); }, kNoTable},
        {"a table of the list totals 99.9",
         [](MonteCarlo& t, MonteCarloRequest&) { t.tables.add(frequency("Court", {50, 49.9f})); }, kFrequencyError},
        {"a table of the list has no name",
         [](MonteCarlo& t, MonteCarloRequest&) { t.tables.add(frequency("  ", {100})); }, kFrequencyError},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case changed, such as the scenario set to null. SetUp also adds
        // one more table, so the list is emptied and filled again to hold a single valid one.
        SetUp();
        tables.clear();
        tables.add(frequency("Moitié", {50, 50}));
        computedChains.clear();
        MonteCarloRequest r = request();
        c.change(*this, r);
        // Read after SetUp has reseeded the generator and just before the run, so an equal state
        // afterwards means that no draw was taken.
        const uint32_t state = random.state();
        const MonteCarloRun run = runMonteCarlo(farm, r, random, callbacks());
        EXPECT_EQ(run.end, MonteCarloEnd::Refused) << c.what;
        EXPECT_EQ(run.message, std::string(c.message.french)) << c.what;
        EXPECT_TRUE(run.draws.empty()) << c.what;
        EXPECT_TRUE(computedChains.empty()) << c.what;
        EXPECT_EQ(random.state(), state) << c.what;
        EXPECT_EQ(std::string(farm.DefSim->Chaine), "CDCDCDCDCD") << c.what;
        EXPECT_EQ(farm.DefSim->TypeAlea, 3) << c.what;
    }
}

TEST_F(MonteCarlo, TheChosenTableIsUsedAndATableOfFDrawsFEveryYear) {
    CL_Frequence* onlyF = tables.add(frequency("F", {0, 0, 0, 0, 0, 100}));
    MonteCarloRequest r = request();
    // The chosen table wins over Moitié, which stands first in the list. Its running total stays 0
    // up to E and reaches 100 at F, so each r from 0 to 99 gives F.
    r.table = onlyF;
    const MonteCarloRun run = runMonteCarlo(farm, r, random, callbacks());
    ASSERT_EQ(run.end, MonteCarloEnd::Completed);
    for (const std::string& chain : chains(run)) EXPECT_EQ(chain, "FFFFFFFFFF");
    EXPECT_EQ(run.counts.count[5], 50);
    const OccurrenceTable occurrences = occurrenceTable(run.counts);
    // The occurrence table does not count F, so its total is 0 although the run counted 50
    // letters. With nothing to divide by, the percentages are blank and not 0.
    EXPECT_EQ(occurrences.total, 0);
    for (const auto& p : occurrences.percent) EXPECT_EQ(percentText(p), "");
    EXPECT_EQ(percentText(occurrences.totalPercent), "");
}

TEST(FrequencyTables, ValidWithANameAndATotalWithinAThousandthOf100) {
    struct Case {
        const char* name;
        // The values live as long as the cases array because they are written in place in its
        // braces. A Case copied out of this scope would point at dead storage.
        std::initializer_list<float> pcent;
        bool valid;
    };
    const Case cases[] = {
        {"Tiers", {33.3f, 33.3f, 33.4f}, true},
        {"Arrondi", {0.1f, 84.2f, 15.7f}, true},  // 99.99999 in single precision
        {"Dixièmes", {10.1f, 10.1f, 10.1f, 10.1f, 10.1f, 10.1f, 10.1f, 10.1f, 10.1f, 9.1f}, true},
        {"Court", {50, 49.9f}, false},
        {"Long", {50, 50.01f}, false},
        {"Vide", {}, false},
        {"  ", {100}, false},
        {"", {100}, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CL_Frequence> f(frequency(c.name, c.pcent));
        EXPECT_EQ(frequencyValid(*f), c.valid) << c.name;
    }
    OwnedList<CL_Frequence> list;
    list.add(frequency("Bon", {100}));
    list.add(frequency("Mauvais", {90}));
    list.add(frequency("Bon aussi", {40, 60}));
    list.add(frequency(" ", {100}));
    // Positions in the list, counted from 0. The check goes on after the first bad table, so both
    // the short total and the blank name are reported.
    EXPECT_EQ(VerifierFrequences(list).refused, (std::vector<int>{1, 3}));
}

MonteCarloDraw draw(std::initializer_list<float> values) {
    MonteCarloDraw d;
    d.chain = "AAAAAAAAAA";
    int j = 0;
    // Years not given stay at 0, which the threshold test relies on when it looks at the tenth
    // year.
    for (float v : values) d.values[static_cast<size_t>(j++)] = v;
    return d;
}

TEST(DrawStatisticsTest, MinimumMeanAndMaximumPerYear) {
    EXPECT_FALSE(CalculerMinMax({}).has_value());

    // With one draw, each year's minimum, mean and maximum are its own value. Extremes that
    // started from 0 would fail here, on the minimum of 5 and on the maximum of -3.
    const auto single = CalculerMinMax({draw({5, -3, 7})});
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(single->minimum, single->maximum);
    EXPECT_EQ(single->mean, single->minimum);
    EXPECT_EQ(single->minimum[1], -3.0f);

    // Traced by year: (10 + 40 - 20) / 3 = 10 and (0 - 6 + 3) / 3 = -1.
    const auto three = CalculerMinMax({draw({10, 0}), draw({40, -6}), draw({-20, 3})});
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->draws, 3);
    EXPECT_EQ(three->minimum[0], -20.0f);
    EXPECT_EQ(three->maximum[0], 40.0f);
    EXPECT_FLOAT_EQ(three->mean[0], 10.0f);
    EXPECT_EQ(three->minimum[1], -6.0f);
    EXPECT_EQ(three->maximum[1], 3.0f);
    EXPECT_FLOAT_EQ(three->mean[1], -1.0f);
}

TEST(DrawStatisticsTest, ThresholdCountsCountEqualityInBothModes) {
    const std::vector<MonteCarloDraw> draws = {draw({100, 99.5f, 0}), draw({100.5f, 100, 0}), draw({99, 101, 0})};
    struct Case {
        ThresholdMode mode;
        float threshold;
        std::array<int, 3> firstYears;
    };
    const Case cases[] = {
        {ThresholdMode::SupA, 100, {2, 2, 0}},
        {ThresholdMode::InfA, 100, {2, 2, 3}},
        {ThresholdMode::SupA, 0, {3, 3, 3}},  // a blank threshold reads 0
        {ThresholdMode::InfA, 0, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        // For threshold 100 the first year holds 100, 100.5 and 99. SupA counts 100 and 100.5,
        // InfA counts 100 and 99, so the equal value is in both.
        const auto counts = CompterSupInf(draws, c.threshold, c.mode);
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(counts[j], c.firstYears[j]) << j << " at " << c.threshold;
        // The tenth year is 0 in the three draws: it equals threshold 0 and counts in both modes,
        // while against 100 it counts only for InfA.
        EXPECT_EQ(counts[9], c.threshold <= 0 ? 3 : (c.mode == ThresholdMode::InfA ? 3 : 0));
    }
    EXPECT_EQ(CompterSupInf({}, 5, ThresholdMode::SupA), (std::array<int, 10>{}));
    // The threshold goes into the title as typed, so a blank one leaves the title ending in a
    // space.
    EXPECT_EQ(thresholdRowTitle("Marge", ThresholdMode::SupA, "1 000,5"), "Nb  Marge > 1 000,5");
    EXPECT_EQ(thresholdRowTitle("Marge", ThresholdMode::InfA, ""), "Nb  Marge < ");
}

}  // namespace

namespace {

TEST(FrequencyTables, TheGridReadsBackRowByRowKeepingTheRefused) {
    auto row = [](const char* name, std::initializer_list<const char*> cells) {
        FrequencyRow r;
        r.name = name;
        size_t j = 0;
        for (const char* c : cells) r.cells[j++] = c;
        return r;
    };
    const std::vector<FrequencyRow> rows = {
        row("Moitié", {"50", "50,0"}),
        row("", {}),  // a spare row
        row("Typée", {"33.3", "33,3", "33.4", " "}),
        row("  ", {"", "", " "}),  // blank from its name on
        row("Faute", {"60", "x", "-10"}),
        row("", {"100"}),  // no name
    };
    // Rows blank in both name and cells make no table, so six rows give four tables, and a table's
    // index can be lower than its row's.
    const FrequencyReadBack back = readFrequencyRows(rows);
    ASSERT_EQ(back.tables.Count(), 4);
    EXPECT_EQ(back.tables[0]->Nom, "Moitié");
    EXPECT_EQ(back.tables[0]->Pcent[1], 50.0f);
    EXPECT_EQ(back.tables[1]->Pcent[1], 33.3f);
    EXPECT_EQ(back.tables[1]->Pcent[3], 0.0f);
    // A cell that is no percentage from 0 to 100 reads as 0 and names the first such.
    EXPECT_EQ(back.tables[2]->Pcent[1], 0.0f);
    EXPECT_EQ(back.tables[2]->Pcent[2], 0.0f);
    // Counted in grid rows, where Faute is the fifth. The later -10 also reads as 0 but does not
    // replace the first refusal.
    EXPECT_EQ(back.refusedRow, 4);
    EXPECT_EQ(back.refusedCell, 1);
    EXPECT_EQ(back.refusal, "Ce n'est pas un nombre");
    // Counted in the tables read back, not in grid rows: Faute is table 2 with a total of only 60,
    // and the row without a name is table 3.
    EXPECT_EQ(back.check.refused, (std::vector<int>{2, 3}));
}

}  // namespace
