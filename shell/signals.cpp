// The handler runs at any moment, so long work notices a request at once. Around the sleep the
// stop signals are blocked and ppoll lets them in atomically: a request arriving between the
// check of the flag and the sleep wakes the sleep instead of being slept through. No
// SA_RESTART: a write blocked on a full pipe or a paused terminal must end too, so the stop
// can go ahead (what it was writing is lost, and the run was ending anyway).
#include "signals.h"

#include <cerrno>
#include <ctime>
#include <poll.h>

namespace {

volatile std::sig_atomic_t stopFlag = 0;
sigset_t stopSignals;

struct StopSignal {
    int number;
    bool always; // honoured even when it was ignored at start
};

// clang-format off
const StopSignal stopSignalTable[] = {
    // signal    always
    {SIGINT,     false},
    {SIGTERM,    true},
    {SIGHUP,     false},
    {SIGPIPE,    true},
};
// clang-format on

// A closed output pipe ends the run like any stop: writes after it fail with EPIPE, unread.
void onStopSignal(int) {
    stopFlag = 1;
}

bool ignoredAtStart(int number) {
    struct sigaction current = {};
    return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void installStopSignals() {
    sigemptyset(&stopSignals);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const StopSignal &entry : stopSignalTable) {
        if (!entry.always && ignoredAtStart(entry.number))
            continue;
        sigaddset(&stopSignals, entry.number);
        sigaction(entry.number, &action, nullptr);
    }
    // A parent may hand them over blocked; they must reach the handler.
    sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
}

bool stopRequested() {
    return stopFlag != 0;
}

const volatile std::sig_atomic_t *stopFlagAddress() {
    return &stopFlag;
}

WaitResult waitReadable(int fd, int timeoutMs) {
    bool otherReady = false;
    return waitReadableEither(fd, -1, timeoutMs, otherReady);
}

WaitResult waitReadableEither(int fd, int otherFd, int timeoutMs, bool &otherReady) {
    otherReady = false;
    sigset_t awake;
    sigprocmask(SIG_BLOCK, &stopSignals, &awake);
    WaitResult result = WaitResult::Interrupted;
    if (!stopRequested()) {
        pollfd watched[2] = {{fd, POLLIN, 0}, {otherFd, POLLIN, 0}};
        timespec timeout = {timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
        // Asleep, a resize may come in too: the view follows the terminal's size.
        sigset_t asleep = awake;
        sigdelset(&asleep, SIGWINCH);
        // A negative descriptor is skipped by ppoll.
        int ready = ppoll(watched, 2, timeoutMs < 0 ? nullptr : &timeout, &asleep);
        if (ready > 0) {
            result = WaitResult::Readable;
            otherReady = otherFd >= 0 && watched[1].revents != 0;
        } else if (ready == 0 || errno != EINTR || !stopRequested())
            result = WaitResult::TimedOut;
    }
    sigprocmask(SIG_SETMASK, &awake, nullptr);
    return result;
}
