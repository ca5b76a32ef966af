/*
 * Spawns a program from a path and argument vector, then watches it by non-blocking waits until it
 * ends, its time runs out or the poll callback says stop. The spawn settings are built first, and
 * a failure there or in the spawn itself comes back as NotStarted with an error number. Stopping a
 * program relies on the process group set up at the spawn, since signals go to the negated pid.
 * The procedure starter wraps the same run and translates its result for the exchange side.
 */
#include "process_runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace tarvel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Spawn settings freed whatever happens.
struct SpawnSettings {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // True only when both objects were initialised, so the destructor never destroys one that was
    // not.
    bool ready = false;

    SpawnSettings() {
        if (posix_spawn_file_actions_init(&actions) != 0) return;
        if (posix_spawnattr_init(&attributes) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ready = true;
    }
    ~SpawnSettings() {
        if (!ready) return;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    // A copy would destroy the same two objects a second time.
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
};

// Every descriptor from 3 up is closed in the child, whether or not it was
// opened with close-on-exec (the windows' libraries open theirs as they like).
int closeInheritedDescriptors(posix_spawn_file_actions_t& actions) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#else
    std::vector<int> open;
    if (DIR* dir = opendir("/proc/self/fd")) {
        const int own = dirfd(dir);
        while (dirent* entry = readdir(dir)) {
            const int fd = std::atoi(entry->d_name);
            // The entries "." and ".." turn into 0 and drop out here; the listing's own descriptor
            // is left out because closedir ends it before the spawn.
            if (fd >= 3 && fd != own) open.push_back(fd);
        }
        closedir(dir);
    }
    for (int fd : open)
        if (const int error = posix_spawn_file_actions_addclose(&actions, fd)) return error;
    return 0;
#endif
}

int prepare(SpawnSettings& s) {
    if (!s.ready) return ENOMEM;
    // File actions run in the order added, so descriptor 0 is replaced before those from 3 up are
    // closed.
    if (const int e = posix_spawn_file_actions_addopen(&s.actions, 0, "/dev/null", O_RDONLY, 0)) return e;
    if (const int e = closeInheritedDescriptors(s.actions)) return e;
    // Its own process group, so that ending it ends what it started; no signal
    // blocked or ignored because this program blocks or ignores it.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so each of these is put back to its default
    // action.
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM, SIGTSTP, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, sig);
    // Group 0 means the child's own pid becomes its group id, which is what lets endProgram signal
    // -pid.
    if (const int e = posix_spawnattr_setpgroup(&s.attributes, 0)) return e;
    if (const int e = posix_spawnattr_setsigmask(&s.attributes, &none)) return e;
    if (const int e = posix_spawnattr_setsigdefault(&s.attributes, &defaults)) return e;
    // The three attributes set above take effect only through their flags.
    return posix_spawnattr_setflags(&s.attributes,
                                    POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// The child's status once it has ended, or false while it runs.
bool ended(pid_t pid, int& status) {
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r == 0) return false;
        if (errno != EINTR) {
            // Nothing left to wait for (reaped elsewhere): count it as gone.
            status = 0;
            // The zero status reads in fromStatus as a normal exit with status 0.
            return true;
        }
    }
}

void waitBlocking(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// SIGTERM to the program's group, SIGKILL after the grace period.
void endProgram(pid_t pid, std::chrono::milliseconds grace, int& status) {
    kill(-pid, SIGTERM);
    const auto deadline = Clock::now() + grace;
    while (Clock::now() < deadline) {
        if (ended(pid, status)) {
            kill(-pid, SIGKILL);  // what it left behind in its group
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    // Reaps the killed child, which would otherwise remain as a zombie.
    waitBlocking(pid, status);
}

ProcessResult fromStatus(int status) {
    ProcessResult result;
    if (WIFSIGNALED(status)) {
        result.kind = ProcessResult::Kind::Signalled;
        result.signal = WTERMSIG(status);
    } else {
        result.kind = ProcessResult::Kind::Exited;
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    }
    return result;
}

}  // namespace

ProcessResult runProgram(const std::string& path, const std::vector<std::string>& arguments, const RunOptions& options) {
    // Starts out as NotStarted, so the early returns need to fill in only the error.
    ProcessResult result;
    if (path.empty()) {
        result.error = ENOENT;
        return result;
    }
    SpawnSettings settings;
    if (const int error = prepare(settings)) {
        result.error = error;
        return result;
    }
    // argv wants writable strings, so they are copied here; the pointers are taken once the vector
    // is complete, as growing it could move the texts.
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(path);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: the path is taken as it is.
    if (const int error = posix_spawn(&pid, path.c_str(), &settings.actions, &settings.attributes, argv.data(), environ)) {
        result.error = error;
        return result;
    }

    const auto start = Clock::now();
    auto nap = std::chrono::milliseconds(1);
    auto lastPoll = start;
    int status = 0;
    // Checked before the poll and the limit, so a program that ended during the last nap reports
    // its own end even if the limit has passed. When both apply, the poll's refusal wins over the
    // time limit.
    while (!ended(pid, status)) {
        const auto now = Clock::now();
        if (options.poll && now - lastPoll >= options.pollInterval) {
            lastPoll = now;
            if (!options.poll()) {
                endProgram(pid, options.endGrace, status);
                result.kind = ProcessResult::Kind::Cancelled;
                return result;
            }
        }
        if (options.timeLimit.count() > 0 && now - start >= options.timeLimit) {
            endProgram(pid, options.endGrace, status);
            result.kind = ProcessResult::Kind::TimedOut;
            return result;
        }
        // Short naps first: most programs end at once.
        std::this_thread::sleep_for(nap);
        // With the default interval the naps run 1, 2, 4 up to 64 ms, then stay at 100, so the
        // first poll comes after about 127 ms. The floor of 1 ms keeps a zero interval from
        // turning this into a busy loop.
        nap = std::min(nap * 2, std::max(options.pollInterval, std::chrono::milliseconds(1)));
    }
    return fromStatus(status);
}

exchange::ProgramStarter procedureStarter(RunOptions options) {
    // The options are captured by value, so the starter may outlive the caller's copy.
    return [options](const std::string& program, const std::string& exchangeFile) {
        const ProcessResult r = runProgram(program, {exchangeFile}, options);
        exchange::ProgramOutcome outcome;
        using K = exchange::ProgramOutcome::Kind;
        // One status field carries the exit status, the error number or the signal, depending on
        // the kind.
        switch (r.kind) {
            case ProcessResult::Kind::Exited: outcome.kind = K::Exited; outcome.status = r.exitStatus; break;
            case ProcessResult::Kind::NotStarted: outcome.kind = K::NotStarted; outcome.status = r.error; break;
            case ProcessResult::Kind::Signalled: outcome.kind = K::Signalled; outcome.status = r.signal; break;
            case ProcessResult::Kind::TimedOut: outcome.kind = K::TimedOut; break;
            case ProcessResult::Kind::Cancelled: outcome.kind = K::Cancelled; break;
        }
        // Rounded up to whole seconds: 1500 ms gives 2, and no limit stays 0.
        outcome.limitSeconds = static_cast<int>((options.timeLimit.count() + 999) / 1000);
        return outcome;
    };
}

}  // namespace tarvel::platform
