// MonitorFromRect and GetMonitorInfoA over the monitors a shell sets: the choice by overlap,
// then by the flag, and the answers for a handle or a record that names nothing.
#include "standin/screen.h"
#include "test_window.h"

#include <climits>
#include <vector>

namespace {

using MonitorTest = StandinTest;

// Left: 1000 by 800 with a task bar; right: 920 by 1080.
const std::vector<standin::Monitor> twoMonitors = {
    {{0, 0, 1000, 800}, {0, 0, 1000, 770}},
    {{1000, 0, 1920, 1080}, {1000, 0, 1920, 1080}},
};

// The monitor's rectangle and work area, or nothing for a null answer.
std::vector<LONG> answer(const RECT &rect, DWORD flags) {
    HMONITOR monitor = MonitorFromRect(&rect, flags);
    if (!monitor)
        return {};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetMonitorInfoA(monitor, &info));
    // The right edge tells the two monitors apart. The work area's bottom shows that the task bar
    // is left out: 770 on the left monitor, whose own bottom is 800. The flags are 1 for the
    // primary monitor and 0 otherwise.
    return {info.rcMonitor.left, info.rcMonitor.right, info.rcWork.bottom, LONG(info.dwFlags)};
}

// The two straddling rectangles are 150 by 50 and cross x = 1000. From 900 to 1050 the left
// monitor holds 100 * 50 = 5000 pixels and the right one 2500; starting at 950 swaps the shares.
// The rectangle at 500, 900 lies 100 below the left monitor but 428 short of the right one, so the
// left is nearer. At the ends of int a distance such as 0 - INT_MIN does not fit 32 bits, so the
// search for the nearest needs wider arithmetic.
TEST_F(MonitorTest, ChoosesByOverlapThenByTheFlag) {
    const std::vector<LONG> left = {0, 1000, 770, 1}, right = {1000, 1920, 1080, 0}, none = {};
    struct Case {
        const char *name;
        RECT rect;
        DWORD flags;
        std::vector<LONG> monitor;
    };
    // clang-format off
    const Case cases[] = {
        // name                            rect                           flags                     monitor
        {"inside the right one",           {1200, 100, 1300, 200},        MONITOR_DEFAULTTONULL,    right},
        {"more on the left than right",    {900, 10, 1050, 60},           MONITOR_DEFAULTTONULL,    left},
        {"more on the right than left",    {950, 10, 1100, 60},           MONITOR_DEFAULTTONULL,    right},
        {"on the task bar is on it",       {10, 780, 60, 790},            MONITOR_DEFAULTTONULL,    left},
        {"off both, none asked",           {5000, -3000, 5072, -2928},    MONITOR_DEFAULTTONULL,    none},
        {"off both, the primary",          {5000, -3000, 5072, -2928},    MONITOR_DEFAULTTOPRIMARY, left},
        {"off both, the nearest",          {5000, -3000, 5072, -2928},    MONITOR_DEFAULTTONEAREST, right},
        {"below the shorter, nearest",     {500, 900, 572, 972},          MONITOR_DEFAULTTONEAREST, left},
        {"empty, by its corner",           {1500, 50, 1500, 50},          MONITOR_DEFAULTTONULL,    right},
        {"at the ends, nearest",           {INT_MAX, INT_MIN, INT_MAX, INT_MIN}, MONITOR_DEFAULTTONEAREST, right},
    };
    // clang-format on
    standin::setMonitors(twoMonitors);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answer(c.rect, c.flags), c.monitor);
    }
}

TEST_F(MonitorTest, TheScreenOrAVirtualPlaneWhenNoMonitorsAreSet) {
    // With no monitor list the screen itself answers as one primary monitor, its work area as high
    // as the screen.
    standin::setScreen(320, 200);
    EXPECT_EQ(answer(RECT{5000, 5000, 5001, 5001}, MONITOR_DEFAULTTONEAREST),
              (std::vector<LONG>{0, 320, 200, 1}));
    // The plane spans the int range, so the same far rectangle now lies inside it and is found
    // even with the flag that gives null outside.
    standin::setVirtualScreen(true);
    EXPECT_EQ(answer(RECT{5000, 5000, 5001, 5001}, MONITOR_DEFAULTTONULL),
              (std::vector<LONG>{INT_MIN, INT_MAX, INT_MAX, 1}));
}

TEST_F(MonitorTest, InfoFailsForARecordTooSmallOrAHandleOfNoMonitor) {
    standin::setMonitors(twoMonitors);
    const RECT onRight{1200, 100, 1300, 200};
    HMONITOR right = MonitorFromRect(&onRight, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    // One byte short is already refused, so a caller has to fill in cbSize before asking.
    info.cbSize = sizeof info - 1;
    EXPECT_FALSE(GetMonitorInfoA(right, &info));
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetMonitorInfoA(nullptr, &info));
    EXPECT_FALSE(GetMonitorInfoA(right, nullptr));
    EXPECT_EQ(MonitorFromRect(nullptr, MONITOR_DEFAULTTONEAREST), nullptr);
    standin::setMonitors({twoMonitors[0]}); // the right one unplugged
    // The handle was good until the list changed, so it has to be checked against the monitors set
    // now.
    EXPECT_FALSE(GetMonitorInfoA(right, &info));
}

} // namespace
