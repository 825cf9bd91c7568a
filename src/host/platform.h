// The only place that knows which platform the plug-in is built for. Everything the plug-in
// calls outside the standard library is declared by the headers included here.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "standin/win32.h"
#endif

#include "host/shell_api.h"
