// The shell is started with posix_spawn, its standard streams on pipes or files; waits retry on
// interrupted calls, and lines are read from a buffer of what came so far.
#include "shell_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// Runs the program at VERDANTILE_SHELL as a child process and collects its exit status, output and
// error text. runShell takes one run to its end, while ShellProcess holds pipes to a live child so
// that a test can write, read lines and send signals in between. Both prepare file actions for the
// child's streams and pass them to spawnShell. Text read from the pipe but not yet handed out
// waits in buffered_, which the line readers and the final read share.
extern char **environ;

namespace {

// A child killed by a signal has no exit code and gives -1, so it cannot be mistaken for a clean
// 0.
int exitStatus(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

int waitExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return exitStatus(status);
}

// The first whole line of the buffer, taken out of it.
std::optional<std::string> takeLine(std::string &buffered) {
    std::size_t end = buffered.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = buffered.substr(0, end);
    // Drops the line end too: "ab\ncd" returns "ab" and leaves "cd".
    buffered.erase(0, end + 1);
    return line;
}

// What is left to read on fd up to its end, after what was already buffered; nothing more when
// fd is closed (-1).
std::string readRest(int fd, std::string &buffered) {
    std::string rest = std::exchange(buffered, std::string());
    char chunk[512];
    while (fd >= 0) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        rest.append(chunk, std::size_t(got));
    }
    return rest;
}

} // namespace

// Takes over actions, which must be initialised: they are destroyed here whether or not the start
// succeeds, so callers must not use them again.
pid_t spawnShell(const std::vector<std::string> &args, posix_spawn_file_actions_t &actions) {
    std::vector<std::string> all{VERDANTILE_SHELL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // The pointers lead into the strings of all, which must not change until the spawn is done.
    for (std::string &arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A test run started in the background inherits SIGINT and SIGHUP ignored, which the shell
    // then leaves ignored as nohup asks; the cases that send them need them at their defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the set of default signals is ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, VERDANTILE_SHELL, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + std::string(VERDANTILE_SHELL));
    return pid;
}

Finished runShell(const std::vector<std::string> &args, const std::string &inputFile) {
    CapturedOutput output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
    output.redirect(actions);
    return output.finished(waitExit(spawnShell(args, actions)));
}

ShellProcess::ShellProcess(const std::vector<std::string> &args) {
    int in[2], out[2];
    // Close-on-exec keeps the parent's ends out of the child, which would otherwise hold its own
    // input open and never see it end. The copies dup2 makes below stay open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    errFile_ = scratchFile(".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_TRUNC, 0);
    pid_ = spawnShell(args, actions);
    close(in[0]);
    // While the parent held this write end, reading output_ would never reach its end.
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
}

ShellProcess::~ShellProcess() {
    // The check matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitExit(pid_);
    }
    if (input_ >= 0)
        close(input_);
    if (output_ >= 0)
        close(output_);
    if (!errFile_.empty())
        std::filesystem::remove(errFile_);
}

void ShellProcess::send(const std::string &text) {
    std::signal(SIGPIPE, SIG_IGN); // a shell that already exited must not end the test
    if (write(input_, text.data(), text.size()) != ssize_t(text.size()))
        throw std::runtime_error("cannot write to the shell");
}

std::string ShellProcess::readLine() {
    for (;;) {
        if (std::optional<std::string> line = takeLine(buffered_))
            return *line;
        char chunk[512];
        ssize_t got = read(output_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // At the end of output an unfinished last line is returned as it is, and after that an
        // empty string.
        if (got <= 0)
            return std::exchange(buffered_, std::string());
        buffered_.append(chunk, std::size_t(got));
    }
}

void ShellProcess::signal(int number) {
    kill(pid_, number);
}

Finished ShellProcess::finish() {
    // The order matters: closing input lets a waiting child end, and draining output before the
    // wait keeps it from blocking on a full pipe.
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    std::string rest = readRest(output_, buffered_);
    int status = waitExit(pid_);
    pid_ = -1;
    return Finished{status, rest, wholeFile(errFile_)};
}

std::optional<std::string> ShellProcess::readLineWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (std::optional<std::string> line = takeLine(buffered_))
            return line;
        // Worked out anew each round, so partial lines do not extend the limit: with 10 s allowed
        // and a chunk after 4 s, the next poll waits at most 6 s.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched = {output_, POLLIN, 0};
        if (left.count() <= 0 || poll(&watched, 1, int(left.count())) <= 0)
            return std::nullopt;
        char chunk[512];
        ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0)
            return std::nullopt;
        buffered_.append(chunk, std::size_t(got));
    }
}

void ShellProcess::closeOutput() {
    if (output_ >= 0)
        close(output_);
    // Makes readRest skip the pipe and return only what was buffered.
    output_ = -1;
}

std::optional<Finished> ShellProcess::exitWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // Returns 0 while the child runs, so the loop looks again about every 10 ms. Input stays
        // open here, unlike in finish.
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_)
            break;
        if (done < 0 && errno != EINTR)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt; // the destructor kills it
        usleep(10000);
    }
    // Already waited for, so the destructor must not signal this number, which the system may
    // reuse.
    pid_ = -1;
    return Finished{exitStatus(status), readRest(output_, buffered_), wholeFile(errFile_)};
}
