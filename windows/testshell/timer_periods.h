// The period of each timer the plug-in runs. Windows has no call that reads a timer's period
// back, so the shell routes the plug-in library's own imports of SetTimer and KillTimer through
// itself when it loads the library: each call is recorded, then made as it was asked.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

// The plug-in's one timer, which steps the board.
constexpr UINT_PTR STEP_TIMER_ID = 1;

// Points the module's import slots for user32's SetTimer and KillTimer at the recorders. False
// when the module's import table cannot be read or a slot cannot be written.
bool watchTimers(HMODULE module);

// The period a running timer fires at, clamped as the window system clamps it; none for a
// timer that is not running.
std::optional<std::uint64_t> timerPeriod(HWND window, UINT_PTR id);
// A stop destroys the plug-in's windows and their timers with them.
void forgetTimerPeriods();
