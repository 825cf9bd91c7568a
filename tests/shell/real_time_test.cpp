// Real time with ticks that take longer than their period: commands are still read and
// answered, and the status says the ticks are being coalesced.
#include "plugin_folder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(ShellRealTimeTest, CommandsAreAnsweredWhenTicksFallBehind) {
    PluginFolder plugin;
    // Every 10 ms a generation and a paint of about 300 000 live cells.
    plugin.writeSettings("verdantile.x_num: 1024\nverdantile.y_num: 1024\n"
                         "verdantile.step_interval: 10\n");
    ShellProcess shell({"--plugin", plugin.folder().path().string(), "--no-render"});
    shell.send("status\n");
    std::optional<std::string> first = shell.readLineWithin(20s);
    ASSERT_TRUE(first) << "no answer";
    // Held still for far longer than a period, as a busy machine can hold any process: on
    // waking the ticks are due many times over, and only one is delivered.
    shell.signal(SIGSTOP);
    std::this_thread::sleep_for(300ms);
    shell.signal(SIGCONT);
    shell.send("wait 50\nstatus\n");
    std::optional<std::string> second = shell.readLineWithin(20s);
    ASSERT_TRUE(second) << "no answer";
    // Behind, or caught up again by the time of the status: either way the stall was dropped.
    const std::size_t at = second->find("behind: ticks coalesced, ");
    ASSERT_NE(at, std::string::npos) << *second;
    const double dropped =
        std::atof(second->c_str() + at + std::strlen("behind: ticks coalesced, "));
    EXPECT_GE(dropped, 0.2) << *second;
    shell.send("quit\n");
    std::optional<Finished> run = shell.exitWithin(20s);
    ASSERT_TRUE(run) << "still running";
    EXPECT_EQ(run->status, 0) << run->err;
}

} // namespace
