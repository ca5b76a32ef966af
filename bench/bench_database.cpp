#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include "access/access_exchange.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

namespace fs = std::filesystem;

// Processor time of this process (user and system), in milliseconds: steadier than
// wall time on a shared machine, and what the exchange's aims are measured by.
double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A data set written to a database and read back from it, beside the writing and
// the reading of the same data as a data file, in the same run and on the same
// machine load. Each iteration makes the data afresh (`make`), then does the four
// in turn; the iteration time is the export and the import together (wall time).
// Counters: the median processor time of each of the four, in milliseconds, and
// the two ratios the exchange aims at (export within 10 times the data file's
// write, import within 10 times its read), with the database's size.
template <class Make>
void exchangeBoth(benchmark::State& state, const std::string& name, Make make) {
    const fs::path folder = fs::temp_directory_path() / ("tarvel-bench-database-" + name);
    fs::create_directories(folder);
    const std::string dataFile = (folder / (name + ".tvl")).string();
    const std::string database = (folder / (name + ".sqlite")).string();
    tarvel::access::ExchangeOptions options;
    options.logFolder = folder.string();

    std::vector<double> write, read, exported, imported;
    for (auto _ : state) {
        // The same data each time: the import leaves what it read.
        if (std::string error; !make(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        ES->dataFilePath = dataFile;
        double start = cpuMilliseconds();
        ES->ecrireFichier();
        write.push_back(cpuMilliseconds() - start);

        start = cpuMilliseconds();
        ES->lireFichier(true);
        read.push_back(cpuMilliseconds() - start);

        const auto wallStart = std::chrono::steady_clock::now();
        start = cpuMilliseconds();
        const auto out = tarvel::access::exportDatabase(programDataSet(), database, name, options);
        exported.push_back(cpuMilliseconds() - start);
        if (!out.written) {
            state.SkipWithError(("export failed: " + out.message).c_str());
            break;
        }

        start = cpuMilliseconds();
        const auto in = tarvel::access::importDatabase(programDataSet(), database, options);
        imported.push_back(cpuMilliseconds() - start);
        if (!in.imported) {
            state.SkipWithError(("import failed: " + in.message).c_str());
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    }
    state.counters["write_cpu_ms"] = median(write);
    state.counters["read_cpu_ms"] = median(read);
    state.counters["export_cpu_ms"] = median(exported);
    state.counters["import_cpu_ms"] = median(imported);
    state.counters["export_x_write"] = median(exported) / median(write);
    state.counters["import_x_read"] = median(imported) / median(read);
    std::error_code ec;
    state.counters["database_bytes"] = static_cast<double>(fs::file_size(database, ec));
    state.counters["farms"] = V_Agriculteur.Nbelt;
    fs::remove_all(folder, ec);
}

// The synthetic data set of range(0) farms.
void BM_DatabaseExchange(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    exchangeBoth(state, "Synthetic" + std::to_string(farms), [farms](std::string&) {
        buildSyntheticData(farms);
        return true;
    });
}
BENCHMARK(BM_DatabaseExchange)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The demonstration file: most of the exchange's cost there does not grow with the rows.
void BM_DatabaseExchangeDemo(benchmark::State& state) {
    exchangeBoth(state, "Demo", [](std::string& error) { return openDemoFile(error, "tarvel-bench-database-demo"); });
}
BENCHMARK(BM_DatabaseExchangeDemo)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
