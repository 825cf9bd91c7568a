/*
 * Checks MakeStyleGradient, the numbered style records and the flag that suspends painting, by
 * counting or reading the pixels of a small window. The fixture opens a paint on a 10 by 8 popup
 * before each test and closes it afterwards; paintRect blackens the whole surface, draws the
 * rectangle under test and hands back the pixels, so that one case leaves nothing behind for the
 * next.
 */
#include "standin/process.h"
#include "standin/recording.h"
#include "standin/screen.h"
#include "standin/style.h"
#include "test_window.h"

#include <climits>
#include <csignal>
#include <set>

namespace {

class StyleTest : public StandinTest {
  protected:
    void SetUp() override {
        StandinTest::SetUp();
        window = createWindow(0, 0, 10, 8, WS_POPUP);
        dc = BeginPaint(window, &paint);
    }
    void TearDown() override {
        EndPaint(window, &paint);
        StandinTest::TearDown();
    }
    // Paints onto a cleared surface and returns it.
    standin::Surface paintRect(RECT rect, StyleItem &style, bool border) {
        RECT all{0, 0, 10, 8};
        StyleItem black{0, 0};
        MakeStyleGradient(dc, &all, &black, false);
        MakeStyleGradient(dc, &rect, &style, border);
        return standin::surface(window);
    }
    HWND window = nullptr;
    HDC dc = nullptr;
    PAINTSTRUCT paint{};
};

int paintedCount(const standin::Surface &s) {
    int count = 0;
    // Black counts as unpainted, so styles measured this way need a non-zero colour.
    for (std::uint32_t p : s.pixels)
        count += p != 0;
    return count;
}

} // namespace

TEST_F(StyleTest, TheDefaultThemeHasNineDistinctRecords) {
    std::set<std::uint32_t> colours;
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(GetSettingPtr(i), &standin::style(i));
        colours.insert(standin::style(i).color);
        EXPECT_NE(standin::style(i).color, standin::style(i).borderColor);
    }
    EXPECT_EQ(colours.size(), 9u);
    EXPECT_EQ(GetSettingPtr(0), nullptr);
    EXPECT_EQ(GetSettingPtr(10), nullptr);
    // Out of range, the pointer lookup answers null, while the reference lookup has no such answer
    // and throws.
    EXPECT_THROW(standin::style(10), std::out_of_range);
}

TEST_F(StyleTest, ResetRestoresTheTheme) {
    std::uint32_t original = standin::style(1).color;
    standin::style(1).color = 0x123456;
    standin::reset();
    EXPECT_EQ(standin::style(1).color, original);
}

TEST_F(StyleTest, RectanglesAreClippedToTheSurface) {
    StyleItem white{0xFFFFFF, 0xFFFFFF};
    struct Case {
        const char *name;
        RECT rect;
        int painted;
    };
    // Right and bottom are exclusive: {2, 2, 5, 4} covers 3 by 2 = 6 pixels, and {-3, -3, 2, 2}
    // keeps only the 2 by 2 that lie on the surface. The whole int range gives 10 * 8 = 80; a
    // width taken as right - left in int would overflow there.
    const Case cases[] = {
        {"inside", {2, 2, 5, 4}, 6},
        {"over the top left corner", {-3, -3, 2, 2}, 4},
        {"over the bottom right corner", {8, 6, 100, 100}, 4},
        {"the whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 80},
        {"wholly outside", {20, 20, 30, 30}, 0},
        {"wholly left of it", {-10, 0, -1, 8}, 0},
        {"inverted", {5, 5, 2, 2}, 0},
        {"empty", {3, 3, 3, 6}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paintedCount(paintRect(c.rect, white, false)), c.painted);
        EXPECT_EQ(paintedCount(paintRect(c.rect, white, true)), c.painted);
    }
}

TEST_F(StyleTest, BorderIsOnePixelInsideTheRectangle) {
    StyleItem style{0x00AA00, 0xFF0000};
    standin::Surface s = paintRect(RECT{1, 1, 5, 5}, style, true);
    // The rectangle spans pixels 1 to 4 both ways, so the border is rows and columns 1 and 4, and
    // the fill is 2 to 3.
    EXPECT_EQ(s.at(1, 1), 0xFF0000u);
    EXPECT_EQ(s.at(4, 2), 0xFF0000u);
    EXPECT_EQ(s.at(2, 4), 0xFF0000u);
    EXPECT_EQ(s.at(2, 2), 0x00AA00u);
    EXPECT_EQ(s.at(3, 3), 0x00AA00u);
    EXPECT_EQ(s.at(5, 5), 0u);
    s = paintRect(RECT{1, 1, 5, 5}, style, false);
    EXPECT_EQ(s.at(1, 1), 0x00AA00u);
}

TEST_F(StyleTest, NullArgumentsPaintNothing) {
    RECT rect{0, 0, 10, 8};
    StyleItem white{0xFFFFFF, 0};
    paintRect(RECT{0, 0, 0, 0}, white, false);
    MakeStyleGradient(nullptr, &rect, &white, true);
    MakeStyleGradient(dc, nullptr, &white, true);
    MakeStyleGradient(dc, &rect, nullptr, true);
    EXPECT_EQ(paintedCount(standin::surface(window)), 0);
}

TEST_F(StyleTest, GradientsAreSkippedWhileTheFlagIsSet) {
    volatile std::sig_atomic_t stop = 0;
    standin::skipGradientsWhile(&stop);
    RECT all{0, 0, 10, 8};
    standin::clearCalls();
    stop = 1;
    // The black fill in paintRect is skipped as well, so the zero count means a surface not
    // touched since its creation.
    EXPECT_EQ(paintedCount(paintRect(all, standin::style(9), false)), 0);
    EXPECT_TRUE(standin::calls().empty());
    stop = 0;
    EXPECT_EQ(paintedCount(paintRect(all, standin::style(9), false)), 80);
    // One call for the black fill and one for the rectangle.
    EXPECT_EQ(standin::calls().size(), 2u);
    standin::skipGradientsWhile(nullptr);
    stop = 1;
    EXPECT_EQ(paintedCount(paintRect(all, standin::style(9), false)), 80);
}
