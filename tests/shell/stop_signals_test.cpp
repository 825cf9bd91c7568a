// Stop requests in the middle of long work, and a closed output: each ends the run within a
// moment through the usual stop, so the moved window's place is saved.
#include "plugin_folder.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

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

} // namespace
