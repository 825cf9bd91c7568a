#pragma once

#include "host/platform.h"

// The shell's show and hide commands and the plug-in's own "@Verdantile." commands.
void handleBroadcast(const char *text);

// Shows the window without activating it, or hides it.
void applyShown(HWND window, bool shown);
