// The plug-in as the tick and paint benchmarks run it: over a fresh stand-in, from a folder the
// benchmark has filled, with its first paint done.
#pragma once

#include "host/exports.h"
#include "standin/win32.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>

struct StartedPlugin {
    HINSTANCE instance = nullptr;
    HWND window = nullptr; // nullptr: the plug-in did not start and the benchmark is skipped
};

StartedPlugin startPlugin(benchmark::State &state, const TempFolder &folder);
