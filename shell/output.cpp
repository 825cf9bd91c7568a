// Output waits for room through the waiter and writes no more than a pipe takes at once after
// being told there is room, so a reader that stops reading holds the shell only until a stop
// request: from then on all output together waits at most STOP_OUTPUT_WAIT_MS, then what is
// left is dropped. The write itself may still block (a terminal short of room); the stop's
// signal, installed without SA_RESTART, interrupts it.
#include "output.h"

#include "hostkit/quoted.h"
#include "waiter/waiter.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

// Set when output first met a stop request: from then on it waits only until this time.
std::optional<waiter::Deadline> afterStop;

waiter::Deadline outputDeadline() {
    if (!afterStop)
        afterStop = waiter::Deadline::afterMs(STOP_OUTPUT_WAIT_MS);
    return *afterStop;
}

} // namespace

bool writeOutput(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const bool stopped = waiter::stopRequested();
        short revents = 0;
        const waiter::Woke woke =
            waiter::waitOn(fd, POLLOUT, stopped ? outputDeadline() : waiter::Deadline::never(),
                           stopped ? waiter::OnStop::Ignored : waiter::OnStop::Ends, &revents);
        if (woke == waiter::Woke::Stopped)
            continue; // wait again, within the deadline now
        if (woke != waiter::Woke::Ready || (revents & POLLNVAL))
            break;
        ssize_t wrote = write(fd, data, size < PIPE_BUF ? size : PIPE_BUF);
        if (wrote < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (wrote <= 0)
            break; // a closed pipe (the stop request came with it), a full disk
        data += wrote;
        size -= std::size_t(wrote);
    }
    return size == 0;
}

void printShellError(const std::string &line) {
    std::fprintf(stderr, "verdantile-shell: %s\n", hostkit::spelledOut(line).c_str());
}
