#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "sets/monte_carlo_farm.h"
#include "synthetic_data.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The income statement's sales, which yields move; null when the dictionary has none.
CL_Elt* salesElement() {
    for (CL_Elt* e : V_Elt)
        if (e && e->Nature == 50 && e->NoItemElt == 1) return e;
    return nullptr;
}

// 1,000 Monte Carlo draws of the first demonstration farm (ten runs of 100 draws, an
// income-statement element kept per draw, a harvest scenario) beside 1,000 plain calculations of the same
// farm, in each iteration; "ratio" is the draws' time over the calculations'.
void BM_MonteCarloBesidePlainCalculations(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-montecarlo")) {
        state.SkipWithError(error.c_str());
        return;
    }
    CL_Agriculteur& farm = *V_Agriculteur[0];
    farm.ModeResultat(programDataSet());
    farm.DefSim->ScenQProd = harvestScenario();
    CL_Elt* chosen = salesElement();
    if (!chosen) {
        state.SkipWithError("no income-statement element in the demonstration file");
        return;
    }
    CL_Elt element(*chosen);
    BenchDraws bench(element, 100);
    const tarvel::variation::MonteCarloRequest& request = bench.request;
    constexpr int kCount = 1000;

    const tarvel::calc::CalculationContext context = tarvel::calc::programContext(farm);
    double plain = 0, draws = 0;
    size_t kept = 0;
    std::set<float> firstYears;  // the draws must differ, or the bench measures nothing
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kCount; ++i) tarvel::calc::calculateFarm(context);
        plain += secondsSince(start);
        tarvel::programRandom().seed(1);
        start = Clock::now();
        for (int run = 0; run < kCount / request.draws; ++run) {
            const auto result = tarvel::sets::runMonteCarlo(context, element, request);
            kept += result.draws.size();
            for (const auto& draw : result.draws) firstYears.insert(draw.values[0]);
        }
        draws += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain / n * 1000.0;
    state.counters["draws_ms"] = draws / n * 1000.0;
    state.counters["ratio"] = plain > 0 ? draws / plain : 0.0;
    state.counters["draws_kept"] = static_cast<double>(kept) / n;
    state.counters["distinct_first_years"] = static_cast<double>(firstYears.size());
}
BENCHMARK(BM_MonteCarloBesidePlainCalculations)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// A Monte Carlo of 1,000 draws (ten runs of 100) of each demonstration farm under the
// harvest scenario, the sales kept per draw; "per_draw" is the time of one draw.
void BM_MonteCarloDemoFarms(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-montecarlo-farms")) {
        state.SkipWithError(error.c_str());
        return;
    }
    CL_Tendance* scenario = harvestScenario();
    CL_Elt* chosen = salesElement();
    if (!chosen) {
        state.SkipWithError("no income-statement element in the demonstration file");
        return;
    }
    CL_Elt element(*chosen);
    BenchDraws bench(element, 100);
    constexpr int kRuns = 10;
    int farms = 0;
    size_t kept = 0;
    tarvel::programRandom().seed(1);
    for (auto _ : state) {
        farms = 0;
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            ++farms;
            farm->ModeResultat(programDataSet());
            farm->DefSim->ScenQProd = scenario;
            const tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
            for (int run = 0; run < kRuns; ++run)
                kept += tarvel::sets::runMonteCarlo(context, element, bench.request).draws.size();
        }
    }
    const double draws = static_cast<double>(farms) * kRuns * bench.request.draws;
    state.counters["draws"] = draws;
    state.counters["draws_kept"] = static_cast<double>(kept) / static_cast<double>(state.iterations());
    state.counters["per_draw"] = benchmark::Counter(
        draws, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonteCarloDemoFarms)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
