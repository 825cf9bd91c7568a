// What the probe's scenarios need from the host they run on: the real window system (the
// probe as a Windows program, under Wine) or the stand-in (the same scenarios linked against
// it). The scenarios make the Win32 calls both declare; time, input and the window system's
// view of activation come from here.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "standin/win32.h"
#endif

namespace probe {

HINSTANCE moduleHandle();
// Runs the message loop for that long: messages, timers and paints are delivered.
void pump(unsigned milliseconds);
// That long passes while nothing pumps, then the loop runs once.
void waitUnpumped(unsigned milliseconds);
// A left press at (x, y) in the window's client area, moved by (dx, dy) in four steps while
// down, then released; the loop runs meanwhile and for 200 ms after.
void gesture(HWND window, int x, int y, int dx, int dy);
// Long enough for the next press not to be a double click.
void waitPastDoubleClick();
bool isVisible(HWND window);
bool isActive(HWND window);

// The scenarios, printing one fact a line; the host's main calls it once.
int runScenarios();

} // namespace probe
