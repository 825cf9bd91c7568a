// `--autostart on|off`: the user's XDG autostart entry that starts the widget with the session.
#pragma once

#include <string>

// The key that marks an entry as written by verdantile-shell; an entry without it is the user's.
constexpr const char AUTOSTART_MARK[] = "X-Verdantile-Autostart";

// Writes (on) or removes (off) ${XDG_CONFIG_HOME:-~/.config}/autostart/verdantile.desktop,
// which starts this program in desktop mode with the plug-in path given (empty: none named).
// Prints what it did in one line; the exit status: 0 done, 1 refused or failed.
int setAutostart(bool on, const std::string &plugin);

// One argument of an Exec line, quoted as the desktop entry format asks where it must be.
std::string execArgument(const std::string &argument);
