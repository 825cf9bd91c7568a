// endPlugin after a failed start: whatever failed, and whether or not an earlier run came
// before, the plug-in holds nothing, and stopping it makes no platform call at all: no second
// release, no window to read a position from, no settings written.

#include "host/plugin_state.h"
#include "plugin_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StartFailure {
    const char *name;
    void (*arm)();
    const char *settings; // added to the settings file
};

const StartFailure failures[] = {
    {"class", standin::failNextRegisterClass, ""},
    {"window", standin::failNextCreateWindow, ""},
    {"board too large", [] {}, "verdantile.x_num: 2147483647\n"},
    {"counts too large", [] {}, "verdantile.x_num: 46340\nverdantile.y_num: 46340\n"},
};

const char position[] = "verdantile.x: 7\nverdantile.y: 9\n";

TEST_F(PluginTest, StopAfterAFailedStartTouchesNothing) {
    for (bool afterARun : {false, true}) {
        for (const StartFailure &f : failures) {
            SCOPED_TRACE(std::string(f.name) + (afterARun ? ", after a run" : ", first start"));
            standin::reset();
            instance = standin::registerModule(folder.file("Verdantile.so"));
            if (afterARun) {
                writeSettings(position);
                start();
                standin::advance(3000);
                endPlugin(instance);
            }
            const std::string before = std::string(position) + f.settings;
            writeSettings(before);
            f.arm();
            ASSERT_EQ(beginPlugin(instance), 1);
            EXPECT_EQ(pluginState.hwnd, nullptr);
            EXPECT_EQ(pluginState.board, nullptr);
            EXPECT_EQ(pluginState.counts, nullptr);
            EXPECT_TRUE(standin::windows().empty());

            standin::clearCalls();
            endPlugin(instance);
            endPlugin(instance);
            EXPECT_TRUE(standin::calls().empty()) << standin::calls().front().function;
            EXPECT_EQ(settingsFile(), before);

            // Nothing stale is left to trip the next start.
            writeSettings(position);
            start();
            EXPECT_EQ(standin::windowInfo(window()).rect.left, 7);
            endPlugin(instance);
        }
    }
}

} // namespace
