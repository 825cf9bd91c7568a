/*
 * Tests when the pump sends WM_PAINT to an invalidated window and what BeginPaint hands to its
 * procedure. The fixture's reaction runs a BeginPaint and EndPaint pair and stores the device
 * context, the update rectangle and the erase flag, which tests read after standin::pump has run.
 * The window is created hidden, so the first paint waits until a test shows it.
 */
#include "standin/clock.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "test_window.h"

namespace {

class PaintTest : public StandinTest {
  protected:
    void SetUp() override {
        StandinTest::SetUp();
        react(WM_PAINT, [this](HWND w, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT paint;
            dc = BeginPaint(w, &paint);
            update = paint.rcPaint;
            erase = paint.fErase;
            EndPaint(w, &paint);
            return DefWindowProcA(w, WM_PAINT, 0, 0);
        });
        window = createWindow(0, 0, 8, 6, WS_POPUP);
    }
    HWND window = nullptr;
    HDC dc = nullptr;
    RECT update{};
    BOOL erase = FALSE;
};

} // namespace

TEST_F(PaintTest, InvalidationsCoalesceIntoOnePaintPerPump) {
    ShowWindow(window, SW_SHOWNA);
    standin::pump();
    standin::clearDeliveries();
    // The first mark asks for no erasing and the second covers one pixel. Together the three must
    // still give the whole 8 by 6 client area with erasing asked for.
    InvalidateRect(window, nullptr, FALSE);
    RECT part{1, 1, 2, 2};
    InvalidateRect(window, &part, TRUE);
    InvalidateRect(window, nullptr, TRUE);
    EXPECT_TRUE(messagesTo(window).empty()) << "invalidation only marks";
    standin::pump();
    standin::pump();
    EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    // Showing the window gave one paint and the three marks together gave the other; the second
    // pump found nothing left to do.
    EXPECT_EQ(standin::windowInfo(window).paints, 2);
    EXPECT_EQ((std::vector<LONG>{update.left, update.top, update.right, update.bottom}),
              (std::vector<LONG>{0, 0, 8, 6}));
    EXPECT_TRUE(erase) << "the procedure left erasing to the painter";
}

TEST_F(PaintTest, HiddenWindowsPaintWhenShown) {
    InvalidateRect(window, nullptr, TRUE);
    standin::pump();
    EXPECT_EQ(standin::windowInfo(window).paints, 0);
    ShowWindow(window, SW_SHOWNA);
    standin::pump();
    EXPECT_EQ(standin::windowInfo(window).paints, 1);
}

TEST_F(PaintTest, BeginPaintValidatesAndDrawsOntoTheClientSurface) {
    ShowWindow(window, SW_SHOWNA);
    standin::pump();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(standin::windowInfo(window).paints, 1);

    // Painting outside a paint message still reaches the same surface, and asks for nothing.
    PAINTSTRUCT paint;
    HDC again = BeginPaint(window, &paint);
    EXPECT_EQ(again, dc);
    EXPECT_EQ(paint.rcPaint.right, 0) << "nothing was pending";
    // Right and bottom edges are exclusive: the cell covers x 2 to 3 and y 1 to 2, so the pixel at
    // 4, 2 stays 0.
    RECT cell{2, 1, 4, 3};
    MakeStyleGradient(again, &cell, &standin::style(7), false);
    EndPaint(window, &paint);
    standin::Surface pixels = standin::surface(window);
    EXPECT_EQ(pixels.at(2, 1), standin::style(7).color);
    EXPECT_EQ(pixels.at(3, 2), standin::style(7).color);
    EXPECT_EQ(pixels.at(4, 2), 0u);
    standin::pump();
    EXPECT_EQ(standin::windowInfo(window).paints, 1);
}

// As a message loop does: WM_PAINT comes again until the window is validated.
TEST_F(PaintTest, PaintRepeatsUntilValidated) {
    int unvalidated = 2;
    react(WM_PAINT, [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        // Starting from 2, two messages return with the window still marked. The third finds 0 and
        // goes to the default procedure, which validates, so one pump makes three paints.
        if (unvalidated-- > 0)
            return 0;
        return DefWindowProcA(w, WM_PAINT, 0, 0);
    });
    ShowWindow(window, SW_SHOWNA);
    standin::pump();
    EXPECT_EQ(standin::windowInfo(window).paints, 3);
    standin::pump();
    EXPECT_EQ(standin::windowInfo(window).paints, 3);

    // One that never validates is cut off per pump, never hangs it.
    react(WM_PAINT, [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; });
    InvalidateRect(window, nullptr, FALSE);
    standin::pump();
    // The 16 is how many paints one pump gives a window that stays marked.
    EXPECT_EQ(standin::windowInfo(window).paints, 3 + 16);
}
