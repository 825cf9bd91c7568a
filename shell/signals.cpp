// The handler runs at any moment, so long work notices a request at once. Around the sleep the
// stop signals are blocked and ppoll lets them in atomically: a request arriving between the
// check of the flag and the sleep wakes the sleep instead of being slept through. Output waits
// the same way for room, and writes no more than a pipe takes at once after being told there
// is room, so a reader that stops reading holds the shell only until a stop request: from then
// on all output together waits at most STOP_OUTPUT_WAIT_MS, then what is left is dropped. No
// SA_RESTART either, for a write that blocks all the same (a terminal short of room).
#include "signals.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <poll.h>
#include <unistd.h>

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

long long monotonicMs() {
    timespec time = {};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return time.tv_sec * 1000LL + time.tv_nsec / 1000000;
}

// Set when output first met a stop request: from then on it waits only until this time.
long long outputDeadlineMs = -1;

// How long output may wait for room: no limit while the run goes on.
int outputWaitMs() {
    if (!stopRequested())
        return -1;
    const long long now = monotonicMs();
    if (outputDeadlineMs < 0)
        outputDeadlineMs = now + STOP_OUTPUT_WAIT_MS;
    return now < outputDeadlineMs ? int(outputDeadlineMs - now) : 0;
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
    const int fds[2] = {fd, otherFd};
    bool ready[2] = {};
    const WaitResult result = waitReadableAmong(fds, 2, timeoutMs, ready);
    otherReady = ready[1];
    return result;
}

WaitResult waitReadableAmong(const int *fds, int count, int timeoutMs, bool *ready) {
    count = count < 4 ? count : 4;
    for (int i = 0; i < count; ++i)
        ready[i] = false;
    sigset_t awake;
    sigprocmask(SIG_BLOCK, &stopSignals, &awake);
    WaitResult result = WaitResult::Interrupted;
    if (!stopRequested()) {
        pollfd watched[4] = {};
        for (int i = 0; i < count; ++i)
            watched[i] = {fds[i], POLLIN, 0};
        timespec timeout = {timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
        // Asleep, a resize may come in too: the view follows the terminal's size.
        sigset_t asleep = awake;
        sigdelset(&asleep, SIGWINCH);
        // A negative descriptor is skipped by ppoll.
        const int woke = ppoll(watched, nfds_t(count), timeoutMs < 0 ? nullptr : &timeout, &asleep);
        if (woke > 0) {
            result = WaitResult::Readable;
            for (int i = 0; i < count; ++i)
                ready[i] = fds[i] >= 0 && watched[i].revents != 0;
        } else if (woke == 0 || errno != EINTR || !stopRequested())
            result = WaitResult::TimedOut;
    }
    sigprocmask(SIG_SETMASK, &awake, nullptr);
    return result;
}

bool writeOutput(int fd, const char *data, std::size_t size) {
    sigset_t awake;
    sigprocmask(SIG_BLOCK, &stopSignals, &awake);
    while (size > 0) {
        const int waitMs = outputWaitMs();
        pollfd watched = {fd, POLLOUT, 0};
        timespec timeout = {waitMs / 1000, long(waitMs % 1000) * 1000000L};
        int ready = ppoll(&watched, 1, waitMs < 0 ? nullptr : &timeout, &awake);
        if (ready < 0 && errno == EINTR)
            continue; // a stop request: wait again, within the deadline now
        if (ready <= 0 || (watched.revents & POLLNVAL))
            break;
        // Signals let in, so a write that blocks even so (a terminal short of room) is cut by
        // a stop request.
        sigprocmask(SIG_SETMASK, &awake, nullptr);
        ssize_t wrote = write(fd, data, size < PIPE_BUF ? size : PIPE_BUF);
        const int error = errno;
        sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
        if (wrote < 0 && (error == EINTR || error == EAGAIN))
            continue;
        if (wrote <= 0)
            break; // a closed pipe (the stop request came with it), a full disk
        data += wrote;
        size -= std::size_t(wrote);
    }
    sigprocmask(SIG_SETMASK, &awake, nullptr);
    return size == 0;
}
