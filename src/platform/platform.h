// The only place that knows which platform the plug-in is built for. Everything the plug-in
// calls outside the standard library is declared by the headers included here.
#pragma once

#ifdef _WIN32
#include <windows.h>
#define VERDANTILE_EXPORT __declspec(dllexport)
#else
#include "standin/win32.h"
// The module is built with hidden symbols: only the exports are seen by the shell.
#define VERDANTILE_EXPORT __attribute__((visibility("default")))
#endif

#include "shellapi/shell_api.h"
