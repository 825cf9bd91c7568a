// The broadcasts the plug-in answers, one row each in VERDANTILE_BROADCASTS: its text, the name
// of its argument, what it does to pausing, and the plug-in function that handles it. The rows
// are written once, here; the plug-in expands them with their handlers (host/broadcast.cpp),
// and everything else reads broadcastCommands, the same rows without them, so the shells can
// list the broadcasts and take them as shortcuts with none of the plug-in's code behind them.
#pragma once

#include <cstddef>

// A command without an argument matches only its whole text; one with an argument matches its
// text followed by a blank, and the rest, of any bytes, is the argument.
//
// Pausing, which the shells follow for their status line: the command pauses the steps,
// resumes them, or leaves them as they are.
enum class BroadcastPausing { Keeps, Pauses, Resumes };

// The shell's show and hide commands first, then the plug-in's own commands, in the order they
// are matched. A handler takes the argument (empty for a command without one).
// clang-format off
#define VERDANTILE_BROADCASTS(ROW)                                                       \
    /*  text                  argument   pausing   handler      */                       \
    ROW("@BBShowPlugins",     nullptr,   Keeps,    showPlugins)                          \
    ROW("@BBHidePlugins",     nullptr,   Keeps,    hidePlugins)                          \
    ROW("@Verdantile.reset",  nullptr,   Keeps,    resetBoard)                           \
    ROW("@Verdantile.init",   "PATTERN", Keeps,    initBoard)                            \
    ROW("@Verdantile.pause",  nullptr,   Pauses,   pauseSteps)                           \
    ROW("@Verdantile.resume", nullptr,   Resumes,  resumeSteps)                          \
    ROW("@Verdantile.step",   nullptr,   Keeps,    stepOnce)                             \
    ROW("@Verdantile.speed",  "MS",      Keeps,    setStepPeriod)
// clang-format on

struct BroadcastCommand {
    const char *text;     // byte by byte, case-sensitive
    const char *argument; // its name as a user's guide gives it; null when there is none
    BroadcastPausing pausing;
};

#define VERDANTILE_BROADCAST_DATA(text, argument, pausing, handler)                                \
    BroadcastCommand{text, argument, BroadcastPausing::pausing},
inline constexpr BroadcastCommand broadcastCommands[] = {
    VERDANTILE_BROADCASTS(VERDANTILE_BROADCAST_DATA)};
#undef VERDANTILE_BROADCAST_DATA

inline constexpr std::size_t broadcastCommandCount =
    sizeof broadcastCommands / sizeof broadcastCommands[0];

// The prefix of the plug-in's own commands, which the shells' shortcuts leave out.
inline constexpr char PLUGIN_BROADCAST_PREFIX[] = "@Verdantile.";
