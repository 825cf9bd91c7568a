/*
 * Tests that formatted text is cut to the buffer's size and terminated.
 */
#include "life/format_bounded.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FormatBoundedTest, CutTextIsTerminatedInTheLastByte) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // The whole text would be "abcdef1234"; seven characters and the terminator fill the eight
    // bytes.
    formatBounded(buffer, sizeof buffer, "%s%d", "abcdef", 1234);
    EXPECT_STREQ(buffer, "abcdef1");
}

TEST(FormatBoundedTest, FittingTextIsWhole) {
    char buffer[80];
    formatBounded(buffer, sizeof buffer, "%s%s.rc", "dir/", "Verdantile");
    EXPECT_STREQ(buffer, "dir/Verdantile.rc");
}

TEST(FormatBoundedTest, SizeOneLeavesAnEmptyText) {
    char buffer[2] = {'x', 'y'};
    // The size passed is one less than the array's, so the second byte shows any write past it.
    formatBounded(buffer, 1, "%s", "long");
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'y');
}

} // namespace
