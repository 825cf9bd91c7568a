// blackbox.exe, a test shell: loads the Verdantile plug-in library as the desktop shell does,
// offers it the shell's functions, runs a real message loop, and takes the Linux shell's
// commands, one a line, from a script or standard input.
//   blackbox.exe --plugin PATH [--script FILE] [--normal-window]
#include "commands.h"

#include "hostkit/quoted.h"
#include "message_boxes.h"
#include "message_loop.h"
#include "normal_window.h"
#include "script_reader.h"
#include "shell_window.h"
#include "timer_periods.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace {

// Status 2 for anything that keeps the plug-in from being loaded at all.
constexpr int USAGE_FAILURE = 2;
// The status of a run the plug-in crashed, unlike any the shell gives otherwise.
constexpr UINT CRASH_STATUS = 3;

const char USAGE[] = "usage: blackbox.exe --plugin PATH [--script FILE] [--normal-window]\n";

struct Options {
    std::string plugin;
    std::string script;
    bool normalWindow = false;
};

bool parseOptions(int argc, char **argv, Options &options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc)
            options.plugin = argv[++i];
        else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
            options.script = argv[++i];
        else if (std::strcmp(argv[i], "--normal-window") == 0)
            options.normalWindow = true;
        else
            return false;
    }
    return !options.plugin.empty();
}

int runShell(Shell &shell) {
    hostkit::CommandRunner runner = runnerOf(shell);
    int status = 0;
    if (!hostkit::startReported(runner))
        return 1;
    for (;;) {
        dispatchUntilSignalled(scriptReady());
        const hostkit::LinesEnd end = hostkit::runLines(runner, {takeLine, nullptr});
        if (end == hostkit::LinesEnd::StartFailed)
            status = 1;
        if (end != hostkit::LinesEnd::Drained || scriptEnded())
            break;
    }
    hostkit::stopPlugin(runner);
    return status == 0 && shell.saveFailed ? 1 : status;
}

// A fault in the plug-in (or here) ends the run at once with a line saying so, instead of
// waiting for a debugger, as Wine and Windows do, until the caller's time limit.
LONG WINAPI reportCrash(EXCEPTION_POINTERS *exception) {
    std::fflush(stdout);
    std::fprintf(stderr, "blackbox: crashed: exception 0x%08lx at %p\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                 exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), CRASH_STATUS);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char **argv) {
    SetUnhandledExceptionFilter(reportCrash);
    // Output lines end in LF, as the Linux shell's do.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return USAGE_FAILURE;
    }
    std::FILE *input = stdin;
    if (!options.script.empty() &&
        !(input = std::fopen(hostkit::spelledOut(options.script).c_str(), "rb"))) {
        std::fprintf(stderr, "blackbox: cannot open script %s\n",
                     hostkit::spelledOut(options.script).c_str());
        return USAGE_FAILURE;
    }
    Shell shell;
    std::string error;
    if (!loadPluginModule(options.plugin, shell.module, error)) {
        std::fprintf(stderr, "blackbox: %s\n", hostkit::spelledOut(error).c_str());
        return USAGE_FAILURE;
    }
    const char *failed = !watchTimers(shell.module.handle)               ? "the timer watch"
                         : !createShellWindow(GetModuleHandleA(nullptr)) ? "its main window"
                         : !installMessageBoxReader()                    ? "the message box reader"
                         : !installTickCounter()                         ? "the tick counter"
                         : options.normalWindow && !openNormalWindow()   ? "the normal window"
                         : !startScriptReader(input)                     ? "the script reader"
                                                                         : nullptr;
    if (failed) {
        std::fprintf(stderr, "blackbox: cannot set up %s (error %lu)\n", failed,
                     static_cast<unsigned long>(GetLastError()));
        return USAGE_FAILURE;
    }
    shell.startTick = GetTickCount64();
    int status = runShell(shell);
    unloadPluginModule(shell.module);
    removeTickCounter();
    removeMessageBoxReader();
    destroyShellWindow();
    closeNormalWindow();
    std::fflush(stdout);
    // The reader thread may still be blocked on input: end the process without waiting for it.
    ExitProcess(UINT(status));
}
