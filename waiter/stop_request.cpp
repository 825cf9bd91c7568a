// The stop request is a flag for code that looks and a pipe for code that sleeps: requestStop
// sets the flag, then writes a byte the waits' poll sees. Nothing here blocks, allocates or
// locks, so a signal handler may call it; both ends of the pipe are non-blocking, and a full
// pipe already wakes whoever sleeps. Wakes without a stop set a second flag, so a wait nested
// inside a handler, which drains the pipe as it goes on, leaves the wake for the loop.
#include "waiter/stop_request.h"

#include <fcntl.h>
#include <unistd.h>

namespace waiter {

namespace {

volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t wakeFlag = 0;
int wakePipe[2] = {-1, -1};
void (*volatile stopHook)() = nullptr;

void poke() {
    const int fd = wakePipe[1];
    if (fd < 0)
        return;
    const char byte = 1;
    ssize_t ignored = write(fd, &byte, 1); // a full pipe wakes as well
    (void)ignored;
}

} // namespace

void prepareStopRequests() {
    if (wakePipe[0] >= 0)
        return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakePipe[0] = ends[0];
    wakePipe[1] = ends[1];
}

void requestStop() {
    stopFlag = 1;
    poke();
    if (void (*hook)() = stopHook)
        hook();
}

bool stopRequested() {
    return stopFlag != 0;
}

const volatile std::sig_atomic_t *stopFlagAddress() {
    return &stopFlag;
}

void setStopHook(void (*hook)()) {
    stopHook = hook;
}

void wake() {
    wakeFlag = 1;
    poke();
}

void clearStopRequest() {
    stopFlag = 0;
    detail::drainWakes();
}

namespace detail {

int wakeFd() {
    return wakePipe[0];
}

void drainWakes() {
    if (wakePipe[0] < 0)
        return;
    char bytes[64];
    while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool takeWakeRequest() {
    if (!wakeFlag)
        return false;
    wakeFlag = 0;
    return true;
}

} // namespace detail

} // namespace waiter
