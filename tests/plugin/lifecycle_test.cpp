// Starting and stopping the plug-in through the stand-in: what a start from nothing opens, what
// a stop saves, and that every start-up failure leaves nothing behind.

#include "child_process.h"
#include "default_settings.h"
#include "host/plugin_state.h"
#include "plugin_fixture.h"
#include "sanitizers.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

TEST_F(PluginTest, StartFromNothingOpensTheDefaultWindow) {
    start();
    standin::WindowInfo info = standin::windowInfo(window());
    EXPECT_EQ(info.className, "Verdantile");
    EXPECT_EQ(info.exStyle, 0x80u);
    EXPECT_EQ(info.style, 0x90000000u);
    EXPECT_EQ(info.rect.left, 0);
    EXPECT_EQ(info.rect.top, 64);
    EXPECT_EQ(info.rect.right - info.rect.left, 72);
    EXPECT_EQ(info.rect.bottom - info.rect.top, 72);
    EXPECT_TRUE(info.visible);
    EXPECT_TRUE(info.topmost);
    EXPECT_TRUE(info.sticky);
    EXPECT_EQ(info.registeredMessages,
              (std::vector<UINT>{MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE}));

    standin::pump();
    // random(30/100) on 256 cells: 77 expected, far inside these bounds.
    std::size_t live = paintedCells().size();
    EXPECT_GT(live, 40u);
    EXPECT_LT(live, 120u);
}

TEST_F(PluginTest, StopWritesEveryWrittenKeyAtItsDefault) {
    start();
    endPlugin(instance);
    EXPECT_TRUE(standin::windows().empty());
    EXPECT_EQ(settingsFile(), defaultSettingsFile());
}

// The release's sample settings file: the written defaults in the order a stop writes them,
// then the rule. In the Windows line ends it ships with, a run leaves it as it was.
TEST_F(PluginTest, SampleSettingsFileHoldsEveryDefault) {
    std::ifstream sample(VERDANTILE_SAMPLE_SETTINGS, std::ios::binary);
    ASSERT_TRUE(sample) << VERDANTILE_SAMPLE_SETTINGS;
    std::vector<std::string> entries;
    std::string shipped;
    for (std::string line; std::getline(sample, line);) {
        shipped += line + "\r\n";
        if (!line.empty() && line[0] != '#')
            entries.push_back(line);
    }
    std::vector<std::string> expected;
    for (const DefaultSetting &setting : defaultSettings)
        expected.push_back(settingLine(setting));
    expected.push_back("verdantile.variation: 23/3");
    expected.push_back("verdantile.restart_stale: 0");
    EXPECT_EQ(entries, expected);

    writeSettings(shipped);
    start();
    endPlugin(instance);
    EXPECT_EQ(settingsFile(), shipped);
}

TEST_F(PluginTest, MovedWindowStartsAgainWhereItWasLeft) {
    start();
    standin::drag(window(), 10, 10, 300, 200);
    EXPECT_EQ(standin::windowInfo(window()).rect.left, 300);
    endPlugin(instance);
    start();
    standin::WindowInfo info = standin::windowInfo(window());
    EXPECT_EQ(info.rect.left, 300);
    EXPECT_EQ(info.rect.top, 264);
}

// Alt+F4 and a window manager's close reach the window's close message; the shell owns the
// plug-in's lifetime, so the window stays, keeps running, and a stop saves where it was moved.
TEST_F(PluginTest, CloseRequestsLeaveTheWindowRunning) {
    writeSettings("verdantile.step_interval: -1\n");
    start();
    standin::drag(window(), 10, 10, 300, 200);
    standin::altF4(window());
    standin::closeRequest(window());
    ASSERT_EQ(standin::windows().size(), 1u);
    standin::broadcast("@BBHidePlugins");
    EXPECT_FALSE(standin::windowInfo(window()).visible);
    endPlugin(instance);
    EXPECT_NE(settingsFile().find("verdantile.x: 300\nverdantile.y: 264\n"), std::string::npos)
        << settingsFile();
}

// A window destroyed behind the plug-in's back has no position to save: the file keeps the
// one it had, and the stop still releases everything once.
TEST_F(PluginTest, StopAfterTheWindowVanishedKeepsTheSavedPosition) {
    writeSettings("verdantile.x: 300\nverdantile.y: 200\n");
    start();
    DestroyWindow(window());
    ASSERT_TRUE(standin::windows().empty());
    endPlugin(instance);
    EXPECT_NE(settingsFile().find("verdantile.x: 300\nverdantile.y: 200\n"), std::string::npos)
        << settingsFile();
    start();
    EXPECT_EQ(standin::windowInfo(window()).rect.left, 300);
}

TEST_F(PluginTest, SettingsFileIsNamedAfterThePluginNotTheModule) {
    instance = standin::registerModule(folder.file("Renamed.so"));
    writeSettings("verdantile.x_num: 32\n");
    start();
    standin::WindowInfo info = standin::windowInfo(window());
    EXPECT_EQ(info.rect.right - info.rect.left, 136);
}

TEST_F(PluginTest, BoardSizesBelowOneAreTakenAsOne) {
    writeSettings("verdantile.x_num: 0\nverdantile.y_num: -5\n");
    start();
    standin::WindowInfo info = standin::windowInfo(window());
    EXPECT_EQ(info.rect.right - info.rect.left, 12);
    EXPECT_EQ(info.rect.bottom - info.rect.top, 12);
    standin::advance(3000); // a one-cell board steps like any other
    endPlugin(instance);
    EXPECT_NE(settingsFile().find("verdantile.x_num: 1\n"), std::string::npos);
}

