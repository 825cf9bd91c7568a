// Timers on the virtual clock. advance() does what a message loop pumping all the while would:
// each timer fires once per elapsed period, the earliest due first (ties in the order the timers
// were set), and pending paints are delivered after every message. Each delivery is looked up
// afresh, so a timer killed or set again by a procedure takes effect at once.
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

void fire(Timer timer) {
    if (timer.callback) {
        timer.callback(timer.window, WM_TIMER, timer.id, DWORD(state().now));
        return;
    }
    deliver(timer.window, WM_TIMER, timer.id, 0);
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
        if (!findWindow(window))
            return 0;
        State &s = state();
        auto timer = findTimer(window, id);
        if (timer == s.timers.end()) {
            s.timers.push_back(Timer{window, id, 0, 0, false, 0, 0, nullptr});
            timer = s.timers.end() - 1;
        }
        timer->period = std::clamp<std::uint64_t>(period, MIN_TIMER_PERIOD, MAX_TIMER_PERIOD);
        timer->order = ++s.timerOrder;
        timer->token = timer->order;
        timer->callback = callback;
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
