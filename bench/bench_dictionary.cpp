#include <benchmark/benchmark.h>

#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

// The element dictionary of the synthetic data, asked for again with nothing changed,
// as every farm calculation does.
void BM_ElementDictionaryAskedAgain(benchmark::State& state) {
    buildSyntheticData(1);
    ES->IniV_Elt();
    for (auto _ : state) ES->IniV_Elt();
    state.counters["elements"] = V_Elt.Nbelt;
}
BENCHMARK(BM_ElementDictionaryAskedAgain)->Unit(benchmark::kMicrosecond);

// The same dictionary made from nothing.
void BM_ElementDictionaryMade(benchmark::State& state) {
    buildSyntheticData(1);
    for (auto _ : state) {
        V_Elt.purge();
        ES->IniV_Elt();
    }
    state.counters["elements"] = V_Elt.Nbelt;
}
BENCHMARK(BM_ElementDictionaryMade)->Unit(benchmark::kMicrosecond);

}  // namespace