TEST_F(PluginTest, SecondStartWhileRunningIsRefusedAndChangesNothing) {
    start();
    HWND first = window();
    EXPECT_EQ(beginPlugin(instance), 1);
    ASSERT_EQ(standin::windows().size(), 1u);
    EXPECT_EQ(standin::windows().front(), first);
    EXPECT_TRUE(standin::messageBoxes().empty());
}

TEST_F(PluginTest, PluginInfoTexts) {
    struct Case {
        int field;
        const char *text;
    };
    const Case cases[] = {
        {1, "Verdantile"}, {2, "0.0.0"},       {0, "Verdantile"},
        {7, "Verdantile"}, {-1, "Verdantile"}, {INT_MIN, "Verdantile"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_STREQ(pluginInfo(c.field), c.text);
    }
    for (int field = 3; field <= 6; ++field) {
        SCOPED_TRACE(field);
        EXPECT_GT(std::string(pluginInfo(field)).size(), 0u);
        EXPECT_STRNE(pluginInfo(field), "Verdantile");
    }
    // The release date: year-month-day of the first release, then month-day of this one.
    EXPECT_TRUE(std::regex_match(pluginInfo(4), std::regex(R"(\d{4}-\d{2}-\d{2}/\d{2}-\d{2})")))
        << pluginInfo(4);
}

// Each failure shows its message, answers 1 and leaves nothing: the next start succeeds (the
// class was unregistered) and a stop after the failure writes no file.
TEST_F(PluginTest, StartFailuresLeaveNothingBehind) {
    struct Case {
        const char *name;
        void (*arm)();
        const char *settings;
        const char *message;
    };
    const Case cases[] = {
        {"class", standin::failNextRegisterClass, "", "RegisterClass failed"},
        {"window", standin::failNextCreateWindow, "", "CreateWindowEx failed"},
        {"board too large", [] {}, "verdantile.x_num: 2147483647\n", "Out of memory"},
        {"counts too large", [] {}, "verdantile.x_num: 46340\nverdantile.y_num: 46340\n",
         "Out of memory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        standin::recordCalls(true);
        instance = standin::registerModule(folder.file("Verdantile.so"));
        std::remove(folder.file("Verdantile.rc").c_str());
        if (*c.settings)
            writeSettings(c.settings);
        c.arm();
        EXPECT_EQ(beginPlugin(instance), 1);
        ASSERT_EQ(standin::messageBoxes().size(), 1u);
        standin::MessageBoxShown box = standin::messageBoxes().front();
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "Verdantile");
        EXPECT_EQ(box.type, 0x52010u);
        EXPECT_TRUE(standin::windows().empty());
        endPlugin(instance);
        if (*c.settings)
            EXPECT_EQ(settingsFile(), c.settings);
        else
            EXPECT_EQ(settingsFile(), "");
        writeSettings("");
        EXPECT_EQ(beginPlugin(instance), 0);
        endPlugin(instance);
    }
}

// A path that would be cut names another file: the plug-in refuses to start rather than read
// and save the wrong settings.
TEST_F(PluginTest, ModulePathTooLongForTheSettingsPathIsRefused) {
    const std::string folderPath = folder.path().string() + "/";
    const std::size_t room = 259 - folderPath.size();
    struct Case {
        const char *name;
        std::string module;
        int result;
    };
    const Case cases[] = {
        {"settings path just fits", folderPath + std::string(room - 14, 'd') + "/M.so", 0},
        {"settings path one too long", folderPath + std::string(room - 13, 'd') + "/M.so", 1},
        {"module name cut", folderPath + std::string(400, 'm') + ".so", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset();
        standin::recordCalls(true);
        instance = standin::registerModule(c.module);
        EXPECT_EQ(beginPlugin(instance), c.result);
        if (c.result == 1) {
            ASSERT_EQ(standin::messageBoxes().size(), 1u);
            EXPECT_EQ(standin::messageBoxes().front().text, "Plug-in path too long");
            EXPECT_TRUE(standin::windows().empty());
            for (const standin::Call &call : standin::calls())
                EXPECT_NE(call.function.rfind("Read", 0), 0u) << call.function;
        }
        endPlugin(instance);
    }
}

// A module whose file name cannot be read at all is refused with that reason, not as a long
// path, and before any setting is read.
TEST_F(PluginTest, UnreadableModuleFileNameHasItsOwnReason) {
    standin::reset();
    standin::recordCalls(true);   // the reset turned the log off
    HINSTANCE unknown = instance; // the reset forgot its file name
    EXPECT_EQ(beginPlugin(unknown), 1);
    ASSERT_EQ(standin::messageBoxes().size(), 1u);
    EXPECT_EQ(standin::messageBoxes().front().text, "Cannot find the plug-in's own file");
    EXPECT_TRUE(standin::windows().empty());
    for (const standin::Call &call : standin::calls())
        EXPECT_NE(call.function.rfind("Read", 0), 0u) << call.function;
    endPlugin(unknown);
    EXPECT_EQ(pluginState.board, nullptr);
}

#ifndef VERDANTILE_ASAN
// A real failing allocation, in a child whose address space is too small for the board.
TEST_F(PluginTest, FailedAllocationIsReportedAsOutOfMemory) {
    writeSettings("verdantile.x_num: 20000\nverdantile.y_num: 20000\n");
    int status = exitStatusInChild([this] {
        rlimit limit = {256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &limit);
        int result = beginPlugin(instance);
        bool reported = standin::messageBoxes().size() == 1 &&
                        standin::messageBoxes().front().text == "Out of memory" &&
                        standin::windows().empty();
        return result == 1 && reported ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}
#endif

} // namespace
