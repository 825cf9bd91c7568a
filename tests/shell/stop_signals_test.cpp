// Stop requests in the middle of long work, and a closed output: each ends the run within a
// moment through the usual stop, so the moved window's place is saved.
#include "plugin_folder.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Work that would take minutes uncut; the limit leaves room for a slow sanitized build.
constexpr auto EXIT_LIMIT = 10s;

// "at X,Y" of a status line.
std::pair<std::string, std::string> placeIn(const std::string &status) {
    std::size_t at = status.find(" at ");
    std::size_t comma = status.find(',', at);
    std::size_t end = status.find(' ', comma);
    if (at == std::string::npos || comma == std::string::npos || end == std::string::npos)
        return {"?", "?"};
    return {status.substr(at + 4, comma - at - 4), status.substr(comma + 1, end - comma - 1)};
}

struct LongWork {
    const char *name;
    const char *settings;
    const char *commands; // sent after the window has been moved and its status read
};

const char BIG_BOARD[] = "verdantile.x_num: 4096\nverdantile.y_num: 4096\n"
                         "verdantile.cell_width: 1\nverdantile.cell_height: 1\n"
                         "verdantile.init: none\n";

std::string repeated(const std::string &line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i)
        lines += line;
    return lines;
}

TEST(ShellStopSignalsTest, AStopRequestEndsLongWorkAndSaves) {
    const std::string fullBoard = "broadcast @Verdantile.init random(100/100)\n";
    // clang-format off
    const LongWork works[] = {
        // work                 settings                           commands
        {"catching up ticks",   "verdantile.step_interval: 10\n",  "wait 100000000000\n"},
        {"huge paints",         BIG_BOARD,                         nullptr},
        {"big snapshots",       BIG_BOARD,                         nullptr},
    };
    // clang-format on
    for (const LongWork &work : works) {
        for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(work.name) + ", " + strsignal(signalNumber));
            PluginFolder plugin;
            plugin.writeSettings(work.settings);
            std::string commands;
            if (work.commands)
                commands = work.commands;
            else if (std::strcmp(work.name, "huge paints") == 0)
                commands = fullBoard + repeated("click\n", 50);
            else
                commands = fullBoard +
                           repeated("snapshot " + plugin.folder().file("big.png") + " 4\n", 20);
            ShellProcess shell(
                {"--plugin", plugin.folder().path().string(), "--virtual-time", "--no-render"});
            shell.send("drag 300 200\nstatus\n");
            std::optional<std::string> status = shell.readLineWithin(EXIT_LIMIT);
            ASSERT_TRUE(status);
            shell.send(commands);
            std::this_thread::sleep_for(300ms); // well into the work
            shell.signal(signalNumber);
            std::optional<Finished> run = shell.exitWithin(EXIT_LIMIT);
            ASSERT_TRUE(run) << "still running";
            EXPECT_EQ(run->status, 0) << run->err;
            const auto [x, y] = placeIn(*status);
            EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), x) << *status;
            EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), y) << *status;
        }
    }
}

TEST(ShellStopSignalsTest, AClosedOutputStopsTheRunAndSaves) {
    PluginFolder plugin;
    ShellProcess shell({"--plugin", plugin.folder().path().string(), "--no-render"});
    shell.send("drag 300 200\nstatus\n");
    std::optional<std::string> status = shell.readLineWithin(EXIT_LIMIT);
    ASSERT_TRUE(status);
    shell.closeOutput();
    shell.send("status\n"); // written into the closed pipe
    std::optional<Finished> run = shell.exitWithin(EXIT_LIMIT);
    ASSERT_TRUE(run) << "still running";
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err, "");
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "300");
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "264");
}

// The shell with its output on a pipe the test never reads, errors on it too or in a file.
struct StalledShell {
    pid_t pid = -1;
    int input = -1;
    int output = -1; // read only after the exit
};

StalledShell startStalled(const std::vector<std::string> &args, bool errorsToo,
                          const std::string &errFile) {
    int in[2], out[2];
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (errorsToo)
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    StalledShell shell;
    shell.pid = spawnShell(args, actions);
    close(in[0]);
    close(out[1]);
    shell.input = in[1];
    shell.output = out[0];
    return shell;
}

// Reads up to the end of the first line, once the shell is running and has said something.
bool firstLineWithin(int fd, std::chrono::milliseconds limit) {
    pollfd watched = {fd, POLLIN, 0};
    char byte = 0;
    while (byte != '\n') {
        if (poll(&watched, 1, int(limit.count())) <= 0 || read(fd, &byte, 1) != 1)
            return false;
    }
    return true;
}

// The exit status, -1 when it did not exit normally, nullopt when it still runs at the limit.
std::optional<int> exitStatusWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShellStopSignalsTest, AStopRequestIsHonouredWhileNobodyReadsTheOutput) {
    // Far more output than a pipe holds, on standard output and on standard error.
    const std::string flood = repeated("help\n", 2000) + repeated("bogus\n", 2000);
    for (bool errorsToo : {false, true}) {
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(errorsToo ? "output and errors" : "output") + ", " +
                         strsignal(signalNumber));
            PluginFolder plugin;
            const std::string errFile = plugin.folder().file("err.txt");
            StalledShell shell = startStalled(
                {"--plugin", plugin.folder().path().string(), "--no-render"}, errorsToo, errFile);
            const std::string start = "drag 300 200\nstatus\n";
            ASSERT_EQ(write(shell.input, start.data(), start.size()), ssize_t(start.size()));
            EXPECT_TRUE(firstLineWithin(shell.output, EXIT_LIMIT)) << "not started";
            ASSERT_EQ(write(shell.input, flood.data(), flood.size()), ssize_t(flood.size()));
            std::this_thread::sleep_for(300ms); // long stuck in a write by now
            kill(shell.pid, signalNumber);
            std::optional<int> status = exitStatusWithin(shell.pid, EXIT_LIMIT);
            if (!status) {
                kill(shell.pid, SIGKILL);
                waitpid(shell.pid, nullptr, 0);
            }
            close(shell.input);
            close(shell.output);
            ASSERT_TRUE(status) << "still running";
            EXPECT_EQ(*status, 0);
            EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "300");
            EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "264");
        }
    }
}

} // namespace
