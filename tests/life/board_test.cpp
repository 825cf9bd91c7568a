/*
 * Tests which board sizes are accepted and how many bytes the board and its counts grid take.
 */
#include "life/board.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct FitsCase {
    int x_num, y_num;
    bool fits;
};

TEST(BoardFitsTest, ChecksBothGridsAgainstTheIntRange) {
    // The counts grid sets the limit: (46338 + 2) squared is 2147395600, just under INT_MAX, while
    // (46339 + 2) squared is 2147488281, just over.
    const FitsCase cases[] = {
        {1, 1, true},
        {16, 16, true},
        {0, 16, false},
        {16, 0, false},
        {-1, -1, false},
        {INT_MIN, -1, false},  // product positive, sizes not
        {46338, 46338, true},  // both grids just fit
        {46339, 46339, false}, // the board fits, its counts grid does not
        {INT_MAX, 1, false},
        {INT_MAX / 3 - 2, 1, true},
        {INT_MAX, INT_MAX, false},
    };
    for (const FitsCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x_num << " x " << c.y_num);
        EXPECT_EQ(boardFits(c.x_num, c.y_num), c.fits);
    }
}

TEST(BoardFitsTest, SizesHaveAHaloOnlyOnTheCounts) {
    EXPECT_EQ(boardBytes(16, 16), 256u);
    // One extra cell on every side: (16 + 2) * (16 + 2) = 324.
    EXPECT_EQ(countsBytes(16, 16), 324u);
    EXPECT_EQ(boardBytes(46338, 46338), 46338u * 46338u);
    EXPECT_EQ(countsBytes(1, 1), 9u);
}

} // namespace
