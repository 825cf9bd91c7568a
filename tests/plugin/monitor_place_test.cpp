// Where the window opens and stays when its saved place is on no monitor: moved onto the
// nearest one at start and when the display changes, and left alone when any part of it is on
// a monitor's work area.

#include "plugin_fixture.h"
#include "standin/screen.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A monitor of 1000 by 800 with a task bar of 30 at its foot, and a taller one to its right.
const std::vector<standin::Monitor> twoMonitors = {
    {{0, 0, 1000, 800}, {0, 0, 1000, 770}},
    {{1000, 0, 1920, 1080}, {1000, 0, 1920, 1080}},
};

class MonitorPlaceTest : public PluginTest {
  protected:
    RECT rect() const {
        RECT r{};
        GetWindowRect(window(), &r);
        return r;
    }
    std::vector<long long> savedPlace() const {
        const std::string saved = settingsFile();
        return {std::stoll(settingValue(saved, "verdantile.x:")),
                std::stoll(settingValue(saved, "verdantile.y:"))};
    }
};

TEST_F(MonitorPlaceTest, ASavedPlaceOnNoMonitorOpensOnTheNearest) {
    struct Case {
        const char *name;
        long long x, y;
        const char *extra;
        long long left, top;
    };
    // clang-format off
    const Case cases[] = {
        // name                                 x           y            extra                       left   top
        {"on a monitor stays",                  300,        300,         "",                         300,   300},
        {"partly on one stays",                 -50,        -50,         "",                         -50,   -50},
        {"partly on the second stays",          1900,       1060,        "",                         1900,  1060},
        {"far off up and right",                5000,       -3000,       "",                         1848,  0},
        {"off to the left",                     -500,       400,         "",                         0,     400},
        {"on the task bar only",                100,        780,         "",                         100,   698},
        {"below the shorter monitor",           500,        900,         "",                         500,   698},
        {"at the ends of the coordinates",      INT_MAX,    INT_MIN,     "",                         1848,  0},
        {"larger than the work area",           5000,       5000,        "verdantile.x_num: 300\n",  1000,  1008},
    };
    // clang-format on
    standin::setMonitors(twoMonitors);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings("verdantile.x: " + std::to_string(c.x) +
                      "\nverdantile.y: " + std::to_string(c.y) + "\n" + c.extra);
        start();
        const RECT r = rect();
        EXPECT_EQ((std::vector<long long>{r.left, r.top}), (std::vector<long long>{c.left, c.top}));
        endPlugin(instance);
        EXPECT_EQ(savedPlace(), (std::vector<long long>{c.left, c.top}));
    }
}

// The terminal view's screen is virtual: no place is off it, so a run there never moves a
// place saved on a desktop.
TEST_F(MonitorPlaceTest, OnAVirtualScreenNothingMoves) {
    standin::setVirtualScreen(true);
    writeSettings("verdantile.x: 5000\nverdantile.y: -3000\n");
    start();
    EXPECT_EQ(rect().left, 5000);
    EXPECT_EQ(rect().top, -3000);
    endPlugin(instance);
    EXPECT_EQ(savedPlace(), (std::vector<long long>{5000, -3000}));
}

// A monitor removed with the window on it: the window comes onto the one left, and the stop
// saves that place; a window still partly on a monitor is not moved.
TEST_F(MonitorPlaceTest, ADisplayChangeBringsAStrandedWindowBack) {
    standin::setMonitors(twoMonitors);
    writeSettings("verdantile.x: 1500\nverdantile.y: 300\n");
    start();
    ASSERT_EQ(rect().left, 1500);
    standin::setMonitors({twoMonitors[1]});
    standin::displayChanged();
    EXPECT_EQ(rect().left, 1500) << "still on a monitor";
    standin::setMonitors({twoMonitors[0]});
    standin::displayChanged();
    EXPECT_EQ((std::vector<long long>{rect().left, rect().top, rect().right - rect().left}),
              (std::vector<long long>{928, 300, 72}));
    endPlugin(instance);
    EXPECT_EQ(savedPlace(), (std::vector<long long>{928, 300}));
}

} // namespace
