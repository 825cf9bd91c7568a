// The stand-in's clock only moves when told. Advancing goes from one due timer to the next so
// a stop request ends even a very long virtual wait.
#include "clock.h"

#include "signals.h"
#include "standin/control.h"

#include <algorithm>
#include <limits>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

void advanceBy(Session &, std::uint64_t amount) {
    const std::uint64_t start = standin::now();
    const std::uint64_t target = start > std::numeric_limits<std::uint64_t>::max() - amount
                                     ? std::numeric_limits<std::uint64_t>::max()
                                     : start + amount;
    while (!stopRequested()) {
        std::optional<std::uint64_t> due = standin::nextTimerDue();
        std::uint64_t stop = due && *due <= target ? std::max(*due, standin::now()) : target;
        std::uint64_t step = stop - standin::now();
        standin::advance(step);
        if (standin::now() >= target)
            return;
    }
}

} // namespace

void startClock(Clock &clock, bool virtualTime) {
    clock.virtualTime = virtualTime;
    clock.synced = steady_clock::now();
}

void catchUp(Clock &clock, Session &session) {
    if (clock.virtualTime)
        return;
    auto elapsed = std::chrono::duration_cast<milliseconds>(steady_clock::now() - clock.synced);
    if (elapsed.count() <= 0)
        return;
    advanceBy(session, std::uint64_t(elapsed.count()));
    clock.synced += elapsed;
}

int millisecondsToNextTimer(const Clock &clock) {
    if (clock.virtualTime)
        return -1;
    std::optional<std::uint64_t> due = standin::nextTimerDue();
    if (!due)
        return -1;
    std::uint64_t wait = *due > standin::now() ? *due - standin::now() : 0;
    return int(std::min<std::uint64_t>(wait, std::numeric_limits<int>::max()));
}

void waitFor(Clock &clock, Session &session, std::uint64_t amount,
             const std::function<void()> &afterTimers) {
    if (clock.virtualTime) {
        advanceBy(session, amount);
        return;
    }
    // Cut to about thirty years, which the wall clock's type can still hold: a wait that long
    // is a wait until Ctrl-C.
    const std::uint64_t longest = 1000000000000ULL;
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<int>::max());
    auto deadline = steady_clock::now() + milliseconds(std::min(amount, longest));
    for (;;) {
        catchUp(clock, session);
        afterTimers();
        auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
        if (stopRequested() || left.count() <= 0)
            return;
        int sleep = int(std::min<std::uint64_t>(std::uint64_t(left.count()), limit));
        int toTimer = millisecondsToNextTimer(clock);
        if (toTimer >= 0)
            sleep = std::min(sleep, std::max(toTimer, 1));
        waitReadable(-1, sleep);
    }
}
