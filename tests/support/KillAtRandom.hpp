// Crash-test helper: runs work in a forked child and kills it with SIGKILL at
// a random moment after it reports that it has started, as a phone's
// operating system kills an app in the middle of whatever it was doing.
#pragma once

#include <csignal>
#include <functional>
#include <random>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Brackwell::Testing {

struct KillOutcome {
    bool Started = false;          // the child wrote its ready byte before the kill
    bool KilledBySignal = false;   // it was still running when killed
};

// work(readyFd) runs in the child; it writes one byte to readyFd once the state
// the parent should build on is in place, then loops until killed. An exception
// ends the child with status 3.
inline KillOutcome RunAndKillAtRandom(const std::function<void(int readyFd)>& work, std::mt19937& random,
                                      int maxPauseMicros) {
    KillOutcome outcome;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        try {
            work(pipeFds[1]);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    outcome.Started = ::read(pipeFds[0], &ready, 1) == 1;
    ::close(pipeFds[0]);
    std::uniform_int_distribution<int> pause(0, maxPauseMicros);
    ::usleep(static_cast<useconds_t>(pause(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) == child) {
        outcome.KilledBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    return outcome;
}

} // namespace Brackwell::Testing
