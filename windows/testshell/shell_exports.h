// The shell's functions and messages as the plug-in declares them: this shell defines the
// functions against the very declarations the plug-in is built with, so a change on either side
// fails to compile here. The linker exports them by name from exports.def.
#pragma once

#include <windows.h>

#include "shellapi/shell_api.h"
