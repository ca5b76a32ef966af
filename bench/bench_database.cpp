#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "access/access_exchange.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

namespace fs = std::filesystem;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The synthetic data set written to a database and read back from it, beside
// the writing and the reading of the same data as a data file, in the same run
// and on the same machine load. Each iteration does the four in turn; the
// iteration time is the export and the import together. Counters: the best time
// of each of the four, in milliseconds, and the two ratios the exchange aims at
// (export within 10 times the data file's write, import within 10 times its read),
// with the database's size.
void BM_DatabaseExchange(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("tarvel-bench-database-" + std::to_string(farms));
    fs::create_directories(folder);
    const std::string dataFile = (folder / "Synthetic.tvl").string();
    const std::string database = (folder / "Synthetic.sqlite").string();
    tarvel::access::ExchangeOptions options;
    options.logFolder = folder.string();

    double write = 1e30, read = 1e30, exported = 1e30, imported = 1e30;
    for (auto _ : state) {
        // The same data each time: the import leaves what it read.
        buildSyntheticData(farms);
        ES->dataFilePath = dataFile;
        auto start = std::chrono::steady_clock::now();
        ES->ecrireFichier();
        write = std::min(write, millisecondsSince(start));

        start = std::chrono::steady_clock::now();
        ES->lireFichier(true);
        read = std::min(read, millisecondsSince(start));

        start = std::chrono::steady_clock::now();
        const auto out = tarvel::access::exportDatabase(Donnees(), database, "Synthetic", options);
        const double exportMs = millisecondsSince(start);
        if (!out.written) {
            state.SkipWithError(("export failed: " + out.message).c_str());
            break;
        }
        exported = std::min(exported, exportMs);

        start = std::chrono::steady_clock::now();
        const auto in = tarvel::access::importDatabase(Donnees(), database, options);
        const double importMs = millisecondsSince(start);
        if (!in.imported) {
            state.SkipWithError(("import failed: " + in.message).c_str());
            break;
        }
        imported = std::min(imported, importMs);
        state.SetIterationTime((exportMs + importMs) / 1e3);
    }
    state.counters["write_ms"] = write;
    state.counters["read_ms"] = read;
    state.counters["export_ms"] = exported;
    state.counters["import_ms"] = imported;
    state.counters["export_x_write"] = exported / write;
    state.counters["import_x_read"] = imported / read;
    std::error_code ec;
    state.counters["database_bytes"] = static_cast<double>(fs::file_size(database, ec));
    state.counters["farms"] = V_Agriculteur.Nbelt;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_DatabaseExchange)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
