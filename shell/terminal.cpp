// Raw mode keeps the terminal's signal keys (Ctrl-C still stops the shell through SIGINT) but
// turns off suspending with Ctrl-Z: a stopped shell would leave the terminal raw under the
// user's shell. Output processing stays on, so "\n" still starts a new line.
#include "terminal.h"

#include <csignal>
#include <cstdlib>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

termios savedSettings;
volatile std::sig_atomic_t rawFd = -1; // the terminal in raw mode, -1 when none

void onResize(int) {
    // Nothing to do here: the signal's arrival ends the loop's sleep, and the view reads the
    // size afresh each time it is drawn.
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
    return true;
}

void restoreTerminal() {
    const int fd = rawFd;
    if (fd < 0)
        return;
    rawFd = -1;
    tcsetattr(fd, TCSADRAIN, &savedSettings);
    // Drawing hides the cursor for a moment; a signal may have come in that moment.
    ssize_t ignored = write(STDOUT_FILENO, SHOW_CURSOR, sizeof SHOW_CURSOR - 1);
    (void)ignored;
}

void watchTerminalSize() {
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    sigprocmask(SIG_BLOCK, &resize, nullptr);
    struct sigaction action = {};
    action.sa_handler = onResize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
}
