// Driving the stand-in as a process: back to a fresh start, the modules it knows, the shell's
// main window, and the window calls that can be made to fail.
#pragma once

#include "standin/win32.h"

#include <string>

namespace standin {

// Single-threaded, like the user-interface thread it stands in for.

// Back to a fresh process: no windows, classes, timers, modules or logs; clock at 0; screen
// 1280 by 1024; the default style theme; no faults armed.
void reset();

// A loaded module as GetModuleFileNameA reports it.
HINSTANCE registerModule(const std::string &path);

// The shell's main window, as GetBBWnd returns it.
HWND shellWindow();

// Fault injection: the next such call fails, once.
void failNextRegisterClass();
void failNextCreateWindow();

} // namespace standin
