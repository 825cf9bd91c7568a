/*
 * Tests the text and numbers made for reports: a status line built from a set of facts, its
 * breaking into lines of a given width, and the packing of hit-test points.
 */
#include "hostkit/report_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportLinesTest, TheStatusLineCarriesEveryFactBothShellsKnow) {
    hostkit::StatusFacts facts;
    facts.elapsedMs = 12345;
    facts.ticks = 7;
    // Milliseconds are printed as seconds with three decimals, and position, visibility and step
    // are left out while the facts are at their defaults.
    EXPECT_EQ(hostkit::statusLine(facts), "time 12.345 s, ticks 7, stopped");
    facts.running = true;
    // The four values are left, top, right and bottom: 67 - (-5) and 136 - 64 both give 72.
    facts.rect = {-5, 64, 67, 136};
    facts.visible = true;
    facts.periodMs = 250;
    facts.paused = hostkit::pausedAfter(false, "@Verdantile.pause");
    facts.coalescedMs = 1500;
    EXPECT_EQ(hostkit::statusLine(facts),
              "time 12.345 s, ticks 7, was behind: ticks coalesced, 1.500 s dropped, at -5,64 size "
              "72x72, shown, not topmost, step every 250 ms, paused");
    // A message that is not recognised leaves the paused state as it was, which is why the capital
    // R below still gives true.
    EXPECT_FALSE(hostkit::pausedAfter(true, "@Verdantile.resume"));
    EXPECT_TRUE(hostkit::pausedAfter(true, "@Verdantile.Resume")) << "matched byte by byte";
}

// Broken after the commas between fields, never inside one that fits; every field kept.
TEST(ReportLinesTest, AStatusLineFitsTheWidthLineByLine) {
    const std::string line = "time 10.001 s, ticks 10, at 0,64 size 72x72, shown, not topmost, "
                             "step every 1000 ms, paused";
    struct Case {
        int width;
        std::vector<std::string> lines;
    };
    // Width 0 means no breaking. At 12, a field that is too long is cut and its rest dropped:
    // "step every 1000 ms," becomes "step every 1", while "not topmost," fits exactly.
    const Case cases[] = {
        {0, {line}},
        {200, {line}},
        {79,
         {"time 10.001 s, ticks 10, at 0,64 size 72x72, shown, not topmost,",
          "step every 1000 ms, paused"}},
        {40,
         {"time 10.001 s, ticks 10,", "at 0,64 size 72x72, shown, not topmost,",
          "step every 1000 ms, paused"}},
        {12,
         {"time 10.001", "ticks 10,", "at 0,64 size", "shown,", "not topmost,", "step every 1",
          "paused"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(hostkit::fitToWidth(line, c.width), c.lines);
    }
}

TEST(ReportLinesTest, HitPointsPackNegativeCoordinatesAsWords) {
    std::vector<std::int32_t> points = hostkit::hitTestPoints({-1, -2, 9, 8});
    ASSERT_EQ(points.size(), 6u);
    // The low word holds x and the high word y, so -1 and -2 become FFFF and FFFE. The last point
    // is the centre: (-1 + 9) / 2 = 4 and (-2 + 8) / 2 = 3.
    EXPECT_EQ(std::uint32_t(points[0]), 0xFFFEFFFFu);
    EXPECT_EQ(std::uint32_t(points[5]), 0x00030004u);
    EXPECT_EQ(hostkit::infoLine(6, nullptr), "email: ");
}

} // namespace
