/*
 * Checks how SnapWindowToEdge edits a pending WINDOWPOS. The table cases run through the
 * parameterised SnapTest on records without a window; two more tests take the size from a real
 * window and change the size of the screen. The tests read the record back after the call and
 * never apply it to a window.
 */
#include "standin/screen.h"
#include "test_window.h"

#include <climits>

namespace {

struct SnapCase {
    const char *name;
    int x, y, cx, cy;
    UINT flags;
    int distance;
    // The screen is 1280 by 1024 here, so a 72-pixel square touches the right edge at 1280 - 72 =
    // 1208 and the bottom at 1024 - 72 = 952.
    int snappedX, snappedY;
};

//  name                            x      y     cx   cy  flags        distance  x'     y'
const SnapCase snapCases[] = {
    {"far from every edge", 500, 500, 72, 72, 0, 10, 500, 500},
    {"left within reach", 10, 500, 72, 72, 0, 10, 0, 500},
    {"left just out of reach", 11, 500, 72, 72, 0, 10, 11, 500},
    {"left beyond the screen", -9, 500, 72, 72, 0, 10, 0, 500},
    {"right edge within reach", 1200, 500, 72, 72, 0, 10, 1208, 500},
    {"top beyond the screen", 500, -4, 72, 72, 0, 10, 500, 0},
    {"bottom", 500, 945, 72, 72, 0, 10, 500, 952},
    {"corner", 1213, 1, 72, 72, 0, 10, 1208, 0},
    {"no move: untouched", 3, 3, 72, 72, SWP_NOMOVE, 10, 3, 3},
    {"zero distance only exact", 1, 0, 72, 72, 0, 0, 1, 0},
    {"negative distance: untouched", 1, 1, 72, 72, 0, -5, 1, 1},
    {"screen-wide window: nearer edge", 3, 500, 1280, 72, 0, 10, 0, 500},
    {"huge distance: nearer edges", 900, 500, 72, 72, 0, INT_MAX, 1208, 952},
    {"extreme position", INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX, 1280 - INT_MAX, 0},
};

class SnapTest : public StandinTest, public testing::WithParamInterface<SnapCase> {};

} // namespace

TEST_P(SnapTest, SnapsAPendingMoveToTheScreenEdges) {
    const SnapCase &c = GetParam();
    WINDOWPOS pending{nullptr, nullptr, c.x, c.y, c.cx, c.cy, c.flags};
    SnapWindowToEdge(&pending, c.distance, true);
    EXPECT_EQ(pending.x, c.snappedX);
    EXPECT_EQ(pending.y, c.snappedY);
    EXPECT_EQ(pending.cx, c.cx);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapTest, testing::ValuesIn(snapCases));

using SnapWindowTest = StandinTest;

TEST_F(SnapWindowTest, AMoveKeepingItsSizeUsesTheWindowsSize) {
    HWND window = createWindow(0, 0, 100, 50);
    // SWP_NOSIZE makes the zero cx and cy void, so the window's own 100 by 50 counts: 1280 - 100 =
    // 1180 is 5 away and 1024 - 50 = 974 is 4 away.
    WINDOWPOS pending{window, nullptr, 1175, 970, 0, 0, SWP_NOSIZE | SWP_NOZORDER};
    SnapWindowToEdge(&pending, 10, true);
    EXPECT_EQ(pending.x, 1180);
    EXPECT_EQ(pending.y, 974);
    SnapWindowToEdge(nullptr, 10, true);
}

TEST_F(SnapWindowTest, TheScreenSizeCanBeSet) {
    standin::setScreen(800, 600);
    // 800 - 72 = 728 and 600 - 72 = 528, each 3 away.
    WINDOWPOS pending{nullptr, nullptr, 725, 525, 72, 72, 0};
    SnapWindowToEdge(&pending, 10, true);
    EXPECT_EQ(pending.x, 728);
    EXPECT_EQ(pending.y, 528);
}
