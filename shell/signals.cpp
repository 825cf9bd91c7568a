#include "signals.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>

namespace {

volatile std::sig_atomic_t stopFlag = 0;
sigset_t sleepMask; // the mask while asleep: the stop signals let through

void onStopSignal(int) {
    stopFlag = 1;
}

} // namespace

void installStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, &sleepMask);
    sigdelset(&sleepMask, SIGINT);
    sigdelset(&sleepMask, SIGTERM);

    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: the sleep must end
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopRequested() {
    if (stopFlag)
        return true;
    // Outside the sleep the signals stay blocked: take one that is waiting.
    sigset_t pending;
    if (sigpending(&pending) == 0 &&
        (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1))
        stopFlag = 1;
    return stopFlag != 0;
}

WaitResult waitReadable(int fd, int timeoutMs) {
    if (stopRequested())
        return WaitResult::Interrupted;
    pollfd watched = {fd, POLLIN, 0};
    timespec timeout = {timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
    int ready = ppoll(&watched, fd < 0 ? 0 : 1, timeoutMs < 0 ? nullptr : &timeout, &sleepMask);
    if (ready < 0)
        return errno == EINTR && stopRequested() ? WaitResult::Interrupted : WaitResult::TimedOut;
    if (ready == 0)
        return WaitResult::TimedOut;
    return WaitResult::Readable;
}
