#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "sets/monte_carlo_farm.h"
#include "synthetic_data.h"

namespace {

// Process CPU time: the machine may be busy with other work while the runs are timed.
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = duration;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

CL_ItemParAtelier* activityLine(CL_Vecteur<CL_ItemParAtelier>& lines, CL_Item* item, float before, float during) {
    auto* line = new CL_ItemParAtelier;
    line->Item = item;
    line->NoItem = item->No;
    line->Valeurs = {before, during};
    lines.insNouveau(line);
    return line;
}

// The synthetic farms, their crops given products and charges (so each farm sells and
// buys through the default formulas, quantity x price), and a quantity scenario on
// every crop product linked to every farm, as a Monte Carlo run needs.
void buildFarmsWithCrops(int farms) {
    buildSyntheticData(farms);
    auto* scenario = new CL_Tendance;
    scenario->Nom = "Banc";
    V_ScenQProd.insNouveau(scenario);
    int a = 0;
    for (CL_Atelier* crop : V_Culture) {
        if (!crop) continue;
        crop->Nature = 15;
        crop->NbPhase = 2;
        for (int p = 0; p < 2; ++p) {
            CL_Item* product = V_Produit[(3 * a + p) % V_Produit.Nbelt];
            activityLine(crop->V_Produit, product, 0.0f, 40.0f + static_cast<float>(10 * p + a % 7));
            auto* d = new CL_Delta;
            d->Item = product;
            d->NoItem = product->No;
            d->Atelier = crop;
            d->NoAtelier = crop->No;
            d->Nature = 15;
            d->Pcent[1] = 120.0f;
            d->Pcent[2] = 80.0f;
            scenario->Lines->insNouveau(d);
        }
        for (int k = 0; k < 3; ++k)
            activityLine(crop->V_Charge, V_Charge[(5 * a + k) % V_Charge.Nbelt], 1.0f + static_cast<float>(k),
                         2.0f + static_cast<float>(k));
        ++a;
    }
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm) farm->DefSim->ScenQProd = scenario;
}

double perFarmMicroseconds(CpuClock::duration d, int calculations) {
    return std::chrono::duration<double, std::micro>(d).count() / calculations;
}

// Each synthetic farm with products and charges computed in turn, as a set computes
// its members; "per_farm_us" is the CPU time of one calculation. The reference
// ("ref_per_farm_us") is the same calculation building its trace and printing every
// formula back to text, as every calculation did before both were done only for a
// reader (without the message log those calculations also filled); "speedup" is the
// reference's time over the calculation's, to compare with "speedup_aim".
void BM_CalculFarmWithCrops(benchmark::State& state) {
    buildFarmsWithCrops(static_cast<int>(state.range(0)));
    // A first calculation makes each farm's formula lines; the runs time what follows.
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm) tarvel::calc::calculateFarm(tarvel::calc::programContext(*farm));
    CpuClock::duration plain{}, reference{};
    int calculations = 0;
    size_t traceLines = 0;
    for (auto _ : state) {
        CpuClock::time_point start = CpuClock::now();
        for (CL_Agriculteur* farm : V_Agriculteur)
            if (farm) {
                tarvel::calc::calculateFarm(tarvel::calc::programContext(*farm));
                ++calculations;
            }
        plain += CpuClock::now() - start;
        start = CpuClock::now();
        for (CL_Agriculteur* farm : V_Agriculteur)
            if (farm) {
                tarvel::calc::CalculationContext asBefore = tarvel::calc::programContext(*farm, true);
                asBefore.formulaTexts = true;
                tarvel::calc::calculateFarm(asBefore);
            }
        reference += CpuClock::now() - start;
        traceLines = tarvel::calc::calculationTrace().lines().size();
    }
    state.counters["per_farm_us"] = perFarmMicroseconds(plain, calculations);
    state.counters["ref_per_farm_us"] = perFarmMicroseconds(reference, calculations);
    state.counters["speedup"] = plain.count() > 0 ? static_cast<double>(reference.count()) / static_cast<double>(plain.count()) : 0.0;
    state.counters["speedup_aim"] = 2.0;
    state.counters["trace_lines"] = static_cast<double>(traceLines);
    state.counters["log_lines"] = static_cast<double>(tarvel::errorLog().lines().size());
    tarvel::errorLog().clear();
}
BENCHMARK(BM_CalculFarmWithCrops)->Arg(1000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field;
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

struct Usage {
    long startKb = 0;   // resident at the start of the work
    long peakKb = 0;    // highest resident during it
    double logLines = 0;
    double logBytes = 0;
};

// Runs work in a child process and gives its memory: a fresh process each time,
// so that one measure does not inherit the other's peak or its freed memory.
Usage inChild(const std::function<void()>& work) {
    int fds[2];
    Usage u;
    if (pipe(fds) != 0) return u;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        tarvel::errorLog().clear();
        // Writing 5 resets the peak resident size to the current one.
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        Usage c;
        c.startKb = statusKb("VmRSS:");
        work();
        c.peakKb = statusKb("VmHWM:");
        for (const std::string& line : tarvel::errorLog().lines()) c.logBytes += static_cast<double>(line.size());
        c.logLines = static_cast<double>(tarvel::errorLog().lines().size());
        const ssize_t written = write(fds[1], &c, sizeof c);
        _exit(written == sizeof c ? 0 : 1);
    }
    close(fds[1]);
    if (pid > 0) {
        if (read(fds[0], &u, sizeof u) != sizeof u) u = Usage{};
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return u;
}

// Monte Carlo runs of `runs` x `draws` draws on each farm, the sales kept per draw.
void drawEveryFarm(int runs, int draws) {
    CL_Elt* sales = nullptr;
    for (CL_Elt* e : V_Elt)
        if (e && e->Nature == 50 && e->NoItemElt == 1) {
            sales = e;
            break;
        }
    if (!sales) return;
    CL_Elt element(*sales);
    BenchDraws bench(element, draws);
    const tarvel::variation::MonteCarloRequest& request = bench.request;
    tarvel::programRandom().seed(1);
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm) continue;
        const tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
        for (int run = 0; run < runs; ++run) tarvel::sets::runMonteCarlo(context, element, request);
    }
}

