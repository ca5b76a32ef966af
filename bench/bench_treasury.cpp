#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "datafile/CL_ES.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "synthetic_data.h"
#include "treasury/treasury_table.h"

namespace {

using tarvel::treasury::TreasuryTable;

void computeAll() {
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm) continue;
        farm->ModeResultat(programDataSet());
        tarvel::calc::CalculAgri(*farm);
    }
}

// The full treasury of every farm in values, detailed, with the grid it shows.
void buildTreasuries(TreasuryTable& table) {
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm || !farm->Resultat) continue;
        table.request(tarvel::treasury::kFullTreasury, tarvel::treasury::kDetailed, tarvel::treasury::kValues);
        table.build(tarvel::calc::programContext(*farm));
        benchmark::DoNotOptimize(table.Grille.RowCount);
    }
}

void perFarm(benchmark::State& state) {
    state.counters["farms"] = V_Agriculteur.Nbelt;
    state.counters["per_farm"] = benchmark::Counter(static_cast<double>(V_Agriculteur.Nbelt),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The demonstration farms: their calculation, and their treasury after it, side by side.
void BM_TreasuryDemo_Calculation(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-treasury")) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) computeAll();
    perFarm(state);
}
BENCHMARK(BM_TreasuryDemo_Calculation)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TreasuryDemo_Table(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-treasury")) {
        state.SkipWithError(error.c_str());
        return;
    }
    computeAll();
    const BenchKeys keys = benchTreasuryKeys();
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm && farm->Resultat) prepareBenchTreasury(*farm, keys);
    TreasuryTable table;
    for (auto _ : state) buildTreasuries(table);
    perFarm(state);
}
BENCHMARK(BM_TreasuryDemo_Table)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Synthetic farms (100 items, loans, assets, subsidies each).
void BM_TreasurySynthetic_Calculation(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) computeAll();
    perFarm(state);
}
BENCHMARK(BM_TreasurySynthetic_Calculation)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TreasurySynthetic_Table(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    computeAll();
    const BenchKeys keys = benchTreasuryKeys();
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm && farm->Resultat) prepareBenchTreasury(*farm, keys);
    TreasuryTable table;
    for (auto _ : state) buildTreasuries(table);
    perFarm(state);
}
BENCHMARK(BM_TreasurySynthetic_Table)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
