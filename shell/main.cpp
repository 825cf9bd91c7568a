// verdantile-shell: runs the Verdantile plug-in on Linux as the desktop shell would, over the
// stand-in, showing its window on the X display or in the terminal and taking commands one a
// line.
#include "autostart.h"
#include "commands.h"
#include "control_send.h"
#include "desktop.h"
#include "folder_lock.h"
#include "loop.h"
#include "options.h"
#include "sent_commands.h"
#include "signals.h"
#include "standalone.h"
#include "terminal.h"
#include "user_folder.h"

#include "standin/control.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Status 2 for anything that keeps the plug-in from being loaded at all.
constexpr int USAGE_FAILURE = 2;

// Without a terminal, a window on the display and /dev/null for input (as a menu entry starts
// it), there is no input at all: the shell runs until it is stopped, not until that input ends.
// A pipe or a file still ends the run at its end.
int openInput(const Options &options, bool onDesktop) {
    if (options.script.empty())
        return onDesktop && readsNothing(STDIN_FILENO) ? -1 : STDIN_FILENO;
    int fd = open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::fprintf(stderr, "verdantile-shell: cannot open script %s: %s\n",
                     options.script.c_str(), std::strerror(errno));
    return fd;
}

// Two launches in the same second still differ; the plug-in never seeds the generator itself.
unsigned clockSeed() {
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return unsigned(now.tv_sec) ^ unsigned(now.tv_nsec) ^ (unsigned(getpid()) << 16);
}

bool wantsRendering(RenderMode mode, bool onDesktop) {
    if (mode == RenderMode::Auto)
        return !onDesktop && isatty(STDOUT_FILENO) != 0;
    return mode == RenderMode::On;
}

// The window on the display where asked for, or where there is one and a person at a
// terminal. False only when --desktop was given and no display can be used.
bool openDesktop(DisplayMode mode, bool &onDesktop) {
    onDesktop = false;
    const char *display = std::getenv("DISPLAY");
    if (mode == DisplayMode::Terminal ||
        (mode == DisplayMode::Auto && (!display || !*display || !isatty(STDOUT_FILENO))))
        return true;
    std::string error;
    onDesktop = desktop::open("", stopFlagAddress(), error);
    if (onDesktop)
        return true;
    std::fprintf(stderr, "verdantile-shell: %s%s\n", error.c_str(),
                 mode == DisplayMode::Auto ? "; showing the window in the terminal" : "");
    return mode == DisplayMode::Auto;
}

// An installed program runs the plug-in in the user's own folder, filled from its data folder;
// a build tree's program runs the folder the build made. False with the reason printed.
bool choosePluginFolder(Options &options) {
    if (options.pluginGiven)
        return true;
    const std::string data = installedDataFolder();
    if (data.empty())
        return true;
    std::string folder, error;
    bool made = false;
    if (!fillUserFolder(data, folder, made, error)) {
        std::fprintf(stderr, "verdantile-shell: %s\n", error.c_str());
        return false;
    }
    if (made)
        std::fprintf(stderr, "verdantile-shell: made the plug-in folder %s\n", folder.c_str());
    options.plugin = folder;
    return true;
}

// The folder a sent command goes to: the one --plugin names, else the user's folder when
// installed, else the build's.
std::string sendFolder(const Options &options) {
    if (options.pluginGiven || installedDataFolder().empty())
        return options.plugin;
    return userFolderPath();
}

// The window manager's close of the widget. Without a terminal nothing else could end the
// shell, which owns the plug-in's lifetime, so the close quits it; with one the plug-in gets
// the close as before, and the terminal is told once how to end the shell.
bool takeClose(Shell &shell) {
    if (!atTerminal()) {
        shell.quitAsked = true;
        return true;
    }
    static bool told = false;
    if (!told)
        printError(shell.console, "the window stays open while this terminal runs the shell; "
                                  "type quit to end it");
    told = true;
    return false;
}

