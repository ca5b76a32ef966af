#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

std::string benchPath() {
    return (std::filesystem::temp_directory_path() / "tarvel-bench.tvl").string();
}

// Writing the whole data file of 1,000 farms (bytes built and saved atomically).
void BM_WriteDataFile(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    ES->dataFilePath = benchPath();
    for (auto _ : state) benchmark::DoNotOptimize(ES->ecrireFichier());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(benchPath()));
}
BENCHMARK(BM_WriteDataFile)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reading it back whole, with everything that follows a read.
void BM_ReadDataFile(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    ES->dataFilePath = benchPath();
    ES->ecrireFichier();
    for (auto _ : state) {
        ES->dataFilePath = benchPath();
        benchmark::DoNotOptimize(ES->lireFichier(true));
    }
    state.counters["farms"] = V_Agriculteur.Nbelt;
}
BENCHMARK(BM_ReadDataFile)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
