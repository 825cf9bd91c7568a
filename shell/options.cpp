// Options are few and each stands alone, so a plain walk over argv is enough.
#include "options.h"
#include "plugin_default.h"

#include "hostkit/command_line.h"
#include "view.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the command line into an Options value, or into a one-line reason for refusing it, and
// supplies the help text. parseOptions goes through argv once from left to right and fills a local
// Options, which the caller gets only if nothing was refused. The two numeric parsers write their
// result only on success. Nothing is printed, opened or run here.
bool parseScale(const char *text, int &scale) {
    char *end = nullptr;
    long value = std::strtol(text, &end, 10);
    // An empty text or one without digits leaves end at text, and "8x" leaves it at the x. A
    // number too large for long comes back as LONG_MAX, so the range test refuses it without a
    // look at errno.
    if (end == text || *end != '\0' || value < 1 || value > MAX_VIEW_SHRINK)
        return false;
    scale = int(value);
    return true;
}

// Accepts plain decimal digits up to the largest 32-bit value. The first character must be a
// digit, so strtoull finds at least one and end needs no comparison with text.
bool parseSeed(const char *text, unsigned &seed) {
    if (*text < '0' || *text > '9')
        return false; // strtoull would take a sign or blanks
    // strtoull sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would refuse a good seed.
    errno = 0;
    char *end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    // 4294967296 still fits unsigned long long, so it gets here without a range error and is
    // refused by the last test instead of wrapping to 0.
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFULL)
        return false;
    seed = unsigned(value);
    return true;
}

} // namespace

namespace {

// The limits for --seed and --scale are spelled out here by hand, so they must be changed together
// with parseSeed and MAX_VIEW_SHRINK.
const char OPTIONS_TEXT[] =
    "usage: verdantile-shell [--plugin PATH] [--virtual-time] [--script FILE]\n"
    "                        [--render | --no-render] [--desktop | --terminal] [--seed N]\n"
    "                        [--scale N] [--autostart on|off] [--send COMMAND]\n"
    "                        [--version]\n"
    "  --plugin PATH    the plug-in module, or its folder (default: the one the build made;\n"
    "                   installed, ${XDG_DATA_HOME:-~/.local/share}/verdantile)\n"
    "  --virtual-time   time passes only with `wait MS`, instantly\n"
    "  --script FILE    read commands from FILE instead of standard input\n"
    "  --render         draw the window in the terminal even when output is not one\n"
    "  --no-render      never draw the window\n"
    "  --desktop        show the window on the X display ($DISPLAY) even when output is no\n"
    "                   terminal; fail (status 2) when it cannot be opened\n"
    "  --terminal       never open a window on the display\n"
    "                   (neither: a window on the display when there is one and output is a\n"
    "                   terminal, which then keeps the prompt; `view` draws it there too)\n"
    "  --seed N         the same random boards on every run with the same N (0 to 4294967295)\n"
    "  --scale N        draw the window shrunk to 1:N (1 to 64) instead of fitting it\n"
    "  --autostart on|off  start the widget with the session (with this --plugin), or no more:\n"
    "                   writes or removes "
    "${XDG_CONFIG_HOME:-~/.config}/autostart/verdantile.desktop\n"
    "  --send COMMAND   run one command in the shell that runs this plug-in folder, as at its\n"
    "                   prompt (a desktop shortcut: verdantile-shell --send step); not view,\n"
    "                   nor wait in real time. Exit status: 0 ran, 1 failed or refused,\n"
    "                   2 not understood, 3 no shell runs for the folder, 4 connection cut\n"
    "  --version        print the version and exit\n";

} // namespace

std::string usageText() {
    return OPTIONS_TEXT + commandSummary(80);
}

// A repeated option replaces its earlier value, and of --render and --no-render, or --desktop and
// --terminal, the later one wins. --help and --version only set a flag, so a bad argument after
// them still fails the parse.
std::optional<Options> parseOptions(int argc, char **argv, std::string &error) {
    Options options;
    // A std::string must not be built from a null pointer. With no built module the path stays
    // empty and pluginGiven false, which the check after the loop lets through.
    if (BUILT_PLUGIN)
        options.plugin = BUILT_PLUGIN;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // Each option whose branch below reads argv[++i] must be listed here, or as the last
        // argument it would read the null pointer at argv[argc].
        bool takesValue = std::strcmp(arg, "--plugin") == 0 || std::strcmp(arg, "--script") == 0 ||
                          std::strcmp(arg, "--seed") == 0 || std::strcmp(arg, "--scale") == 0 ||
                          std::strcmp(arg, "--autostart") == 0 || std::strcmp(arg, "--send") == 0;
        // Only the presence of a next argument is tested: "--script --render" takes "--render" as
        // the file name.
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        if (std::strcmp(arg, "--plugin") == 0) {
            options.plugin = argv[++i];
            options.pluginGiven = true;
        } else if (std::strcmp(arg, "--script") == 0)
            options.script = argv[++i];
        else if (std::strcmp(arg, "--seed") == 0) {
            unsigned seed = 0;
            if (!parseSeed(argv[++i], seed)) {
                error = std::string("--seed needs a number from 0 to 4294967295, not \"") +
                        argv[i] + "\"";
                return std::nullopt;
            }
            // Stored only once parsed, so seed 0 stays distinct from no seed at all.
            options.seed = seed;
        } else if (std::strcmp(arg, "--scale") == 0) {
            if (!parseScale(argv[++i], options.scale)) {
                error = std::string("--scale needs a whole number from 1 to ") +
                        std::to_string(MAX_VIEW_SHRINK);
                return std::nullopt;
            }
        } else if (std::strcmp(arg, "--send") == 0) {
            options.send = argv[++i];
        } else if (std::strcmp(arg, "--autostart") == 0) {
            const std::string value = argv[++i];
            if (value != "on" && value != "off") {
                error = "--autostart needs on or off, not \"" + value + "\"";
                return std::nullopt;
            }
            // "off" stores false, which differs from the empty optional left when the option is
            // absent.
            options.autostart = value == "on";
        } else if (std::strcmp(arg, "--virtual-time") == 0)
            options.virtualTime = true;
        else if (std::strcmp(arg, "--render") == 0)
            options.render = RenderMode::On;
        else if (std::strcmp(arg, "--no-render") == 0)
            options.render = RenderMode::Off;
        else if (std::strcmp(arg, "--desktop") == 0)
            options.display = DisplayMode::Desktop;
        else if (std::strcmp(arg, "--terminal") == 0)
            options.display = DisplayMode::Terminal;
        else if (std::strcmp(arg, "--version") == 0)
            options.version = true;
        else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
            options.help = true;
        else {
            error = std::string("unknown option ") + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop, so only the last --plugin counts: an empty path followed by a real
    // one passes.
    if (options.pluginGiven && options.plugin.empty()) {
        error = "--plugin needs a path";
        return std::nullopt;
    }
    return options;
}
