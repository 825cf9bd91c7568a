// Boards with known outcomes, run through every step path (the reference, stepBoard and each
// kernel forced in turn). The literal boards are narrower than a vector; the generated ones are
// wide enough that the vector kernels' full vectors, their overlapping last vector and the
// column wrap between them all meet live cells.

#include "reference_step.h"
#include "step_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StepCase {
    const char *name;
    std::vector<std::string> board;
    const char *rule;
    std::vector<std::string> next;
    const char *counts; // neighbour counts row-major, or empty when not checked
};

// Small boards make the wrap visible in the counts. On 1x1 all eight neighbours are the cell
// itself. On 2x2 the left and right neighbours are one cell, the upper and lower ones another, and
// the four diagonals a third, so a single live cell gives 0, 2, 2, 4.
const std::vector<StepCase> &stepCases() {
    // In the row of odd bytes the literal is split before the A to end the hex escape, which would
    // otherwise take the A as a further digit.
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

// Writes one character per cell to match StepCase::counts. The -1 and 99 that neighbourCounts uses
// for a cell without one clear count become a question mark, which no expected text contains.
std::string countText(const std::vector<int> &counts) {
    std::string text;
    for (int n : counts)
        text += n >= 0 && n <= 9 ? static_cast<char>('0' + n) : '?';
    return text;
}

// Widths around the vector kernels' 16 and 32 cells.
const int wideWidths[] = {31, 33, 47, 63, 64, 65, 97};

struct WideCase {
    std::string name;
    int x_num, y_num;
    std::vector<char> board;
    const char *rule;
    std::vector<char> next;
};

// Cells are given as row and column, the reverse order of the sizes. One board size is added
// before the remainder, so positions just outside wrap: at width 31, column -1 becomes 30 and
// column 31 becomes 0. A position more than one board size below zero would still index wrongly.
std::vector<char> cellsAt(int x_num, int y_num, const std::vector<std::pair<int, int>> &cells) {
    std::vector<char> board(static_cast<std::size_t>(x_num) * y_num, CELL_DEAD);
    for (const auto &[r, c] : cells)
        board[static_cast<std::size_t>((r + y_num) % y_num) * x_num + (c + x_num) % x_num] =
            CELL_ALIVE;
    return board;
}

// Blinkers across each edge and the corner, and the one-row board, at each wide width.
std::vector<WideCase> wideCases() {
    std::vector<WideCase> cases;
    for (int w : wideWidths) {
        const std::string width = " at width " + std::to_string(w);
        // The live cells lie in columns w - 1, 0 and 1 of row 2, so the upright blinker that
        // follows stands in column 0 and depends on counts carried over from the last column.
        cases.push_back({"blinker across the left and right edge" + width, w, 5,
                         cellsAt(w, 5, {{2, -1}, {2, 0}, {2, 1}}), "23/3",
                         cellsAt(w, 5, {{1, 0}, {2, 0}, {3, 0}})});
        // Starts in rows 5, 0 and 1 of the last column and turns into row 0, columns w - 2, w - 1
        // and 0, so one step crosses both pairs of edges.
        cases.push_back({"blinker across the top and bottom edge in the last column" + width, w, 6,
                         cellsAt(w, 6, {{-1, w - 1}, {0, w - 1}, {1, w - 1}}), "23/3",
                         cellsAt(w, 6, {{0, w - 2}, {0, w - 1}, {0, w}})});
        cases.push_back({"blinker in the middle of the last vector" + width, w, 5,
                         cellsAt(w, 5, {{2, w - 5}, {2, w - 4}, {2, w - 3}}), "23/3",
                         cellsAt(w, 5, {{1, w - 4}, {2, w - 4}, {3, w - 4}})});
        // One row: a cell counts its left and right neighbour three times and itself twice.
        cases.push_back({"one row, a cell on the wrap" + width, w, 1, cellsAt(w, 1, {{0, 0}}),
                         "23/3", cellsAt(w, 1, {{0, -1}, {0, 0}, {0, 1}})});
        // Cell 1 lies between the two live cells and counts each three times, which makes 6. Cells
        // 0 and 2 count only themselves, twice, and die because the rule has no survival digits.
        cases.push_back({"one row, birth on six only" + width, w, 1,
                         cellsAt(w, 1, {{0, 0}, {0, 2}}), "/6", cellsAt(w, 1, {{0, 1}})});
        std::vector<char> full(static_cast<std::size_t>(w) * 3, CELL_ALIVE);
        cases.push_back({"all live survives on eight" + width, w, 3, full, "8/", full});
        // The live cell has no live neighbour, but with no survival digits it dies. The eight
        // cells around it count one and stay dead, so a 3x3 hole is left in an otherwise full
        // board.
        cases.push_back(
            {"birth on zero around one cell" + width, w, 4, cellsAt(w, 4, {{0, w - 1}}), "/0", [&] {
                 std::vector<char> next(static_cast<std::size_t>(w) * 4, CELL_ALIVE);
                 // The hole is centred on row 0 and the last column, so it wraps to rows 3, 0 and
                 // 1 and to columns w - 2, w - 1 and 0.
                 for (int r : {-1, 0, 1})
                     for (int c : {w - 2, w - 1, w})
                         next[static_cast<std::size_t>((r + 4) % 4) * w + c % w] = CELL_DEAD;
                 return next;
             }()});
    }
    return cases;
}

class StepPathTest : public testing::TestWithParam<StepPath> {
  protected:
    void SetUp() override {
        if (!GetParam().runs)
            GTEST_SKIP() << skipReason(GetParam());
    }
};

TEST_P(StepPathTest, KnownBoards) {
    const StepPath &path = GetParam();
    for (const StepCase &c : stepCases()) {
        SCOPED_TRACE(c.name);
        // The width comes from the first row alone, so all rows of a case must have the same
        // length.
        const int x_num = static_cast<int>(c.board[0].size());
        const int y_num = static_cast<int>(c.board.size());
        std::vector<char> board = boardFromRows(c.board);
        EXPECT_EQ(
            boardRows(stepped(path.step, board, x_num, y_num, ruleFrom(c.rule)), x_num, y_num),
            c.next);
        // The counts do not depend on the case's rule, because neighbourCounts steps the board
        // under rules of its own.
        if (*c.counts) {
            EXPECT_EQ(countText(neighbourCounts(path.step, board, x_num, y_num)), c.counts);
        }
    }
}

TEST_P(StepPathTest, WideBoardsAcrossEveryEdge) {
    const StepPath &path = GetParam();
    for (const WideCase &c : wideCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boardRows(stepped(path.step, c.board, c.x_num, c.y_num, ruleFrom(c.rule)),
                            c.x_num, c.y_num),
                  boardRows(c.next, c.x_num, c.y_num));
        // The next board alone can hide a wrong count: under 23/3 a cell with 4 neighbours and one
        // with 5 both end up dead. Comparing every count with the reference's closes that gap.
        EXPECT_EQ(neighbourCounts(path.step, c.board, c.x_num, c.y_num),
                  neighbourCounts(referenceStep, c.board, c.x_num, c.y_num));
    }
}

