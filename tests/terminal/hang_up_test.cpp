// Closing the terminal the shell runs in: the kernel's SIGHUP stops the plug-in as Ctrl-C does,
// so the window's new place is saved, and the shell ends on its own.
#include "plugin_folder.h"
#include "pty_session.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalHangUpTest, ClosingTheTerminalStopsAndSaves) {
    for (const char *time : {"--virtual-time", ""}) {
        SCOPED_TRACE(*time ? "virtual time" : "real time");
        PluginFolder plugin;
        std::vector<std::string> args{"--plugin", plugin.folder().path().string()};
        if (*time)
            args.push_back(time);
        PtySession shell(args, 100, 40);
        shell.type("drag 300 200\rstatus\r");
        ASSERT_TRUE(shell.waitFor([](const ScreenModel &screen) {
            for (int y = 0; y < screen.rows(); ++y)
                if (screen.row(y).find("at 300,264") != std::string::npos)
                    return true;
            return false;
        }));
        EXPECT_EQ(shell.hangUp(), 0);
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "300");
        EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "264");
    }
}

} // namespace
