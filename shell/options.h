// The command line of verdantile-shell.
#pragma once

#include <optional>
#include <string>

enum class RenderMode { Auto, On, Off };

struct Options {
    std::string plugin; // module file, or a plug-in folder holding Verdantile.so
    bool virtualTime = false;
    std::string script; // empty: commands come from standard input
    RenderMode render = RenderMode::Auto;
    int scale = 0; // the view's shrink, 0 to fit the terminal
    bool help = false;
    std::optional<unsigned> seed; // for the C runtime's generator; none: from the clock
    bool version = false;
};

// nullopt with a one-line reason when the command line is not understood.
std::optional<Options> parseOptions(int argc, char **argv, std::string &error);

extern const char USAGE_TEXT[];
