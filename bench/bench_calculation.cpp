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

// The program's state after opening the demonstration data file: the French texts
// of the translation table, the file read whole, and the compiler binding elements
// to the farm being computed. The file is read from a copy in a folder of its own,
// where its backup copy and the compiler's diagnostic file go too.
bool openDemoFile(std::string& error) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "tarvel-bench-demo";
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy_file(TARVEL_DEMO_FILE, folder / "Demo.tvl", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " TARVEL_DEMO_FILE ": " + ec.message();
        return false;
    }
    Donnees().reset();
    CL_Trad trad(TARVEL_TABLES_DIR, folder / "TarvelTxtErreur.txt");
    if (!trad.LireFichier("Texte", 'F')) {
        error = "no translation table in " TARVEL_TABLES_DIR;
        return false;
    }
    ES->Textes.TexteChaine(trad);
    ES->creerPostes();
    Compil->DiagnosticPath = (folder / "compil.txt").string();
    ES->dataFilePath = (folder / "Demo.tvl").string();
    if (ES->lireFichier(true) != CL_ES::Read || V_Agriculteur.Nbelt == 0) {
        error = "the demonstration file was not read";
        return false;
    }
    return true;
}

// Computing each farm of the demonstration data file in turn, as opening each in the
// farm window does; "per_farm" is the time of one farm.
void BM_CalculDemoFarms(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error)) {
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
