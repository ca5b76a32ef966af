#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "exchange/procedure_run.h"

// Running an external program and waiting for its end, without Qt and without
// a shell: the program is the exact path given (no search in PATH), its
// arguments arrive as given, one each, blanks and all. It reads /dev/null and
// inherits no descriptor but its output and error streams.
namespace tarvel::platform {

struct RunOptions {
    // The longest the program may run; then it is ended. Zero: no limit.
    std::chrono::milliseconds timeLimit = std::chrono::minutes(10);
    // Called about every `pollInterval` while the program runs (a window keeps
    // its progress dialog alive there); returning false stops the program.
    std::function<bool()> poll;
    std::chrono::milliseconds pollInterval{100};
    // How long an ended program has between SIGTERM and SIGKILL.
    std::chrono::milliseconds endGrace{2000};
};

struct ProcessResult {
    enum class Kind { Exited, NotStarted, Signalled, TimedOut, Cancelled };
    Kind kind = Kind::NotStarted;
    int exitStatus = 0;  // Exited
    int signal = 0;      // Signalled
    int error = 0;       // NotStarted: the system's error number
};

// Starts the program at `path` with `arguments` (argv[0] is the path) in its own
// process group, and waits for it. A program that passes the time limit, or
// whose wait is stopped, is ended with its process group: SIGTERM, then SIGKILL.
ProcessResult runProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const RunOptions& options = {});

// The starter a procedure run takes: runProgram(program, {exchange file}).
exchange::ProgramStarter procedureStarter(RunOptions options = {});

}  // namespace tarvel::platform
