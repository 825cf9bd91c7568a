/*
 * Follows SetWindowPos and the ways around it, dragging and a move from outside, through the pair
 * of messages they send. Reactions copy or edit the pending WINDOWPOS in WM_WINDOWPOSCHANGING, and
 * the tests then compare the rectangle the window ended with. A reaction stays in force until it
 * is replaced, for each window of the test, which matters where one test goes through several
 * stages.
 */
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "test_window.h"

#include <limits>

using standin::windowInfo;

using WindowPosTest = StandinTest;

namespace {

// Left, top, right and bottom on the screen, with right and bottom exclusive: a window of 30 by 40
// at 10, 20 gives {10, 20, 40, 60}. The window must exist.
std::vector<LONG> corners(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

TEST_F(WindowPosTest, SendsChangingThenAppliesThenSendsChanged) {
    HWND window = createWindow(10, 20, 30, 40);
    WINDOWPOS changing{}, changed{};
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        // Copied whole, because the record belongs to the sender and the pointer is good only
        // during the message.
        changing = *reinterpret_cast<WINDOWPOS *>(lParam);
        EXPECT_EQ(corners(changing.hwnd), (std::vector<LONG>{10, 20, 40, 60})) << "not yet moved";
        return 0;
    });
    react(WM_WINDOWPOSCHANGED, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        changed = *reinterpret_cast<WINDOWPOS *>(lParam);
        return 0;
    });
    // Drops the messages of the creation, so that the list below holds just those of the move.
    standin::clearDeliveries();
    ASSERT_TRUE(SetWindowPos(window, nullptr, 100, 200, 50, 60, SWP_NOZORDER));
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(changing.hwnd, window);
    EXPECT_EQ(changing.x, 100);
    EXPECT_EQ(changing.cy, 60);
    EXPECT_EQ(changing.flags, UINT(SWP_NOZORDER));
    EXPECT_EQ(changed.x, 100);
    EXPECT_EQ(corners(window), (std::vector<LONG>{100, 200, 150, 260}));
    EXPECT_EQ(standin::surface(window).width, 50);
    EXPECT_EQ(standin::surface(window).pixels.size(), 50u * 60u);
}

TEST_F(WindowPosTest, TheProcedureMayEditThePendingRecord) {
    HWND window = createWindow(10, 20, 30, 40);
    react(WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        auto *pending = reinterpret_cast<WINDOWPOS *>(lParam);
        pending->x = 0;
        // Adding SWP_NOSIZE makes the requested 99 by 99 void and the window keeps 30 by 40, while
        // y = 8 was not edited and stands: {0, 8, 0 + 30, 8 + 40}.
        pending->flags |= SWP_NOSIZE;
        return 0;
    });
    SetWindowPos(window, nullptr, 7, 8, 99, 99, SWP_NOZORDER);
    EXPECT_EQ(corners(window), (std::vector<LONG>{0, 8, 30, 48}));
}

