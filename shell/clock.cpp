// The stand-in's clock only moves when told. Advancing goes from one due timer to the next so
// the ticks can be counted as they come (the stand-in's delivery log keeps a bounded number of
// entries) and a stop request ends even a very long virtual wait.
//
// In real time a catch-up is a message loop waking late: each timer that came due delivers one
// message however many periods passed, as a window system keeps at most one pending per timer,
// and goes on from its next due time. Ticks that take longer than their period are coalesced
// instead of piling up, so input is read between any two ticks.
#include "clock.h"

#include "standin/clock.h"

#include <algorithm>
#include <limits>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

void advanceBy(std::uint64_t amount) {
    const std::uint64_t start = standin::now();
    const std::uint64_t target = start > std::numeric_limits<std::uint64_t>::max() - amount
                                     ? std::numeric_limits<std::uint64_t>::max()
                                     : start + amount;
    while (!waiter::stopRequested()) {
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
    clock.synced += elapsed;
    const std::uint64_t start = standin::now();
    const std::uint64_t target = start + std::uint64_t(elapsed.count());
    const std::optional<std::uint64_t> due = standin::nextTimerDue();
    const std::optional<std::uint64_t> period = standin::nextTimerPeriod();
    if (!due || *due > target) {
        standin::advance(target - start);
        session.behind = false;
        return;
    }
    standin::advanceLate(target - start);
    // Whole periods of the earliest timer that passed after its due time were coalesced away.
    const std::uint64_t late = target - std::max(*due, start);
    session.behind = period && *period > 0 && late >= *period;
    if (session.behind)
        session.coalescedMs += late / *period * *period;
}

void syncClock(Clock &clock) {
    if (clock.virtualTime)
        return;
    const steady_clock::time_point wallNow = steady_clock::now();
    auto elapsed = std::chrono::duration_cast<milliseconds>(wallNow - clock.synced);
    if (elapsed.count() <= 0)
        return;
    const std::uint64_t start = standin::now();
    std::uint64_t target = start + std::uint64_t(elapsed.count());
    if (std::optional<std::uint64_t> due = standin::nextTimerDue(); due && *due <= target)
        target = *due > start ? *due - 1 : start;
    standin::advance(target - start);
    clock.synced += milliseconds(target - start);
}

int millisecondsToNextTimer(const Clock &clock) {
    if (clock.virtualTime)
        return -1;
    std::optional<std::uint64_t> due = standin::nextTimerDue();
    if (!due)
        return -1;
    // The stand-in's clock stands at the wall time `synced`; work since then counts too.
    auto since = std::chrono::duration_cast<milliseconds>(steady_clock::now() - clock.synced);
    std::uint64_t passed = std::uint64_t(std::max<long long>(since.count(), 0));
    std::uint64_t ahead = *due > standin::now() ? *due - standin::now() : 0;
    std::uint64_t wait = ahead > passed ? ahead - passed : 0;
    return int(std::min<std::uint64_t>(wait, std::numeric_limits<int>::max()));
}

void waitFor(Clock &clock, Session &session, std::uint64_t amount,
             const std::function<void()> &afterTimers) {
    if (clock.virtualTime) {
        advanceBy(amount);
        return;
    }
    // Cut to about thirty years, which the wall clock's type can still hold: a wait that long
    // is a wait until Ctrl-C.
    const std::uint64_t longest = 1000000000000ULL;
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<int>::max());
    auto deadline = steady_clock::now() + milliseconds(std::min(amount, longest));
    for (;;) {
        catchUp(clock, session);
        if (clock.eventsLost)
            return;
        afterTimers();
        auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
        if (waiter::stopRequested() || left.count() <= 0)
            return;
        int sleep = int(std::min<std::uint64_t>(std::uint64_t(left.count()), limit));
        int toTimer = millisecondsToNextTimer(clock);
        if (toTimer >= 0)
            sleep = std::min(sleep, std::max(toTimer, 1));
        const waiter::Deadline until = waiter::Deadline::afterMs(sleep);
        if (clock.waiter)
            clock.waiter->wait(until, waiter::Serve::Always);
        else
            waiter::waitOn(-1, 0, until);
    }
}
