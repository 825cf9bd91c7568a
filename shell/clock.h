// Time as the plug-in sees it: the stand-in's clock, driven either by the wall clock (timers
// fire with their real periods) or only by `wait` commands (virtual time, instant).
#pragma once

#include "session.h"
#include "waiter/waiter.h"

#include <chrono>
#include <cstdint>
#include <functional>

struct Clock {
    bool virtualTime = false;
    std::chrono::steady_clock::time_point synced; // wall time the stand-in's clock matches
    // The program's waiter: a wait serves its sources registered as Serve::Always (a
    // display's events) meanwhile. Their handlers set eventsLost once the display is gone,
    // which ends the wait.
    waiter::Waiter *waiter = nullptr;
    bool eventsLost = false;
};

void startClock(Clock &clock, bool virtualTime);

// Real time: brings the stand-in's clock up to the wall clock, each timer due by then firing
// once however many of its periods passed (see clock.cpp). Does nothing with virtual time.
void catchUp(Clock &clock, Session &session);

// Real time: moves the stand-in's clock towards the wall clock, stopping short of the next due
// timer, so a command sees the present time without waiting for a tick.
void syncClock(Clock &clock);

// Milliseconds until the next timer is due on the wall clock; -1 when none runs or time is
// virtual (then nothing is ever due without a command).
int millisecondsToNextTimer(const Clock &clock);

// Lets `milliseconds` pass, every timer due by then firing in order; afterTimers runs after
// each batch of real-time ticks so the display can follow. Ends early on a stop request.
void waitFor(Clock &clock, Session &session, std::uint64_t milliseconds,
             const std::function<void()> &afterTimers);
