// Raw mode keeps the terminal's signal keys (Ctrl-C still stops the shell through SIGINT) but
// turns off suspending with Ctrl-Z: a stopped shell would leave the terminal raw under the
// user's shell. Output processing stays on, so "\n" still starts a new line. Ctrl-\ (SIGQUIT)
// keeps its default action, ending the run at once without a save, but only after a handler
// has put the terminal back. The restore never waits: the settings change at once, without
// draining output first, and the cursor is shown only if the terminal takes it now.
#include "terminal.h"

#include "waiter/stop_request.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

termios savedSettings;
volatile std::sig_atomic_t rawFd = -1; // the terminal in raw mode, -1 when none

// The loop's wait ends, and the view reads the size afresh each time it is drawn.
void onResize(int) {
    waiter::wake();
}

// Async-signal-safe, and never waits for a terminal that takes nothing.
void writeIfReady(const char *text, std::size_t size) {
    pollfd watched = {STDOUT_FILENO, POLLOUT, 0};
    if (poll(&watched, 1, 0) == 1 && (watched.revents & POLLOUT)) {
        ssize_t ignored = write(STDOUT_FILENO, text, size);
        (void)ignored;
    }
}

// The terminal first, then the default action: the signal, blocked while the handler runs,
// is delivered again as it returns, with the handler gone (SA_RESETHAND). The prompt line the
// cursor is on goes, as on every other way out.
void onQuit(int number) {
    static const char clearLine[] = "\r\x1b[K";
    if (rawFd >= 0)
        writeIfReady(clearLine, sizeof clearLine - 1);
    restoreTerminal();
    raise(number);
}

void restoreBeforeQuitting() {
    struct sigaction current = {};
    if (sigaction(SIGQUIT, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return; // ignored at start, or someone else's: left alone
    struct sigaction action = {};
    action.sa_handler = onQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGQUIT, &action, nullptr);
}

} // namespace

TerminalSize terminalSize() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return {};
    return {size.ws_col, size.ws_row};
}

bool enterRawMode(int fd) {
    if (rawFd >= 0 || !isatty(fd) || tcgetattr(fd, &savedSettings) != 0)
        return false;
    termios raw = savedSettings;
    raw.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(fd, TCSADRAIN, &raw) != 0)
        return false;
    rawFd = fd;
    std::atexit(restoreTerminal);
    restoreBeforeQuitting();
    return true;
}

void restoreTerminal() {
    const int fd = rawFd;
    if (fd < 0)
        return;
    rawFd = -1;
    // Only input and local modes differ from before, so output on its way is not affected.
    tcsetattr(fd, TCSANOW, &savedSettings);
    // Drawing hides the cursor for a moment; a signal may have come in that moment.
    writeIfReady(SHOW_CURSOR, sizeof SHOW_CURSOR - 1);
}

void watchTerminalSize() {
    struct sigaction action = {};
    action.sa_handler = onResize;
    sigemptyset(&action.sa_mask);
    // Restarted: a resize must not cut a write short as a stop does.
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
}
