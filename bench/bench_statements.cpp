#include <benchmark/benchmark.h>

#include <string>

#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "output/statement.h"
#include "statement_layout.h"
#include "synthetic_data.h"

namespace statement_bench {

void computeAll() {
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm) continue;
        farm->ModeResultat(programDataSet());
        tarvel::calc::CalculAgri(*farm);
    }
}

// Every printed statement of every computed farm, built and laid out as the pages a
// preview shows.
void printAll(tarvel::ErrorLog& log) {
    const tarvel::output::StatementTexts texts;
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm || !farm->Resultat) continue;
        for (int number : tarvel::output::statementNumbers()) {
            auto s = tarvel::output::buildStatement(number, {programDataSet(), *farm, farm->Nom, texts, log},
                                                    tarvel::dialogs());
            if (!s) continue;
            auto doc = tarvel::platform::statementDocument(*s, {0, false, "15/12/2026 10:00", ""});
            benchmark::DoNotOptimize(doc.pages.data());
        }
    }
}

void perFarm(benchmark::State& state) {
    state.counters["farms"] = V_Agriculteur.Nbelt;
    state.counters["per_farm"] = benchmark::Counter(static_cast<double>(V_Agriculteur.Nbelt),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The demonstration farms: their calculation, and their statements after it, side by side.
void BM_StatementsDemo_Calculation(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-statements")) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) computeAll();
    perFarm(state);
}
BENCHMARK(BM_StatementsDemo_Calculation)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_StatementsDemo_Print(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-statements")) {
        state.SkipWithError(error.c_str());
        return;
    }
    computeAll();
    tarvel::ErrorLog log;
    for (auto _ : state) {
        printAll(log);
        log.clear();
    }
    perFarm(state);
}
BENCHMARK(BM_StatementsDemo_Print)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Synthetic farms (100 items, loans, assets, subsidies each).
void BM_StatementsSynthetic_Calculation(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) computeAll();
    perFarm(state);
}
BENCHMARK(BM_StatementsSynthetic_Calculation)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StatementsSynthetic_Print(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    computeAll();
    tarvel::ErrorLog log;
    for (auto _ : state) {
        printAll(log);
        log.clear();
    }
    perFarm(state);
}
BENCHMARK(BM_StatementsSynthetic_Print)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace statement_bench
