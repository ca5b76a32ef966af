#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <time.h>

#include "datafile/CL_ES.h"
#include "exchange/CL_Xml.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

std::string benchPath(int farms, const char* extension) {
    return (std::filesystem::temp_directory_path() / ("tarvel-bench-xml-" + std::to_string(farms) + extension))
        .string();
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The XML export of the synthetic data set (built in memory, written atomically),
// beside the data file of the same data written in the same run. Counters: the
// export's size, the data file's mean write time (wall and processor) and the
// ratios of the two, by wall time and by processor time.
void BM_XmlExport(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    buildSyntheticData(farms);
    ES->dataFilePath = benchPath(farms, ".tvl");
    ES->ecrireFichier();  // the first save warms what every save uses
    constexpr int kDataFileWrites = 5;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < kDataFileWrites; ++i) benchmark::DoNotOptimize(ES->ecrireFichier());
    const double dataFileCpu = (cpuSeconds() - cpuStart) / kDataFileWrites;
    const double dataFileSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kDataFileWrites;

    CL_Xml xml(benchPath(farms, ".xml"), programDataSet());
    std::string error;
    double exportSeconds = 0, exportCpu = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const double cpuBegan = cpuSeconds();
        benchmark::DoNotOptimize(xml.EcrireFichier(error));
        exportCpu += cpuSeconds() - cpuBegan;
        exportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    exportSeconds /= static_cast<double>(state.iterations());
    exportCpu /= static_cast<double>(state.iterations());
    state.counters["xml_bytes"] = static_cast<double>(std::filesystem::file_size(xml.FileName));
    state.counters["datafile_ms"] = dataFileSeconds * 1000;
    state.counters["datafile_cpu_ms"] = dataFileCpu * 1000;
    state.counters["xml_over_datafile"] = exportSeconds / dataFileSeconds;
    state.counters["xml_over_datafile_cpu"] = exportCpu / dataFileCpu;
}
BENCHMARK(BM_XmlExport)->Arg(1000)->MinTime(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
