// The view on surfaces made by the test: the shrink that fits, averaging, the plain glyphs and
// the sign that says what is cut.
#include "render.h"
#include "standin/screen.h"
#include "view.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::uint32_t DARK = 0x1E2A38, LIGHT = 0x58D68D;

standin::Surface filled(int width, int height, std::uint32_t colour) {
    return standin::Surface{width, height,
                            std::vector<std::uint32_t>(std::size_t(width) * height, colour)};
}

int linesOf(const std::string &text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

TEST(ViewTest, FitChoosesTheSmallestShrinkThatFits) {
    const ViewChoice plainFit{0, true};
    struct Case {
        int width, height;
        TerminalSize room;
        int columns, rows; // of the picture
    };
    // clang-format off
    //  pixels      room       picture
    const Case cases[] = {
        {72, 72,    {0, 0},    72, 36},  // no limit known: every pixel
        {72, 72,    {79, 58},  72, 36},
        {72, 72,    {79, 22},  36, 18},  // 1:2
        {72, 72,    {72, 36},  72, 36},  // exactly
        {72, 72,    {71, 36},  36, 18},
        {1030, 20,  {100, 50}, 94, 1},   // 1:11, by the width
        {5, 3,      {1, 2},    1, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                     std::to_string(c.room.columns) + "x" + std::to_string(c.room.rows));
        std::string text = viewText(filled(c.width, c.height, DARK), plainFit, c.room);
        EXPECT_EQ(linesOf(text), c.rows);
        EXPECT_EQ(int(text.find('\n')), c.columns);
        EXPECT_EQ(text.find("cut"), std::string::npos);
    }
}

TEST(ViewTest, AFixedShrinkIsCutWithASign) {
    std::string text = viewText(filled(72, 72, DARK), ViewChoice{1, true}, {40, 10});
    ASSERT_EQ(linesOf(text), 10);
    EXPECT_EQ(text.find('\n'), 40u);
    EXPECT_EQ(
        text.substr(text.rfind('\n', text.size() - 2) + 1),
        std::string("-- cut: 32 px right, 54 px bottom not shown (view fit) --").substr(0, 40) +
            "\n");
    text = viewText(filled(72, 72, DARK), ViewChoice{2, true}, {100, 100});
    EXPECT_EQ(linesOf(text), 18);
    EXPECT_EQ(text.find('\n'), 36u);
    EXPECT_EQ(viewText(filled(72, 72, DARK), ViewChoice{}, {0, 1}),
              "(terminal too small for the view)\n");
}

TEST(ViewTest, PlainGlyphsShowWhichHalfIsLit) {
    // Columns: both rows lit, the upper one, the lower one, neither; a dark padding pixel first.
    standin::Surface surface{
        5, 2, {DARK, LIGHT, LIGHT, DARK, DARK, DARK, LIGHT, DARK, LIGHT, DARK}};
    PictureFormat format;
    format.plain = true;
    EXPECT_EQ(renderPicture(surface, format), " #'. \n");
    // Near the background's colour (a gradient in it) stays blank.
    surface.pixels[1] = surface.pixels[6] = DARK + 0x101010;
    EXPECT_EQ(renderPicture(surface, format), "  '. \n");
}

TEST(ViewTest, PlainBackgroundIsTheCommonestColourOfALargeWindow) {
    // A quarter of the 4 by 4 cells lit, on a grid the background sample must not follow.
    standin::Surface surface = filled(520, 520, DARK);
    for (int y = 0; y < 520; ++y)
        for (int x = 0; x < 520; ++x)
            if ((x / 4) % 2 == 0 && (y / 4) % 2 == 0)
                surface.pixels[std::size_t(y) * 520 + x] = LIGHT;
    PictureFormat format;
    format.plain = true;
    const std::string text = renderPicture(surface, format);
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 65 * 65 * 4 * 2);
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 520 * 260 - 65 * 65 * 4 * 2);
}

TEST(ViewTest, ShrinkingAveragesEachSquare) {
    // Two by two: black, white, black, white: mid grey.
    standin::Surface surface{2, 2, {0x000000, 0xFEFEFE, 0x000000, 0xFEFEFE}};
    PictureFormat format;
    format.shrink = 2;
    EXPECT_EQ(renderPicture(surface, format), "\x1b[38;2;127;127;127m\xe2\x96\x80\x1b[0m\n");
    // Plain: lit when at least half the square is.
    format.plain = true;
    EXPECT_EQ(renderPicture(surface, format), "'\n");
}

TEST(ViewTest, PlainWhenAskedOrTheTerminalIsDumb) {
    struct Case {
        const char *noColour; // null: unset
        const char *term;
        bool plain;
    };
    const Case cases[] = {
        {nullptr, "xterm-256color", false},
        {"1", "xterm", true},
        {"", "xterm", false},
        {nullptr, "dumb", true},
        {nullptr, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.noColour ? c.noColour : "(unset)") + " " +
                     (c.term ? c.term : "(unset)"));
        c.noColour ? setenv("NO_COLOR", c.noColour, 1) : unsetenv("NO_COLOR");
        c.term ? setenv("TERM", c.term, 1) : unsetenv("TERM");
        EXPECT_EQ(wantsPlainView(), c.plain);
    }
}

} // namespace