// The memory of 100 synthetic farms x 1,000 Monte Carlo draws beside 100 farms x 10
// draws, each in a fresh process: "ratio" is the first's peak resident size over the
// second's, to compare with "ratio_aim"; the message log's size after the long run is
// shown too.
void BM_MonteCarloMemory(benchmark::State& state) {
    buildFarmsWithCrops(100);
    tarvel::calc::CalculAgri(*V_Agriculteur[0]);  // the element dictionary, to find the sales
    Usage few, many;
    for (auto _ : state) {
        few = inChild([] { drawEveryFarm(1, 10); });
        many = inChild([] { drawEveryFarm(10, 100); });
    }
    state.counters["peak_10_MB"] = static_cast<double>(few.peakKb) / 1024.0;
    state.counters["peak_1000_MB"] = static_cast<double>(many.peakKb) / 1024.0;
    state.counters["growth_10_MB"] = static_cast<double>(few.peakKb - few.startKb) / 1024.0;
    state.counters["growth_1000_MB"] = static_cast<double>(many.peakKb - many.startKb) / 1024.0;
    state.counters["ratio"] = few.peakKb > 0 ? static_cast<double>(many.peakKb) / static_cast<double>(few.peakKb) : 0.0;
    state.counters["ratio_aim"] = 1.5;
    state.counters["log_lines_1000"] = many.logLines;
    state.counters["log_MB_1000"] = many.logBytes / 1048576.0;
}
BENCHMARK(BM_MonteCarloMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The memory of computing every one of `state.range(0)` synthetic farms alone against
// computing them as one run, each in a fresh process from the same data: "ratio" is the
// run's peak resident size over that of the farms alone, to compare with "ratio_aim".
void BM_RunMemoryBesideFarmsAlone(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    Usage alone, run;
    for (auto _ : state) {
        alone = inChild([] {
            for (CL_Agriculteur* farm : V_Agriculteur)
                if (farm) tarvel::calc::CalculAgri(*farm);
        });
        run = inChild([] {
            tarvel::calc::CalculationRun shared;
            for (CL_Agriculteur* farm : V_Agriculteur) {
                if (!farm) continue;
                AgriEnCours = farm;
                tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
                context.run = &shared;
                tarvel::calc::calculateFarm(context);
            }
        });
    }
    state.counters["peak_alone_MB"] = static_cast<double>(alone.peakKb) / 1024.0;
    state.counters["peak_run_MB"] = static_cast<double>(run.peakKb) / 1024.0;
    state.counters["growth_alone_MB"] = static_cast<double>(alone.peakKb - alone.startKb) / 1024.0;
    state.counters["growth_run_MB"] = static_cast<double>(run.peakKb - run.startKb) / 1024.0;
    state.counters["ratio"] = alone.peakKb > 0 ? static_cast<double>(run.peakKb) / static_cast<double>(alone.peakKb) : 0.0;
    state.counters["ratio_aim"] = 1.0;
}
BENCHMARK(BM_RunMemoryBesideFarmsAlone)->Arg(100000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
