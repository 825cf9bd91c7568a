// The shell's message loop, run in pieces between commands: dispatching what is queued, for a
// time, or until an object is signalled. A hook counts the plug-in's timer messages wherever they
// are retrieved, the move loop included.
#pragma once

#include <windows.h>

#include <cstdint>

// What input takes to come through once sent: the release, the step it makes, the paint.
constexpr DWORD INPUT_SETTLE_MS = 100;

bool installTickCounter();
void removeTickCounter();
std::uint64_t ticksDelivered();

// The plug-in's window on this thread (of the plug-in's class), hidden or not; null if none.
HWND pluginWindow();

void dispatchPending();
void dispatchFor(DWORD milliseconds);
// Dispatches until the object is signalled or the time is up; false on time-out.
bool dispatchUntilSignalled(HANDLE object, DWORD milliseconds = INFINITE);
