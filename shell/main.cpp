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
#include "output.h"
#include "plugin_default.h"
#include "sent_commands.h"
#include "signals.h"
#include "standalone.h"
#include "terminal.h"
#include "user_folder.h"
#include "waiter/stop_request.h"

#include "hostkit/quoted.h"
#include "standin/screen.h"
#include "waiter/waiter.h"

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
                     hostkit::spelledOut(options.script).c_str(), std::strerror(errno));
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
    onDesktop = desktop::open("", error);
    if (onDesktop)
        return true;
    std::fprintf(stderr, "verdantile-shell: %s%s\n", hostkit::spelledOut(error).c_str(),
                 mode == DisplayMode::Auto ? "; showing the window in the terminal" : "");
    return mode == DisplayMode::Auto;
}

// Takes the plug-in folder or says why not: false when another shell has it (printed).
bool lockTaken(LockResult result, const std::string &error) {
    switch (result) {
    case LockResult::Locked: return true;
    case LockResult::Busy: printShellError(error); return false;
    case LockResult::Unavailable:
        std::fprintf(stderr, "verdantile-shell: %s; running without the lock\n",
                     hostkit::spelledOut(error).c_str());
        break;
    }
    return true;
}

// An installed program runs the plug-in in the user's own folder, filled from its install
// folders once the folder is locked; a build tree's program runs the folder the build made.
// False with the reason printed. `locked` says whether the folder's lock was tried here.
bool choosePluginFolder(Options &options, FolderLock &lock, bool &locked) {
    locked = false;
    if (options.pluginGiven || BUILT_PLUGIN)
        return true;
    InstallFolders install;
    std::string folder, error;
    bool made = false, wasEmpty = false;
    if (!findInstallFolders(install, error) || !openUserFolder(folder, made, error)) {
        printShellError(error);
        return false;
    }
    locked = true;
    if (!lockTaken(lockFolder(folder, lock, error), error))
        return false;
    if (!fillUserFolder(install, folder, wasEmpty, error)) {
        printShellError(error);
        return false;
    }
    if (made || wasEmpty)
        std::fprintf(stderr, "verdantile-shell: made the plug-in folder %s\n",
                     hostkit::spelledOut(folder).c_str());
    options.plugin = folder;
    return true;
}

// The folder a sent command goes to: the one --plugin names, else the build's, else the
// user's folder (not made here: a sender only looks).
std::string sendFolder(const Options &options) {
    if (options.pluginGiven || BUILT_PLUGIN)
        return options.plugin;
    return userFolderPath();
}

// The window manager's close of the widget. Without a terminal nothing else could end the
// shell, which owns the plug-in's lifetime, so the close quits it; with one the plug-in gets
// the close as before, and the console says at the prompt how to end the shell.
bool takeClose(Shell &shell) {
    if (atTerminal())
        return false;
    shell.quitAsked = true;
    return true;
}

// The control socket, one more source of the loop's waits; commands sent while a message box
// is up (inside the plug-in's own call) are answered busy.
void serveControl(Shell &shell, ControlServer &control, bool onDesktop, bool lockHeld) {
    const std::string noControl = openControl(control, shell.session.module.path, lockHeld);
    // Said where a person could want to send (a widget on the desktop, a terminal); a script
    // run with its output read by a program keeps its output as it was.
    if (!noControl.empty() && (onDesktop || atTerminal()))
        printShellError(noControl);
    if (control.fd() >= 0) {
        waiter::Source source;
        source.fd = control.fd();
        source.onReady = [&shell, &control](short) {
            control.onReadable([&shell](const std::string &line) { return runSent(shell, line); });
        };
        shell.waiter.add(std::move(source));
    }
    if (onDesktop && !atTerminal())
        shell.console.showBox = [&control](const std::string &caption, const std::string &text) {
            desktop::messageBox(caption, text, control.fd(), [&control] {
                control.onReadable([](const std::string &) {
                    return ControlAnswer{
                        {}, {"verdantile-shell: busy: a message box is open; try again"}, 1};
                });
            });
        };
}

int run(int argc, char **argv) {
    std::string error;
    std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        // As command-line tools do: the error and where the usage is, not the whole usage.
        std::fprintf(stderr,
                     "verdantile-shell: %s\nTry 'verdantile-shell --help' for the options.\n",
                     hostkit::spelledOut(error).c_str());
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
    bool onDesktop = false, locked = false;
    FolderLock lock;
    if (!openDesktop(options->display, onDesktop)) {
        desktop::close();
        return USAGE_FAILURE;
    }
    const int input = openInput(*options, onDesktop);
    if (input < 0 && !options->script.empty()) {
        desktop::close();
        return USAGE_FAILURE;
    }
    if (!choosePluginFolder(*options, lock, locked)) {
        unlockPluginFolder(lock);
        desktop::close();
        return USAGE_FAILURE;
    }
    Shell shell;
    if (!loadPluginModule(options->plugin, shell.session.module, error)) {
        printShellError(error);
        unlockPluginFolder(lock);
        return USAGE_FAILURE;
    }
    if (!locked && !lockTaken(lockPluginFolder(shell.session.module.path, lock, error), error)) {
        unloadPluginModule(shell.session.module);
        return USAGE_FAILURE;
    }
    ControlServer control;
    serveControl(shell, control, onDesktop, lock.fd >= 0);
    std::srand(options->seed ? *options->seed : clockSeed());
    shell.console.render = wantsRendering(options->render, onDesktop);
    shell.console.statusAlone = onDesktop;
    shell.console.view.shrink = options->scale;
    shell.console.view.plain = wantsPlainView();
    shell.console.dumb = isDumbTerminal();
    attachConsole(shell.console);
    standin::skipGradientsWhile(waiter::stopFlagAddress());
    watchTerminalSize();
    startClock(shell.clock, options->virtualTime);
    // The terminal view's screen is nobody's: the plug-in finds no place off it, so a run here
    // never moves a place saved on a desktop.
    standin::setVirtualScreen(!onDesktop);
    shell.clock.waiter = &shell.waiter;
    if (onDesktop) {
        // The display's events are served by every wait, a command's `wait` included.
        waiter::Source events;
        events.fd = desktop::eventFd();
        events.onReady = [&shell](short) {
            if (!desktop::handleEvents())
                shell.clock.eventsLost = true;
        };
        events.pending = [] { return desktop::eventsPending(); };
        events.serve = waiter::Serve::Always;
        shell.waiter.add(std::move(events));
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
        printShellError(e.what());
        status = 1;
    }
    // Saved first: putting the terminal back writes to it, and a terminal paused with Ctrl-S
    // would hold that write, and the save behind it, until it is resumed.
    stopSession(shell.session);
    control.close();
    closeConsole(shell.console);
    // A stop cuts the connection to a server that does not answer (desktop.h): no loss then.
    if (shell.clock.eventsLost && !waiter::stopRequested()) {
        std::fprintf(stderr, "verdantile-shell: lost the connection to display %s\n",
                     hostkit::spelledOut(desktop::displayName()).c_str());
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
        printShellError(e.what());
    } catch (...) {
        std::fprintf(stderr, "verdantile-shell: unexpected failure\n");
    }
    return USAGE_FAILURE;
}
