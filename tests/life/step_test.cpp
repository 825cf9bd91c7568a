// Boards with known outcomes, run through every step path (the reference and the fast ones).

#include "reference_step.h"
#include "step_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One board, its rule and the board expected after one step. Rows must be non-empty and equally
// long, because the tests take the width from the first row alone.
struct StepCase {
    const char *name;
    std::vector<std::string> board;
    const char *rule;
    std::vector<std::string> next;
    const char *counts; // neighbour counts row-major, or empty when not checked
};

const std::vector<StepCase> &stepCases() {
    // On small boards the torus counts one cell several times. On 2x2 with the top-left cell
    // alive, left and right are the same neighbour, so the cell beside it counts 2, the one below
    // 2 and the diagonal one 4, giving "0224". In the last case "\x80" and "A" are separate
    // literals because the hex escape would otherwise take the A as another digit.
    static const std::vector<StepCase> cases = {
        {"single cell on 1x1 counts itself eight times", {"#"}, "23/3", {"."}, "8"},
        {"single cell on 1x1 survives on eight", {"#"}, "8/", {"#"}, "8"},
        {"one column three rows", {".", "#", "."}, "23/3", {"#", "#", "#"}, "323"},
        {"one row three columns", {".#."}, "23/3", {"###"}, "323"},
        {"2x2 with one live cell", {"#.", ".."}, "23/3", {"..", ".."}, "0224"},
        {"2x2 with one live cell, birth on two", {"#.", ".."}, "/2", {".#", "#."}, "0224"},
        {"3x3 all live dies", {"###", "###", "###"}, "23/3", {"...", "...", "..."}, "888888888"},
        {"4x4 corners are a block across the corners",
         {"#..#", "....", "....", "#..#"},
         "23/3",
         {"#..#", "....", "....", "#..#"},
         "3223"
         "2112"
         "2112"
         "3223"},
        {"blinker across the left and right edge",
         {".....", ".....", "##..#", ".....", "....."},
         "23/3",
         {".....", "#....", "#....", "#....", "....."},
         ""},
        {"blinker across the edge turns back",
         {".....", "#....", "#....", "#....", "....."},
         "23/3",
         {".....", ".....", "##..#", ".....", "....."},
         ""},
        {"dead board stays dead",
         {".....", ".....", "....."},
         "23/3",
         {".....", ".....", "....."},
         "000000000000000"},
        {"birth on zero fills a dead board",
         {".....", ".....", "....."},
         "23/03",
         {"#####", "#####", "#####"},
         ""},
        {"birth on zero only where nothing lives",
         {"........", "........", "...#....", "........", "........"},
         "/0",
         {"########", "##...###", "##...###", "##...###", "########"},
         ""},
        {"empty rule clears the board", {"##.", ".##", "#.#"}, "", {"...", "...", "..."}, ""},
        {"rule without digits clears the board", {"##.", ".##"}, "ab/c", {"...", "..."}, ""},
        {"bytes other than the live cell are dead",
         {"x\x01\xa3 ", "0.+*",
          "\x7f\xff\x80"
          "A"},
         "/0",
         {"####", "####", "####"},
         ""},
    };
    return cases;
}

// One character per cell, so a mismatch prints as digits that line up with the table. The -1 and
// 99 from neighbourCounts become '?', which no table entry contains.
std::string countText(const std::vector<int> &counts) {
    std::string text;
    for (int n : counts)
        text += n >= 0 && n <= 9 ? static_cast<char>('0' + n) : '?';
    return text;
}

