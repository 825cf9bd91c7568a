// The command line of verdantile-shell.
#pragma once

#include <optional>
#include <string>

enum class RenderMode { Auto, On, Off };
// Where the plug-in's window is shown: Auto is a real window when a display is reachable and
// standard output is a terminal, the terminal otherwise.
enum class DisplayMode { Auto, Desktop, Terminal };

struct Options {
    std::string plugin;       // module file, or a plug-in folder; empty: the installed default
    bool pluginGiven = false; // --plugin named it; otherwise an install uses the user's folder
    bool virtualTime = false;
    std::string script; // empty: commands come from standard input
    RenderMode render = RenderMode::Auto;
    DisplayMode display = DisplayMode::Auto;
    int scale = 0; // the view's shrink, 0 to fit the terminal
    bool help = false;
    std::optional<unsigned> seed; // for the C runtime's generator; none: from the clock
    bool version = false;
    std::optional<bool> autostart;   // --autostart on (true) or off
    std::optional<std::string> send; // --send: one command line for the running shell
};

// nullopt with a one-line reason when the command line is not understood.
std::optional<Options> parseOptions(int argc, char **argv, std::string &error);

// The options, then the commands as the command table lists them.
std::string usageText();
