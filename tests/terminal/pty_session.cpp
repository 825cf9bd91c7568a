// The shell runs on a pseudo-terminal with the environment the test gives; its output is fed to
// a small screen model, and waits end once the awaited text shows or the output stays quiet too
// long.
#include "pty_session.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Long enough for a loaded machine; reached only when the awaited output never comes.
constexpr int QUIET_LIMIT_MS = 20000;
// A wait also ends when output keeps coming but never shows what it waits for (a view
// redrawing each tick, drawn other than the test expects).
constexpr int WAIT_LIMIT_MS = 60000;

// Runs in the child and does not return. "NAME=value" sets a variable, splitting at the first
// equals sign, and "NAME" alone removes it.
[[noreturn]] void execShell(const std::vector<std::string> &args,
                            const std::vector<std::string> &env) {
    for (const std::string &entry : env) {
        std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            unsetenv(entry.c_str());
        else
            setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
    }
    // A test may end it with Ctrl-\, whose default action would leave a core file.
    rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::vector<std::string> all{VERDANTILE_SHELL};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers go into the strings of all, which must not change from here on.
    std::vector<char *> argv;
    for (std::string &arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(VERDANTILE_SHELL, argv.data());
    // Reached when execv fails; _exit leaves alone the exit handlers and unwritten output copied
    // from the parent.
    _exit(127);
}

} // namespace

PtySession::PtySession(const std::vector<std::string> &args, int columns, int rows,
                       const std::vector<std::string> &env)
    : screen_(columns, rows) {
    winsize size = {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    if (pid_ == 0)
        execShell(args, env);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Otherwise the shell of a later session would inherit this master, and closing it here would
    // no longer hang up the terminal.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtySession::~PtySession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
}

bool PtySession::readSome(int timeoutMs) {
    pollfd watched = {master_, POLLIN, 0};
    if (poll(&watched, 1, timeoutMs) <= 0)
        return false;
    char chunk[4096];
    ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0)
        return false; // EIO once the shell has closed the terminal
    std::string bytes(chunk, std::size_t(got));
    output_ += bytes;
    screen_.feed(bytes);
    return true;
}

// Output is read while keys are still being sent: a shell stuck writing to a full terminal would
// never get round to reading them.
void PtySession::type(const std::string &keys) {
    std::size_t sent = 0;
    while (sent < keys.size()) {
        pollfd watched[1] = {{master_, POLLIN | POLLOUT, 0}};
        if (poll(watched, 1, QUIET_LIMIT_MS) <= 0)
            throw std::runtime_error("the shell stopped reading keys");
        if (watched[0].revents & POLLIN)
            readSome(0);
        if (watched[0].revents & POLLOUT) {
            ssize_t put =
                write(master_, keys.data() + sent, std::min<std::size_t>(keys.size() - sent, 1024));
            if (put > 0)
                sent += std::size_t(put);
            else if (errno != EAGAIN && errno != EINTR)
                throw std::runtime_error("cannot write to the terminal");
        }
        if (watched[0].revents & (POLLHUP | POLLERR) && !(watched[0].revents & POLLOUT))
            throw std::runtime_error("the terminal was closed");
    }
}

bool PtySession::waitFor(const std::function<bool(const ScreenModel &)> &condition,
                         const std::function<void(const ScreenModel &)> &eachRead, const char *file,
                         int line) {
    auto start = std::chrono::steady_clock::now();
    while (!condition(screen_)) {
        const auto waited = [start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                .count();
        };
        const char *why = nullptr;
        if (waited() >= WAIT_LIMIT_MS)
            why = "output kept coming but never showed it";
        else if (!readSome(QUIET_LIMIT_MS))
            why = "the shell ended or went quiet";
        if (why) {
            std::fprintf(stderr,
                         "%s:%d: gave up after %lld ms waiting for the screen this line "
                         "waits for (%s); the last screen:\n%s\n",
                         file, line, static_cast<long long>(waited()), why, screen_.text().c_str());
            return false;
        }
        if (eachRead)
            eachRead(screen_);
    }
    return true;
}

void PtySession::resize(int columns, int rows) {
    // Output already on its way was laid out for the old size.
    while (readSome(0)) {
    }
    winsize size = {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // The kernel tells the shell of a changed size by SIGWINCH. Nothing is read before the model
    // is resized too, so the answer is laid out on the new size.
    ioctl(master_, TIOCSWINSZ, &size);
    screen_.resize(columns, rows);
}

termios PtySession::terminalSettings() const {
    termios settings = {};
    tcgetattr(master_, &settings);
    return settings;
}

void PtySession::signal(int number) {
    kill(pid_, number);
}

int PtySession::hangUp() {
    close(master_);
    // Keeps the destructor from closing the descriptor a second time.
    master_ = -1;
    return waitExit();
}

int PtySession::finish() {
    // Draining lets a shell that still has output to write get to its exit.
    while (readSome(QUIET_LIMIT_MS)) {
    }
    return waitExit();
}

int PtySession::waitExit() {
    int status = 0;
    // The terminal closes while the shell is still exiting; one that goes on running hangs.
    pid_t waited = 0;
    // Looks every 10 ms, 2000 times at most, about 20 seconds in all.
    for (int slept = 0; (waited = waitpid(pid_, &status, WNOHANG)) == 0 && slept < QUIET_LIMIT_MS;
         slept += 10)
        usleep(10000);
    if (waited == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return -1;
    }
    pid_ = -1;
    // A shell ended by a signal has no exit status: the number is kept in killedBy_, and the
    // result is -1.
    if (waited > 0 && WIFSIGNALED(status))
        killedBy_ = WTERMSIG(status);
    if (waited < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string promptRow(const ScreenModel &screen) {
    return screen.row(screen.cursorRow());
}
