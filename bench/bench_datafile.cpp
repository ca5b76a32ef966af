#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/dialogs.h"
#include "model/CL_ES.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

extern char** environ;

namespace {

std::string benchPath(int farms) {
    return (std::filesystem::temp_directory_path() / ("tarvel-bench-" + std::to_string(farms) + ".tvl")).string();
}

// Writing the whole data file (bytes built and saved atomically).
void BM_WriteDataFile(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    buildSyntheticData(farms);
    ES->dataFilePath = benchPath(farms);
    for (auto _ : state) benchmark::DoNotOptimize(ES->ecrireFichier());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(benchPath(farms)));
}
BENCHMARK(BM_WriteDataFile)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reading it back whole, with everything that follows a read.
void BM_ReadDataFile(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    buildSyntheticData(farms);
    ES->dataFilePath = benchPath(farms);
    ES->ecrireFichier();
    for (auto _ : state) {
        ES->dataFilePath = benchPath(farms);
        benchmark::DoNotOptimize(ES->lireFichier(true));
    }
    state.counters["farms"] = V_Agriculteur.Nbelt;
}
BENCHMARK(BM_ReadDataFile)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Runs a program to its end; the wall time in seconds, or -1 when it failed. What
// it prints on its standard output goes to `out` when given, else nowhere.
double runProgram(const char* program, const std::string& file, std::string* out) {
    int pipeFds[2] = {-1, -1};
    if (out && ::pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::string path = file;
    char* argv[] = {const_cast<char*>(program), path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (out) ::close(pipeFds[1]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    if (out) {
        char buffer[256];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out->append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
    }
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(took).count();
}

// The first read of a data file in a fresh process, against `sha256sum` of the same
// bytes, each a whole process from start to end (the best of the runs of each, as
// the machine may be busy). The iteration time is the reading process's; the
// counters give both and their ratio, also for the read alone timed inside. The
// environment variable TARVEL_BENCH_READ_ONCE names another reading program (an
// earlier build, to compare).
void BM_FirstReadInFreshProcess(benchmark::State& state) {
    const char* reader = std::getenv("TARVEL_BENCH_READ_ONCE");
    if (!reader || !*reader) reader = TARVEL_READ_ONCE;
    const int farms = static_cast<int>(state.range(0));
    buildSyntheticData(farms);
    const std::string path = benchPath(farms);
    ES->dataFilePath = path;
    ES->ecrireFichier();
    Donnees().reset();
    double bestRead = 1e9, bestInside = 1e9, bestSum = 1e9;
    for (auto _ : state) {
        std::string printed;
        const double read = runProgram(reader, path, &printed);
        const double sum = runProgram("sha256sum", path, nullptr);
        if (read < 0 || sum < 0) {
            state.SkipWithError("the reading program or sha256sum failed");
            break;
        }
        state.SetIterationTime(read);
        bestRead = std::min(bestRead, read);
        bestSum = std::min(bestSum, sum);
        bestInside = std::min(bestInside, std::strtod(printed.c_str(), nullptr) / 1e9);
    }
    state.counters["read_ms"] = bestRead * 1e3;
    state.counters["read_inside_ms"] = bestInside * 1e3;
    state.counters["sha256sum_ms"] = bestSum * 1e3;
    state.counters["x_sha256sum"] = bestRead / bestSum;
    state.counters["x_sha256sum_inside"] = bestInside / bestSum;
}
BENCHMARK(BM_FirstReadInFreshProcess)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
