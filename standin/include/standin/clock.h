// The stand-in's virtual clock and its timers, for tests and verdantile-shell's clock.
#pragma once

#include "standin/win32.h"

#include <cstdint>
#include <optional>

namespace standin {

// Virtual clock, in milliseconds since reset.
std::uint64_t now();
// The due time of the earliest running timer, if any.
std::optional<std::uint64_t> nextTimerDue();
// That timer's period, if any.
std::optional<std::uint64_t> nextTimerPeriod();
// The period a running timer fires at, after the window system's clamping; none for a timer
// that is not running.
std::optional<std::uint64_t> timerPeriod(HWND window, UINT_PTR id);
// Moves the clock forward, delivering every timer due on the way in due order (ties by the
// order the timers were set), with pending paints pumped after each message.
void advance(std::uint64_t milliseconds);
// Moves the clock forward while nothing pumps, then pumps once, as a message loop that wakes
// late: each timer that came due meanwhile delivers one WM_TIMER however many periods passed
// (Windows keeps at most one pending per timer), earliest due first, and goes on from the
// first due time of its period's grid after the new time. Pending paints are pumped before
// and after each message.
void advanceLate(std::uint64_t milliseconds);
// Delivers every pending paint. As on Windows, a window asks for a paint when it is shown,
// resized or invalidated; a hidden one keeps its request until it is shown. The paint message
// itself does not clear the request: BeginPaint or the default procedure does, and a
// window left invalid is painted again (at most 16 times in one pump).
void pump();

} // namespace standin