int run(int argc, char **argv) {
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "verdantile-shell: %s\n%s", error.c_str(), usageText().c_str());
        return USAGE_FAILURE;
    }
    if (options->version) {
        std::printf("verdantile-shell %s\n", VERDANTILE_VERSION);
        return 0;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options->autostart)
        return setAutostart(*options->autostart, options->pluginGiven ? options->plugin : "");
    if (options->send)
        return sendCommand(sendFolder(*options), *options->send);
    claimStandardStreams();
    installStopSignals();
    bool onDesktop = false;
    if (!openDesktop(options->display, onDesktop) || !choosePluginFolder(*options)) {
        desktop::close();
        return USAGE_FAILURE;
    }
    const int input = openInput(*options, onDesktop);
    if (input < 0 && !options->script.empty()) {
        desktop::close();
        return USAGE_FAILURE;
    }
    Shell shell;
    if (!loadPluginModule(options->plugin, shell.session.module, error)) {
        std::fprintf(stderr, "verdantile-shell: %s\n", error.c_str());
        return USAGE_FAILURE;
    }
    FolderLock lock;
    const LockResult locked = lockPluginFolder(shell.session.module.path, lock, error);
    switch (locked) {
    case LockResult::Locked: break;
    case LockResult::Busy:
        std::fprintf(stderr, "verdantile-shell: %s\n", error.c_str());
        unloadPluginModule(shell.session.module);
        return USAGE_FAILURE;
    case LockResult::Unavailable:
        std::fprintf(stderr, "verdantile-shell: %s; running without the lock\n", error.c_str());
        break;
    }
    ControlServer control;
    const std::string noControl =
        openControl(control, shell.session.module.path, locked == LockResult::Locked);
    // Said where a person could want to send (a widget on the desktop, a terminal); a script
    // run with its output read by a program keeps its output as it was.
    if (!noControl.empty() && (onDesktop || atTerminal()))
        std::fprintf(stderr, "verdantile-shell: %s\n", noControl.c_str());
    shell.controlFd = control.fd();
    shell.onControl = [&shell, &control] {
        control.onReadable([&shell](const std::string &line) { return runSent(shell, line); });
    };
    if (onDesktop && !atTerminal())
        shell.console.showBox = [&control](const std::string &caption, const std::string &text) {
            // The plug-in is inside its own call: a command sent meanwhile is answered busy.
            desktop::messageBox(caption, text, control.fd(), [&control] {
                control.onReadable([](const std::string &) {
                    return ControlAnswer{
                        {}, {"verdantile-shell: busy: a message box is open; try again"}, 1};
                });
            });
        };
    std::srand(options->seed ? *options->seed : clockSeed());
    shell.console.render = wantsRendering(options->render, onDesktop);
    shell.console.view.shrink = options->scale;
    shell.console.view.plain = wantsPlainView();
    shell.console.dumb = isDumbTerminal();
    attachConsole(shell.console);
    standin::skipGradientsWhile(stopFlagAddress());
    watchTerminalSize();
    startClock(shell.clock, options->virtualTime);
    if (onDesktop) {
        shell.clock.eventFd = desktop::eventFd();
        shell.clock.onEvents = [] { return desktop::handleEvents(); };
        desktop::onCloseRequest([&shell] { return takeClose(shell); });
    }

    int status = 1;
    try {
        hostkit::CommandRunner runner = runnerOf(shell);
        if (hostkit::startReported(runner)) {
            startInteractive(shell.console, input);
            status = runLoop(shell, input);
        }
    } catch (const std::exception &e) {
        // Whatever went wrong, the settings are still saved.
        std::fprintf(stderr, "verdantile-shell: %s\n", e.what());
        status = 1;
    }
    // Saved first: putting the terminal back writes to it, and a terminal paused with Ctrl-S
    // would hold that write, and the save behind it, until it is resumed.
    stopPlugin(shell.session);
    control.close();
    closeConsole(shell.console);
    if (shell.clock.eventsLost) {
        std::fprintf(stderr, "verdantile-shell: lost the connection to display %s\n",
                     desktop::displayName().c_str());
        status = 1;
    }
    desktop::close();
    if (status == 0 && shell.session.saveFailed)
        status = 1;
    unloadPluginModule(shell.session.module);
    unlockPluginFolder(lock);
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
    return USAGE_FAILURE;
}
