#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// From the start of a program to its "shown" line, and the processor time (user
// and system) and page faults of its whole run; negative when it failed.
struct Shown {
    double wall = -1;
    double cpu = -1;
    long faults = -1;
};

Shown runUntilShown(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    double wall = -1;
    char buffer[64];
    ssize_t n;
    while (spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        printed.append(buffer, static_cast<size_t>(n));
        if (wall < 0 && printed.find("shown\n") != std::string::npos)
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    if (spawned == 0) ::wait4(pid, &status, 0, &usage);
    if (spawned != 0 || wall < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt};
}

// The program started on a copy of the demonstration file, to its main window
// painted with the file open, against the least a Qt program does to show a
// window; each a whole process, the best of the runs of each, as the machine may
// be busy. Needs a display: under xvfb-run, or with QT_QPA_PLATFORM=offscreen.
// The iteration time is the program's. Counters: both times to the shown window
// and their ratio, the processor times of the whole runs and their ratio, and the
// page faults of each. TARVEL_BENCH_START_WINDOW names another start-up program
// (an earlier build, to compare).
void BM_StartUpToShownWindow(benchmark::State& state) {
    const char* program = std::getenv("TARVEL_BENCH_START_WINDOW");
    if (!program || !*program) program = TARVEL_START_WINDOW;
    const fs::path folder = fs::temp_directory_path() / "tarvel-bench-startup";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path demo = folder / "Demo.tvl";
    fs::copy_file(TARVEL_DEMO_FILE, demo);
    Shown best{1e9, 1e9, 0}, bestMinimal{1e9, 1e9, 0};
    for (auto _ : state) {
        const Shown start = runUntilShown({program, folder.string(), demo.string()});
        const Shown minimal = runUntilShown({TARVEL_MINIMAL_WINDOW});
        if (start.wall < 0 || minimal.wall < 0) {
            state.SkipWithError("a start-up program failed (is there a display?)");
            break;
        }
        state.SetIterationTime(start.wall);
        best = {std::min(best.wall, start.wall), std::min(best.cpu, start.cpu), start.faults};
        bestMinimal = {std::min(bestMinimal.wall, minimal.wall), std::min(bestMinimal.cpu, minimal.cpu),
                       minimal.faults};
    }
    state.counters["shown_ms"] = best.wall * 1e3;
    state.counters["minimal_ms"] = bestMinimal.wall * 1e3;
    state.counters["x_minimal"] = best.wall / bestMinimal.wall;
    state.counters["cpu_ms"] = best.cpu * 1e3;
    state.counters["minimal_cpu_ms"] = bestMinimal.cpu * 1e3;
    state.counters["x_minimal_cpu"] = best.cpu / bestMinimal.cpu;
    state.counters["faults"] = static_cast<double>(best.faults);
    state.counters["minimal_faults"] = static_cast<double>(bestMinimal.faults);
    fs::remove_all(folder);
}
BENCHMARK(BM_StartUpToShownWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
