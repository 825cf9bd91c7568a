#pragma once

#include "platform/platform.h"

#include "plugintables/broadcasts.h"

#include <cstddef>

// The first command that matches runs; any other text is ignored.
void handleBroadcast(const char *text);

// Shows the window without activating it, or hides it.
void applyShown(HWND window, bool shown);
