// The desktop view inside the test's own process, over a stand-in window of its own: a flood
// of exposures is taken in bounded batches, each batch repaints an exposed window once, and
// the repaint is the window system's, not a call of the plug-in's. Counted, not timed.
#include "desktop.h"
#include "standin/clock.h"
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "waiter/waiter.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

LRESULT CALLBACK paintingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

constexpr int EXPOSURES = 1000;

TEST(ExposeBatchTest, AnExposureFloodIsTakenInBoundedBatchesOfOneRepaintEach) {
    XDisplay x;
    if (!std::getenv("DISPLAY") || !x.connected())
        GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
    standin::reset();
    HINSTANCE module = standin::registerModule("/tmp/ExposeTest.so");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = paintingProcedure;
    windowClass.hInstance = module;
    windowClass.lpszClassName = "ExposeTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    std::string error;
    ASSERT_TRUE(desktop::open("", error)) << error;
    HWND window = CreateWindowExA(0, "ExposeTest", nullptr, WS_POPUP | WS_VISIBLE, 40, 50, 64, 64,
                                  nullptr, nullptr, module, nullptr);
    standin::pump();
    desktop::follow();
    xcb_window_t shown = 0;
    ASSERT_TRUE(eventually([&] { return (shown = x.findByClass("ExposeTest")) != 0; }));
    ASSERT_TRUE(eventually([&] {
        desktop::handleEvents();
        return x.viewable(shown);
    }));
    // What mapping brought (the server's own exposure) is taken first.
    ASSERT_TRUE(desktop::roundTrip());
    for (int i = 0;
         i < 100 && (desktop::eventsPending() ||
                     waiter::waitOn(desktop::eventFd(), POLLIN, waiter::Deadline::afterMs(50)) ==
                         waiter::Woke::Ready);
         ++i)
        desktop::handleEvents();
    standin::recordCalls(true);
    const int paintsBefore = standin::windowInfo(window).paints;

    x.sendExposures(shown, EXPOSURES);
    int taken = 0, batches = 0, rounds = 0;
    while (taken < EXPOSURES && ++rounds < 10 * EXPOSURES) {
        if (!desktop::eventsPending())
            waiter::waitOn(desktop::eventFd(), POLLIN, waiter::Deadline::afterMs(100));
        ASSERT_TRUE(desktop::handleEvents());
        const int batch = desktop::lastBatchSize();
        EXPECT_LE(batch, desktop::EVENTS_PER_BATCH);
        if (batch == 0)
            continue;
        taken += batch;
        ++batches;
        // One repaint a batch, however many exposures it held.
        EXPECT_EQ(standin::windowInfo(window).paints, paintsBefore + batches);
    }
    EXPECT_EQ(taken, EXPOSURES);
    EXPECT_GE(batches, EXPOSURES / desktop::EVENTS_PER_BATCH);
    const std::vector<standin::Call> calls = standin::calls();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const standin::Call &call) {
        return call.function == "InvalidateRect";
    })) << "the view's repaint was logged as the plug-in's call";
    DestroyWindow(window);
    desktop::close();
    standin::reset();
}

} // namespace