// Reads the grid itself, where neighbourCounts works the counts out from the boards. Only the
// reference is held to this; the other paths are checked by their results.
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
        // The grid has a border one cell wide on each side, so its rows are x_num + 2 long and the
        // board starts at row 1, column 1. On a board 5 wide the first cell is at index 1 * 7 + 1
        // = 8.
        for (int r = 1; r <= y_num; ++r)
            for (int col = 1; col <= x_num; ++col)
                inner.push_back(counts[r * (x_num + 2) + col]);
        EXPECT_EQ(countText(inner), c.counts);
    }
}

// Positions wrap by remainder alone, so top and left may grow without limit but must not be
// negative.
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
TEST_P(StepPathTest, GliderCrossesTheCornerAndComesBack) {
    const StepPath &path = GetParam();
    struct Size {
        int x_num, y_num;
    };
    const Size sizes[] = {{10, 10}, {13, 7}, {20, 18}, {37, 9}, {70, 5}};
    const LifeRule rule = ruleFrom("23/3");
    for (const Size &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x_num << "x" << size.y_num);
        // Starting here, the glider ends one row and one column short of the corner. Its first
        // shift touches the last row and column, and the second carries it across.
        const int top = size.y_num - 4;
        const int left = size.x_num - 4;
        std::vector<char> board = gliderAt(size.x_num, size.y_num, top, left);
        const std::vector<char> start = board;
        std::vector<unsigned char> counts(countsBytes(size.x_num, size.y_num));
        // This many shifts is a multiple of both the width and the height, so row and column are
        // back together. For 70x5 that is 350 shifts, or 1400 generations.
        const int laps = size.x_num * size.y_num;
        for (int k = 1; k <= laps; ++k) {
            for (int g = 0; g < 4; ++g)
                path.step(board.data(), counts.data(), size.x_num, size.y_num, rule);
            // Checking after each shift stops at the first wrong position, before the fault can
            // spread over the board.
            ASSERT_EQ(board, gliderAt(size.x_num, size.y_num, top + k, left + k))
                << "after " << 4 * k << " generations";
        }
        EXPECT_EQ(board, start);
    }
}

// The reference is among these paths, so the known boards also check the step that the random
// tests measure the kernels against.
INSTANTIATE_TEST_SUITE_P(Paths, StepPathTest, testing::ValuesIn(allStepPaths()),
                         [](const testing::TestParamInfo<StepPath> &info) {
                             return stepPathName(info.param);
                         });

} // namespace
