#pragma once

#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process that may not make any file larger than `limit`
// bytes, as a full disk or a quota would stop it (the limit binds root too).
// With killOnExcess the write that passes the limit kills the child (SIGXFSZ),
// as a save cut short would be; otherwise that write fails with EFBIG. Gives the
// child's wait status; body's result is the exit code.
inline int runWithFileSizeLimit(rlim_t limit, bool killOnExcess, const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        struct rlimit none = {0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        struct rlimit small = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        if (!killOnExcess) ::signal(SIGXFSZ, SIG_IGN);
        // _exit: the child must not run the parent's exit handlers nor flush its buffers.
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return status;
}