TEST(StepBoardTest, KnownBoardsOnEveryPath) {
    for (const StepPath &path : allStepPaths())
        for (const StepCase &c : stepCases()) {
            SCOPED_TRACE(testing::Message() << path.name << ": " << c.name);
            const int x_num = static_cast<int>(c.board[0].size());
            const int y_num = static_cast<int>(c.board.size());
            std::vector<char> board = boardFromRows(c.board);
            // stepped takes its board by value, so board still holds the starting position for the
            // count check below.
            EXPECT_EQ(
                boardRows(stepped(path.step, board, x_num, y_num, ruleFrom(c.rule)), x_num, y_num),
                c.next);
            if (*c.counts) {
                EXPECT_EQ(countText(neighbourCounts(path.step, board, x_num, y_num)), c.counts);
            }
        }
}

// Reads the reference's grid directly, where the test above infers counts from which cells live.
TEST(StepBoardTest, ReferenceLeavesTheTorusCountsInTheGrid) {
    for (const StepCase &c : stepCases()) {
        if (!*c.counts)
            continue;
        SCOPED_TRACE(c.name);
        const int x_num = static_cast<int>(c.board[0].size());
        const int y_num = static_cast<int>(c.board.size());
        std::vector<char> board = boardFromRows(c.board);
        std::vector<unsigned char> counts(countsBytes(x_num, y_num), 0xCD);
        LifeRule rule = ruleFrom(c.rule);
        referenceStep(board.data(), counts.data(), x_num, y_num, rule);
        std::vector<int> inner;
        // The grid has a border one cell wide on each side, so a row takes x_num + 2 entries and
        // the board's first cell sits at row 1, column 1. With three columns that is index 1 * 5 +
        // 1 = 6.
        for (int r = 1; r <= y_num; ++r)
            for (int col = 1; col <= x_num; ++col)
                inner.push_back(counts[r * (x_num + 2) + col]);
        EXPECT_EQ(countText(inner), c.counts);
    }
}

// top and left may lie beyond the board, since each cell wraps separately. On 13x7 with top 5 the
// three rows land on 5, 6 and 0.
std::vector<char> gliderAt(int x_num, int y_num, int top, int left) {
    static const char *const shape[] = {".#.", "..#", "###"};
    std::vector<char> board(static_cast<std::size_t>(x_num) * y_num, CELL_DEAD);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (shape[r][c] == CELL_ALIVE)
                board[((top + r) % y_num) * x_num + (left + c) % x_num] = CELL_ALIVE;
    return board;
}

// Every four generations the glider is one cell further right and down, also while it crosses
// the bottom-right corner; after a full lap of the torus it is back where it started.
TEST(StepBoardTest, GliderCrossesTheCornerAndComesBack) {
    struct Size {
        int x_num, y_num;
    };
    const Size sizes[] = {{10, 10}, {13, 7}, {20, 18}};
    const LifeRule rule = ruleFrom("23/3");
    for (const StepPath &path : allStepPaths())
        for (const Size &size : sizes) {
            SCOPED_TRACE(testing::Message()
                         << path.name << ": " << size.x_num << "x" << size.y_num);
            // Leaves one free row and column before the edge: on 10x10 the glider fills rows 6 to
            // 8, and at k = 2 its last row and column have wrapped to 0.
            const int top = size.y_num - 4;
            const int left = size.x_num - 4;
            std::vector<char> board = gliderAt(size.x_num, size.y_num, top, left);
            const std::vector<char> start = board;
            // One grid serves all generations, so each step after the first meets the counts left
            // by the previous one.
            std::vector<unsigned char> counts(countsBytes(size.x_num, size.y_num));
            // The product is a multiple of both sides, so both offsets are back at their start
            // together. On 13x7 that takes 91 moves, or 364 generations.
            const int laps = size.x_num * size.y_num;
            for (int k = 1; k <= laps; ++k) {
                for (int g = 0; g < 4; ++g)
                    path.step(board.data(), counts.data(), size.x_num, size.y_num, rule);
                ASSERT_EQ(board, gliderAt(size.x_num, size.y_num, top + k, left + k))
                    << "after " << 4 * k << " generations";
            }
            EXPECT_EQ(board, start);
        }
}

} // namespace