TEST_F(WindowPosTest, KeepFlagsAndBands) {
    struct Case {
        const char *name;
        HWND insertAfter;
        int cx, cy;
        UINT flags;
        std::vector<LONG> rect;
        bool topmost;
    };
    // Without SWP_NOZORDER the insertAfter handle counts, so this set can change the band while
    // place and size stay; keepAll adds that flag, and HWND_TOPMOST is then ignored.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    const UINT keepAll = keep | SWP_NOZORDER;
    const UINT moveOnly = SWP_NOSIZE | SWP_NOZORDER;
    const UINT sizeOnly = SWP_NOMOVE | SWP_NOZORDER;
    // clang-format off
    const Case cases[] = {
        // name                       insertAfter     cx  cy  flags     rect              topmost
        {"into the topmost band",     HWND_TOPMOST,    3,  4, keep,     {10, 20, 40, 60}, true},
        {"out of it",                 HWND_NOTOPMOST,  3,  4, keep,     {10, 20, 40, 60}, false},
        {"no z-order keeps the band", HWND_TOPMOST,    3,  4, keepAll,  {10, 20, 40, 60}, false},
        {"top keeps the band",        HWND_TOP,        3,  4, keep,     {10, 20, 40, 60}, false},
        {"move only",                 nullptr,         3,  4, moveOnly, {1, 2, 31, 42},   false},
        {"size only",                 nullptr,         3,  4, sizeOnly, {10, 20, 13, 24}, false},
        {"negative size is empty",    nullptr,        -3, -4, sizeOnly, {10, 20, 10, 20}, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = createWindow(10, 20, 30, 40);
        // Each case asks for the place 1, 2, which only moveOnly lets through: {1, 2, 1 + 30, 2 +
        // 40}. sizeOnly gives 10 + 3 and 20 + 4, and a negative size is taken as 0.
        SetWindowPos(window, c.insertAfter, 1, 2, c.cx, c.cy, c.flags);
        EXPECT_EQ(corners(window), c.rect);
        EXPECT_EQ(windowInfo(window).topmost, c.topmost);
        DestroyWindow(window);
    }
}

TEST_F(WindowPosTest, NoMoveAndNoSizeCarryTheCurrentValues) {
    HWND window = createWindow(10, 20, 30, 40);
    WINDOWPOS seen{};
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        seen = *reinterpret_cast<WINDOWPOS *>(lParam);
        return 0;
    });
    // The zeros passed here are not what the procedure sees: place and size are filled in from the
    // window before the message goes out.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, 0x213);
    EXPECT_EQ((std::vector<int>{seen.x, seen.y, seen.cx, seen.cy}),
              (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(seen.hwndInsertAfter, HWND_TOPMOST);
}

// A window's size is its own wherever it is put. As the window system does, a move holds the
// place to the 16-bit range before the procedure sees it; a window created at the end of the
// coordinates is held where its whole rectangle fits, and so is one grown there.
TEST_F(WindowPosTest, AtTheEndsOfTheCoordinatesTheSizeIsKept) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    const UINT moveOnly = SWP_NOSIZE | SWP_NOZORDER;
    struct Case {
        const char *name;
        int x, y, cx, cy;
        UINT flags;
        std::vector<LONG> rect;
        // Shows that the place is held before the message: a request for 40000 arrives as 32767.
        int seenX; // in WM_WINDOWPOSCHANGING
    };
    // clang-format off
    const Case cases[] = {
        // name                x       y      cx  cy  flags         rect                           seenX
        {"to the far end",     MAX,    MAX,    0,  0, moveOnly,     {32767, 32767, 32797, 32807},  32767},
        {"to the near end",    MIN,    -40000, 0,  0, moveOnly,     {-32768, -32768, -32738, -32728}, -32768},
        {"past the far end",   40000,  20,     0,  0, moveOnly,     {32767, 20, 32797, 60},        32767},
        {"moved and sized",    MAX,    5,     50, 60, SWP_NOZORDER, {32767, 5, 32817, 65},         32767},
    };
    // clang-format on
    int seenX = 0;
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        seenX = reinterpret_cast<WINDOWPOS *>(lParam)->x;
        return 0;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = createWindow(10, 20, 30, 40);
        // The size is added after the place is held, so right may lie beyond the 16-bit range:
        // 32767 + 30 = 32797. MAX + 30 would not fit an int.
        SetWindowPos(window, nullptr, c.x, c.y, c.cx, c.cy, c.flags);
        EXPECT_EQ(corners(window), c.rect);
        EXPECT_EQ(seenX, c.seenX);
        DestroyWindow(window);
    }
    // Creation holds the place differently: x moves back by the width so that right is exactly
    // MAX, and MIN fits as it is.
    HWND created = createWindow(MAX, MIN, 30, 40);
    EXPECT_EQ(corners(created), (std::vector<LONG>{MAX - 30, MIN, MAX, MIN + 40}));
    // SWP_NOMOVE does not pin x here: growing from 30 to 99 pushes left to MAX - 99, as right
    // cannot pass MAX.
    SetWindowPos(created, nullptr, 0, 0, 99, 99, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(corners(created), (std::vector<LONG>{MAX - 99, MIN, MAX, MIN + 99}));
    // A procedure that moves the pending place past the end gets the place held too.
    react(WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        reinterpret_cast<WINDOWPOS *>(lParam)->x = MAX;
        return 0;
    });
    // The request itself is for 0, 0. The reaction turns x into MAX, which is held at MAX - 99 and
    // not at 32767, as the 16-bit range applies to the place requested and not to the procedure's
    // edit.
    SetWindowPos(created, nullptr, 0, 0, 0, 0, moveOnly);
    EXPECT_EQ(corners(created), (std::vector<LONG>{MAX - 99, 0, MAX, 99}));
    HWND dragged = createWindow(300, 300, 72, 72);
    // Replaces the reaction above, which would send the dragged window to MAX as well.
    react(WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; });
    react(WM_NCHITTEST, [](HWND, WPARAM, LPARAM) -> LRESULT { return HTCAPTION; });
    // A drag is held as a move is: 32767 + 72 = 32839.
    standin::drag(dragged, 1, 1, MAX, MAX);
    EXPECT_EQ(corners(dragged), (std::vector<LONG>{32767, 32767, 32839, 32839}));
}

// A move made outside (a window manager's) reaches the procedure as any move does: the pending
// place, which it may change, then the place taken; the answer is where the window ended.
TEST_F(WindowPosTest, AMoveFromOutsideIsAMoveTheProcedureSees) {
    HWND window = createWindow(10, 20, 30, 40);
    WINDOWPOS changing{};
    react(WM_WINDOWPOSCHANGING, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        auto *pending = reinterpret_cast<WINDOWPOS *>(lParam);
        // Copied before the edit, so changing keeps the 600 asked for while the window ends at
        // 604.
        changing = *pending;
        pending->x += 4; // a snap
        return 0;
    });
    standin::pump(); // its first paint
    standin::clearDeliveries();
    const RECT placed = standin::moveFromOutside(window, 600, 500);
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ((std::vector<int>{changing.x, changing.y, int(changing.flags)}),
              (std::vector<int>{600, 500, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE}));
    EXPECT_EQ((std::vector<LONG>{placed.left, placed.top, placed.right, placed.bottom}),
              (std::vector<LONG>{604, 500, 634, 540}));
    EXPECT_EQ(corners(window), (std::vector<LONG>{604, 500, 634, 540}));
}
