#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Atelier.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "sets/monte_carlo_farm.h"
#include "synthetic_data.h"

namespace {

using Clock = std::chrono::steady_clock;

// A quantity scenario over the products of every crop, A no change, B up a fifth, C
// down a fifth: the yields move the farm's whole account, as a user's scenario would.
CL_Tendance* harvestScenario() {
    auto* scenario = new CL_Tendance;
    scenario->Nom = "Banc";
    V_ScenQProd.insNouveau(scenario);
    for (CL_Atelier* crop : V_Culture) {
        if (!crop) continue;
        for (CL_ItemParAtelier* product : crop->V_Produit) {
            if (!product || !product->Item) continue;
            auto* d = new CL_Delta;
            d->Item = product->Item;
            d->NoItem = product->Item->No;
            d->Atelier = crop;
            d->NoAtelier = crop->No;
            d->Nature = 15;
            d->Pcent[1] = 120.0f;
            d->Pcent[2] = 80.0f;
            scenario->Lines->insNouveau(d);
        }
    }
    return scenario;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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
    farm.ModeResultat();
    farm.DefSim->ScenQProd = harvestScenario();
    CL_Elt* chosen = nullptr;
    for (CL_Elt* e : V_Elt)
        if (e && e->Nature == 50 && e->NoItemElt == 1) {  // the sales, which yields move
            chosen = e;
            break;
        }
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

}  // namespace
