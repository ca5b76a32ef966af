#include <benchmark/benchmark.h>

#include "calc/farm_calculation.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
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
BENCHMARK(BM_CalculAgri)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
