#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "calc/farm_calculation.h"
#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"
#include "synthetic_data.h"

namespace {

void perFarm(benchmark::State& state, int farms) {
    state.counters["farms"] = farms;
    state.counters["per_farm"] = benchmark::Counter(
        static_cast<double>(farms),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Computing every synthetic farm, one after the other, as one run (as a set of farms
// or a batch computes them: what depends on the dictionary and the formulas alone is
// made once for the run); the time per farm is the counter "per_farm".
void BM_CalculAgri(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tarvel::calc::CalculationRun run;
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            AgriEnCours = farm;
            tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
            context.run = &run;
            tarvel::calc::calculateFarm(context);
        }
    }
    perFarm(state, V_Agriculteur.Nbelt);
}
BENCHMARK(BM_CalculAgri)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same farms each computed on its own, as opening each in the farm window does.
void BM_CalculAgriEachAlone(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (CL_Agriculteur* farm : V_Agriculteur)
            if (farm) tarvel::calc::CalculAgri(*farm);
    }
    perFarm(state, V_Agriculteur.Nbelt);
}
BENCHMARK(BM_CalculAgriEachAlone)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Computing each farm of the demonstration data file in turn, as opening each in the
// farm window does; "per_farm" is the time of one farm.
void BM_CalculDemoFarms(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-demo")) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int farms = V_Agriculteur.Nbelt;
    for (auto _ : state) {
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            farm->ModeResultat();
            tarvel::calc::CalculAgri(*farm);
        }
    }
    perFarm(state, farms);
}
BENCHMARK(BM_CalculDemoFarms)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
