// verdantile-shell: runs the Verdantile plug-in on Linux as the desktop shell would, over the
// stand-in, showing its window in the terminal and taking commands one a line.
#include "commands.h"
#include "loop.h"
#include "options.h"
#include "signals.h"
#include "terminal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Status 2 for anything that keeps the plug-in from being loaded at all.
constexpr int usageFailure = 2;

int openInput(const Options &options) {
    if (options.script.empty())
        return STDIN_FILENO;
    int fd = open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::fprintf(stderr, "verdantile-shell: cannot open script %s: %s\n",
                     options.script.c_str(), std::strerror(errno));
    return fd;
}

bool wantsRendering(RenderMode mode) {
    if (mode == RenderMode::Auto)
        return isatty(STDOUT_FILENO) != 0;
    return mode == RenderMode::On;
}

int run(int argc, char **argv) {
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "verdantile-shell: %s\n%s", error.c_str(), usageText);
        return usageFailure;
    }
    if (options->version) {
        std::printf("verdantile-shell %s\n", VERDANTILE_VERSION);
        return 0;
    }
    if (options->help) {
        std::fputs(usageText, stdout);
        return 0;
    }
    int input = openInput(*options);
    if (input < 0)
        return usageFailure;

    Shell shell;
    if (!loadPluginModule(options->plugin, shell.session.module, error)) {
        std::fprintf(stderr, "verdantile-shell: %s\n", error.c_str());
        return usageFailure;
    }
    shell.console.render = wantsRendering(options->render);
    shell.console.view.shrink = options->scale;
    shell.console.view.plain = wantsPlainView();
    shell.console.dumb = isDumbTerminal();
    attachConsole(shell.console);
    installStopSignals();
    watchTerminalSize();
    startClock(shell.clock, options->virtualTime);

    int status = 1;
    if (startReported(shell)) {
        startInteractive(shell.console, input);
        status = runLoop(shell, input);
        closeConsole(shell.console);
    }
    unloadPluginModule(shell.session.module);
    return status;
}

} // namespace

int main(int argc, char **argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "verdantile-shell: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "verdantile-shell: unexpected failure\n");
    }
    return usageFailure;
}
