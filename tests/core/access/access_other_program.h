#pragma once

#include <cerrno>
#include <functional>
#include <utility>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvel::access::testing {

// Another program at work on a database: a child process, whose locks conflict
// with this one's as another program's do (POSIX locks never conflict inside one
// process). Its body tells when it is ready, then works until it is asked to stop
// (its pipe from here is closed) or is killed in the middle, as a crash leaves it.
class OtherProgram {
public:
    // What the body sees of the test.
    struct Child {
        int readyFd = -1, stopFd = -1;
        void ready() const {
            const char c = 1;
            [[maybe_unused]] const auto n = ::write(readyFd, &c, 1);
        }
        // Whether the test asked it to stop: its end of the pipe was closed.
        bool stopAsked() const {
            pollfd p{stopFd, POLLIN, 0};
            return ::poll(&p, 1, 0) > 0;
        }
        void waitForStop() const {
            pollfd p{stopFd, POLLIN, 0};
            while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
        }
    };

    // body's result is the child's exit code.
    explicit OtherProgram(const std::function<int(const Child&)>& body) {
        int ready[2], stop[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(stop) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            const Child child{ready[1], stop[0]};
            // _exit: the child must not run the test program's exit handlers.
            ::_exit(body(child));
        }
        ::close(ready[1]);
        ::close(stop[0]);
        readyFd_ = ready[0];
        stopFd_ = stop[1];
        if (pid_ < 0) finish();
    }
    ~OtherProgram() { stop(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Waits until the child said it is ready; false when it ended before.
    bool waitReady() {
        char c = 0;
        ssize_t n;
        while ((n = ::read(readyFd_, &c, 1)) < 0 && errno == EINTR) {
        }
        return n == 1;
    }
    // Asks the child to stop and waits for it: its wait status (-1 when none ran).
    int stop() {
        if (stopFd_ >= 0) ::close(stopFd_);
        stopFd_ = -1;
        return finish();
    }
    // Kills the child where it stands.
    int kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        return stop();
    }

private:
    int finish() {
        if (readyFd_ >= 0) ::close(readyFd_);
        readyFd_ = -1;
        int status = -1;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    pid_t pid_ = -1;
    int readyFd_ = -1, stopFd_ = -1;
};

}  // namespace tarvel::access::testing
