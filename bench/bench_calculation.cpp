#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calc/CL_Compil.h"
#include "calc/farm_calculation.h"
#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"
#include "synthetic_data.h"

namespace {

// Computing every synthetic farm, one after the other, as a set of farms does; the
// time per farm is the counter "per_farm".
void BM_CalculAgri(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    const int farms = V_Agriculteur.Nbelt;
    for (auto _ : state) {
        for (CL_Agriculteur* farm : V_Agriculteur)
            if (farm) tarvel::calc::CalculAgri(*farm);
    }
    state.counters["farms"] = farms;
    state.counters["per_farm"] = benchmark::Counter(
        static_cast<double>(farms),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculAgri)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    state.counters["farms"] = farms;
    state.counters["per_farm"] = benchmark::Counter(
        static_cast<double>(farms),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculDemoFarms)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
