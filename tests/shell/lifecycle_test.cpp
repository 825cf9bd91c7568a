// Every way verdantile-shell can end (end of input, Ctrl-C, termination, hang-up) stops the
// plug-in and saves its settings; its tick count runs on over a stop and a start. What a start
// and a stop do on both hosts is in tests/e2e.
#include "plugin_folder.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// The status line's tick count adds up over stops and starts in one run.
TEST(ShellLifecycleTest, TicksCountAcrossStopAndStart) {
    PluginFolder plugin;
    Finished run = plugin.run("wait 5000\nstatus\nstop\nstart\nwait 2500\nstatus\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "time 5.000 s, ticks 5,")) << run.out;
    EXPECT_TRUE(contains(run.out, "time 7.500 s, ticks 7,")) << run.out;
}

TEST(ShellLifecycleTest, EndOfInputStopsThePluginAndSaves) {
    struct Case {
        const char *name;
        bool fromScript;
    };
    const Case cases[] = {{"standard input", false}, {"script", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginFolder plugin;
        Finished run;
        if (c.fromScript) {
            run = plugin.run("drag 200 100"); // no line end, no quit
        } else {
            plugin.folder().write("input.txt", "drag 200 100\n");
            run = runShell(
                {"--plugin", plugin.folder().path().string(), "--virtual-time", "--no-render"},
                plugin.folder().file("input.txt"));
        }
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "200");
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "164");
    }
}

// In real time, waiting on input that never ends: only the signal can stop it.
TEST(ShellLifecycleTest, StopSignalsEndTheRunCleanly) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        PluginFolder plugin;
        ShellProcess shell({"--plugin", plugin.folder().path().string(), "--no-render"});
        shell.send("drag 300 200\nstatus\n");
        std::string status = shell.readLine(); // the loop runs, so the handler is in place
        EXPECT_TRUE(contains(status, "at 300,264")) << status;
        shell.signal(signalNumber);
        Finished run = shell.finish();
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "300");
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "264");
    }
}

} // namespace
