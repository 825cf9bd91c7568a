#pragma once

#include "platform/platform.h"

#include <cstddef>

// One broadcast the plug-in answers. A command without an argument matches only its whole text;
// one with an argument matches its text followed by a blank, and the rest, of any bytes, is the
// argument.
struct BroadcastCommand {
    const char *text;     // byte by byte, case-sensitive
    const char *argument; // its name as a user's guide gives it; null when there is none
    void (*handler)(const char *argument); // given "" when the command takes none
};

// The shell's show and hide commands first, then the plug-in's own "@Verdantile." commands.
extern const BroadcastCommand broadcastCommands[];
extern const std::size_t broadcastCommandCount;

// The first command that matches runs; any other text is ignored.
void handleBroadcast(const char *text);

// Shows the window without activating it, or hides it.
void applyShown(HWND window, bool shown);
