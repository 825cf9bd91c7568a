// The broadcasts the plug-in answers, as data with no code behind it, so the shells can list
// them and take them as shortcuts from this very table (broadcast.cpp runs each action).
#pragma once

#include <cstddef>

enum class BroadcastAction { Show, Hide, Reset, Init, Pause, Resume, Step, Speed };

// A command without an argument matches only its whole text; one with an argument matches its
// text followed by a blank, and the rest, of any bytes, is the argument.
struct BroadcastCommand {
    const char *text;     // byte by byte, case-sensitive
    const char *argument; // its name as a user's guide gives it; null when there is none
    BroadcastAction action;
};

// The shell's show and hide commands first, then the plug-in's own commands.
// clang-format off
inline constexpr BroadcastCommand broadcastCommands[] = {
    // text                   argument    action
    {"@BBShowPlugins",        nullptr,    BroadcastAction::Show},
    {"@BBHidePlugins",        nullptr,    BroadcastAction::Hide},
    {"@Verdantile.reset",     nullptr,    BroadcastAction::Reset},
    {"@Verdantile.init",      "PATTERN",  BroadcastAction::Init},
    {"@Verdantile.pause",     nullptr,    BroadcastAction::Pause},
    {"@Verdantile.resume",    nullptr,    BroadcastAction::Resume},
    {"@Verdantile.step",      nullptr,    BroadcastAction::Step},
    {"@Verdantile.speed",     "MS",       BroadcastAction::Speed},
};
// clang-format on
inline constexpr std::size_t broadcastCommandCount =
    sizeof broadcastCommands / sizeof broadcastCommands[0];

// The prefix of the plug-in's own commands, which the shells' shortcuts leave out.
inline constexpr char PLUGIN_BROADCAST_PREFIX[] = "@Verdantile.";
