// Options are few and each stands alone, so a plain walk over argv is enough.
#include "options.h"

#include <cstring>

const char usageText[] =
    "usage: verdantile-shell [--plugin PATH] [--virtual-time] [--script FILE]\n"
    "                        [--render | --no-render]\n"
    "  --plugin PATH    the plug-in module, or its folder (default: the one the build made)\n"
    "  --virtual-time   time passes only with `wait MS`, instantly\n"
    "  --script FILE    read commands from FILE instead of standard input\n"
    "  --render         draw the window in the terminal even when output is not one\n"
    "  --no-render      never draw the window\n"
    "commands: wait MS, click, drag DX DY, broadcast TEXT, reconfigure, snapshot FILE.png "
    "[SCALE],\n"
    "          status, stop, start, info, quit\n";

std::optional<Options> parseOptions(int argc, char **argv, std::string &error) {
    Options options;
    options.plugin = VERDANTILE_DEFAULT_PLUGIN;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        bool takesValue = std::strcmp(arg, "--plugin") == 0 || std::strcmp(arg, "--script") == 0;
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        if (std::strcmp(arg, "--plugin") == 0)
            options.plugin = argv[++i];
        else if (std::strcmp(arg, "--script") == 0)
            options.script = argv[++i];
        else if (std::strcmp(arg, "--virtual-time") == 0)
            options.virtualTime = true;
        else if (std::strcmp(arg, "--render") == 0)
            options.render = RenderMode::On;
        else if (std::strcmp(arg, "--no-render") == 0)
            options.render = RenderMode::Off;
        else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
            options.help = true;
        else {
            error = std::string("unknown option ") + arg;
            return std::nullopt;
        }
    }
    if (options.plugin.empty()) {
        error = "--plugin needs a path";
        return std::nullopt;
    }
    return options;
}
