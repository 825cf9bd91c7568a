// The handler runs at any moment, so long work notices a request at once, and the waiter's
// pipe ends whatever sleep is under way. No SA_RESTART: a write that blocks even so (a
// terminal short of room) is cut by a stop request too.
#include "signals.h"

#include "waiter/stop_request.h"

#include <csignal>

namespace {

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
    waiter::requestStop();
}

bool ignoredAtStart(int number) {
    struct sigaction current = {};
    return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void installStopSignals() {
    waiter::prepareStopRequests();
    sigset_t stopSignals;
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
