// Timers on the virtual clock. advanceClock() does what a message loop pumping all the while
// would: each timer fires once per elapsed period, the earliest due first (ties in the order
// the timers were set), and pending paints are delivered after every message. A loop that
// pumps late gets less: Windows keeps at most one pending WM_TIMER per timer, so
// advanceClockLate() delivers each timer that came due once, however many periods passed, and
// keeps its next due time on its period's grid. Each delivery is looked up afresh, so a timer
// killed or set again by a procedure takes effect at once. Timer callbacks are not kept: a
// SetTimer with one fails.
#include "call_log.h"
#include "state.h"

#include <algorithm>
#include <limits>

namespace standin::detail {

namespace {

constexpr std::uint64_t MIN_TIMER_PERIOD = 10;
constexpr std::uint64_t MAX_TIMER_PERIOD = 0x7FFFFFFF;
constexpr std::uint64_t CLOCK_END = std::numeric_limits<std::uint64_t>::max();

std::vector<Timer>::iterator findTimer(HWND window, UINT_PTR id) {
    auto &timers = state().timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer &t) { return t.window == window && t.id == id; });
}

// The next due time, or expired when it would pass the end of the clock.
void schedule(Timer &timer, std::uint64_t from) {
    timer.expired = from > CLOCK_END - timer.period;
    timer.due = timer.expired ? CLOCK_END : from + timer.period;
}

const Timer *earliestDue(std::uint64_t until) {
    const Timer *earliest = nullptr;
    for (const Timer &t : state().timers) {
        if (t.expired || t.due > until)
            continue;
        if (!earliest || t.due < earliest->due ||
            (t.due == earliest->due && t.order < earliest->order))
            earliest = &t;
    }
    return earliest;
}

void fire(const Timer &timer) {
    if (Window *window = findWindow(timer.window))
        ++window->timerMessages;
    deliver(timer.window, WM_TIMER, timer.id, 0);
}

// The first due time on the timer's grid after `after`.
void scheduleAfter(Timer &timer, std::uint64_t after) {
    std::uint64_t missed = (after - timer.due) / timer.period;
    schedule(timer, timer.due + missed * timer.period);
}

} // namespace

void killTimersOf(HWND window) {
    auto &timers = state().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer &t) { return t.window == window; }),
                 timers.end());
}

void advanceClock(std::uint64_t milliseconds) {
    State &s = state();
    std::uint64_t until = s.now > CLOCK_END - milliseconds ? CLOCK_END : s.now + milliseconds;
    pumpPaints();
    while (const Timer *due = earliestDue(until)) {
        Timer fired = *due;
        s.now = fired.due;
        fire(fired);
        auto timer = findTimer(fired.window, fired.id);
        if (timer != s.timers.end() && timer->token == fired.token)
            schedule(*timer, fired.due);
        pumpPaints();
    }
    s.now = until;
}

void advanceClockLate(std::uint64_t milliseconds) {
    State &s = state();
    std::uint64_t until = s.now > CLOCK_END - milliseconds ? CLOCK_END : s.now + milliseconds;
    s.now = until;
    std::vector<Timer> due;
    for (const Timer &t : s.timers) {
        if (!t.expired && t.due <= until)
            due.push_back(t);
    }
    std::sort(due.begin(), due.end(), [](const Timer &a, const Timer &b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    pumpPaints();
    for (const Timer &fired : due) {
        auto timer = findTimer(fired.window, fired.id);
        if (timer == s.timers.end() || timer->token != fired.token)
            continue; // killed or set again by an earlier delivery
        scheduleAfter(*timer, until);
        fire(fired);
        pumpPaints();
    }
}

std::optional<std::uint64_t> nextDue() {
    std::optional<std::uint64_t> next;
    for (const Timer &t : state().timers) {
        if (!t.expired && (!next || t.due < *next))
            next = t.due;
    }
    return next;
}

} // namespace standin::detail

using namespace standin::detail;

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC callback) {
    return guarded<UINT_PTR>(0, [&]() -> UINT_PTR {
        logCall("SetTimer", window, id, period, Pointer{callback ? &callback : nullptr});
        if (!findWindow(window) || callback)
            return 0;
        State &s = state();
        auto timer = findTimer(window, id);
        if (timer == s.timers.end()) {
            s.timers.push_back(Timer{window, id, 0, 0, false, 0, 0});
            timer = s.timers.end() - 1;
        }
        timer->period = std::clamp<std::uint64_t>(period, MIN_TIMER_PERIOD, MAX_TIMER_PERIOD);
        timer->order = ++s.timerOrder;
        timer->token = timer->order;
        schedule(*timer, s.now);
        return id ? id : 1;
    });
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall("KillTimer", window, id);
        auto timer = findTimer(window, id);
        if (timer == state().timers.end())
            return FALSE;
        state().timers.erase(timer);
        return TRUE;
    });
}
