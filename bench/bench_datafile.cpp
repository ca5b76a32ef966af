#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

extern char** environ;

namespace {

std::string benchPath(int farms) {
    return (std::filesystem::temp_directory_path() / ("tarvel-bench-" + std::to_string(farms) + ".tvl")).string();
}

// Writing the whole data file (bytes built and saved atomically). Counters: the
// file's size and the page faults of a save.
void BM_WriteDataFile(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    buildSyntheticData(farms);
    ES->dataFilePath = benchPath(farms);
    // Page faults of the saves, which the load of a shared machine leaves alone.
    struct rusage before {}, after {};
    ::getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) benchmark::DoNotOptimize(ES->ecrireFichier());
    ::getrusage(RUSAGE_SELF, &after);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(benchPath(farms)));
    state.counters["faults_per_save"] =
        static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
}
// Long enough for a few runs of the large file, whose first may be unlike the others.
BENCHMARK(BM_WriteDataFile)->Arg(1000)->Arg(10000)->MinTime(3)->UseRealTime()->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ReadDataFile)->Arg(1000)->Arg(10000)->MinTime(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The wall time and the processor time (user and system) of a program run to its
// end, in seconds, and its page faults (those of memory made ready at once
// included); negative when it failed.
struct Run {
    double wall = -1;
    double cpu = -1;
    long faults = -1;
};

// Runs a program on a file; what it prints goes to `out` when given, else nowhere.
Run runProgram(const char* program, const std::string& file, std::string* out) {
    int pipeFds[2] = {-1, -1};
    if (out && ::pipe(pipeFds) != 0) return {};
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
    struct rusage usage {};
    if (spawned == 0) ::wait4(pid, &status, 0, &usage);
    const auto took = std::chrono::steady_clock::now() - start;
    if (out) {
        char buffer[256];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out->append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
    }
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {std::chrono::duration<double>(took).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime),
            usage.ru_minflt};
}

// The first read of a data file in a fresh process, against `sha256sum` of the same
// bytes, each a whole process from start to end; the best of the runs of each, as
// the machine may be busy. The iteration time is the reading process's wall time.
// Counters: both wall times and their ratio, the same for the processor times (the
// steadier on a shared machine), the read alone as the reading program times it,
// and the reading program's page faults.
// The environment variable TARVEL_BENCH_READ_ONCE names another reading program (an
// earlier build, to compare).
void BM_FirstReadInFreshProcess(benchmark::State& state) {
    const char* reader = std::getenv("TARVEL_BENCH_READ_ONCE");
    if (!reader || !*reader) reader = TARVEL_READ_ONCE;
    const int farms = static_cast<int>(state.range(0));
    buildSyntheticData(farms);
    const std::string path = benchPath(farms);
    ES->dataFilePath = path;
    ES->ecrireFichier();
    programDataSet().reset();
    Run bestRead{1e9, 1e9, 0}, bestSum{1e9, 1e9, 0};
    double bestInside = 1e9;
    for (auto _ : state) {
        std::string printed;
        const Run read = runProgram(reader, path, &printed);
        const Run sum = runProgram("sha256sum", path, nullptr);
        if (read.wall < 0 || sum.wall < 0) {
            state.SkipWithError("the reading program or sha256sum failed");
            break;
        }
        state.SetIterationTime(read.wall);
        bestRead = {std::min(bestRead.wall, read.wall), std::min(bestRead.cpu, read.cpu), read.faults};
        bestSum = {std::min(bestSum.wall, sum.wall), std::min(bestSum.cpu, sum.cpu), sum.faults};
        bestInside = std::min(bestInside, std::strtod(printed.c_str(), nullptr) / 1e9);
    }
    state.counters["read_ms"] = bestRead.wall * 1e3;
    state.counters["sha256sum_ms"] = bestSum.wall * 1e3;
    state.counters["x_sha256sum"] = bestRead.wall / bestSum.wall;
    state.counters["read_cpu_ms"] = bestRead.cpu * 1e3;
    state.counters["sha256sum_cpu_ms"] = bestSum.cpu * 1e3;
    state.counters["x_sha256sum_cpu"] = bestRead.cpu / bestSum.cpu;
    state.counters["read_inside_ms"] = bestInside * 1e3;
    state.counters["read_faults"] = static_cast<double>(bestRead.faults);
}
BENCHMARK(BM_FirstReadInFreshProcess)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
