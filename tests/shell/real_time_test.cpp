// Real time with ticks that take longer than their period: commands are still read and
// answered, and the status says the ticks are being coalesced.
#include "plugin_folder.h"

#include <chrono>
#include <gtest/gtest.h>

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
    shell.send("wait 500\nstatus\n");
    std::optional<std::string> second = shell.readLineWithin(20s);
    ASSERT_TRUE(second) << "no answer";
    EXPECT_NE(second->find(", behind: ticks coalesced, "), std::string::npos) << *second;
    shell.send("quit\n");
    std::optional<Finished> run = shell.exitWithin(20s);
    ASSERT_TRUE(run) << "still running";
    EXPECT_EQ(run->status, 0) << run->err;
}

} // namespace
