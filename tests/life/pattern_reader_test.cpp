// The pattern formats over a text source, one table per format: placement, the size rules and
// the malformed files that must give an empty board. Guard bytes on both sides of the board
// show that nothing outside it is touched; the same bytes fed one at a time must give the same.

#include "life/first_line.h"
#include "life/pattern_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>; // (row, column) of each live cell

// Bytes kept on each side of the board. A stray write that lands further out than this is not seen
// by the guard check.
constexpr std::size_t GUARD = 64;

// One byte a refill: every look-ahead meets the end of a block.
std::size_t refillOneByte(void *context, unsigned char *buffer, std::size_t) {
    // The context is the address of the caller's read pointer, so the position lasts from one
    // refill to the next. The text ends at its first zero byte.
    const char *&p = *static_cast<const char **>(context);
    // Zero bytes delivered means the end of the source. The pointer stays on the terminator, so a
    // further call reports the end again.
    if (*p == '\0')
        return 0;
    *buffer = static_cast<unsigned char>(*p++);
    return 1;
}

// Reads the contents onto a dead board that lies between two guard strips and returns the whole
// memory, so that a caller can check the strips as well as the cells. byBytes chooses between a
// source refilled one byte at a time and one over the whole text.
std::vector<char> readWhole(const std::string &contents, int x_num, int y_num, bool byBytes) {
    const std::size_t cells = static_cast<std::size_t>(x_num) * y_num;
    std::vector<char> memory(cells + 2 * GUARD, 'g');
    // The board is a view into memory, not an allocation of its own. Only its cells are set to
    // dead, so both strips keep their 'g'.
    Board board = memory.data() + GUARD;
    std::fill(board, board + cells, CELL_DEAD);
    ByteSource source;
    // The refill source gets the address of this pointer and moves it, so it has to live until
    // readPattern returns.
    const char *next = contents.c_str();
    if (byBytes)
        openRefillSource(source, refillOneByte, &next);
    else
        openTextSource(source, contents.c_str());
    readPattern(source, board, x_num, y_num);
    return memory;
}

// Reads the contents both ways, requires the same result, and returns the live cells row by row
// and from left to right. Cells are compared as vectors, so the expected lists in the tables must
// be written in that order too.
Cells readOnto(const std::string &contents, int x_num, int y_num) {
    const std::size_t cells = static_cast<std::size_t>(x_num) * y_num;
    std::vector<char> memory = readWhole(contents, x_num, y_num, false);
    // The guard strips are part of this comparison, so checking them once below covers both ways
    // of reading.
    EXPECT_EQ(readWhole(contents, x_num, y_num, true), memory);
    const char *board = memory.data() + GUARD;
    Cells live;
    for (int r = 0; r < y_num; ++r)
        for (int c = 0; c < x_num; ++c) {
            // Cells are stored row after row: on a board 3 wide, row 1 and column 2 is index 1 * 3
            // + 2 = 5. A cell that is neither alive nor dead fails the test.
            char cell = board[r * x_num + c];
            if (cell == CELL_ALIVE)
                live.emplace_back(r, c);
            else
                EXPECT_EQ(cell, CELL_DEAD);
        }
    // The second strip starts right after the last cell: on a 3 by 2 board, at 64 + 6 = 70.
    for (std::size_t i = 0; i < GUARD; ++i) {
        EXPECT_EQ(memory[i], 'g');
        EXPECT_EQ(memory[GUARD + cells + i], 'g');
    }
    return live;
}

// One row of a table: a text, the board's width and height, and the cells expected to live. An
// empty list is expected both for a refused text and for a valid pattern without live cells.
struct PatternCase {
    const char *what;
    std::string contents;
    int x_num, y_num;
    Cells live;
};

void expectCases(const std::vector<PatternCase> &cases) {
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readOnto(c.contents, c.x_num, c.y_num), c.live);
    }
}

// A pattern starts at half the board less half its own size, each half rounded down: 16 / 2 - 3 /
// 2 = 8 - 1 = 7, so the glider covers rows and columns 7 to 9. By the same rule a width of 2 on a
// board of 3 starts at 1 - 1 = 0.
const Cells glider = {{7, 8}, {8, 9}, {9, 7}, {9, 8}, {9, 9}}; // on 16 by 16

TEST(PatternReaderTest, Rle) {
    // The header's box sets the placement, not the live cells. In "row ends counted" a box 1 wide
    // and 3 high starts at row 1 and column 2 of a 5 by 5 board, and "2$" goes down two rows, to
    // row 3. Dead runs and row ends may pass the box, even with counts beyond the int range, as
    // long as no live cell follows out there. A fault found late also clears the cells already
    // placed.
    expectCases({
        {"glider", "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", 16, 16, glider},
        {"comments, CRLF", "#N Glider\r\n#C a comment\r\nx = 3, y = 3\r\nbo$2bo$3o!\r\n", 16, 16,
         glider},
        {"breaks between tokens", "x=3,y=3\nb\no $ 2\nbo\r\n$3\n o\n!", 16, 16, glider},
        {"blanks before the header", "\n  x = 1, y = 1\no!", 3, 3, {{1, 1}}},
        {"other letters live", "x = 3, y = 1\nAbz!", 3, 3, {{1, 0}, {1, 2}}},
        {"text after the end", "x = 1, y = 1\no!o$ooo garbage", 3, 3, {{1, 1}}},
        {"board-sized", "x = 3, y = 2\n3o$o!", 3, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        {"trailing dead runs and rows", "x = 2, y = 1\no99999999999b9$!", 3, 3, {{1, 0}}},
        {"row ends counted", "x = 1, y = 3\no2$o!", 5, 5, {{1, 2}, {3, 2}}},
        {"empty box", "x = 0, y = 0\n!", 3, 3, {}},
        // Refused: an empty board.
        {"wider than the board", "x = 4, y = 1\no!", 3, 3, {}},
        {"higher than the board", "x = 1, y = 4\no!", 3, 3, {}},
        {"no end", "x = 3, y = 3\nbo$2bo$3o", 16, 16, {}},
        {"header only", "x = 3, y = 3", 16, 16, {}},
        {"comments only", "#C nothing\n", 16, 16, {}},
        {"run past the width", "x = 2, y = 2\n3o!", 16, 16, {}},
        {"row past the height", "x = 2, y = 1\no$o!", 16, 16, {}},
        {"huge live run", "x = 3, y = 3\n99999999999o!", 16, 16, {}},
        {"live cell after a huge dead run", "x = 3, y = 3\n2147483647bo!", 16, 16, {}},
        {"live cell after huge row ends", "x = 3, y = 3\n99999999999$o!", 16, 16, {}},
        {"header beyond the int range", "x = 99999999999, y = 1\no!", 16, 16, {}},
        {"negative size", "x = -1, y = 1\no!", 16, 16, {}},
        {"no height", "x = 3\no!", 16, 16, {}},
        {"zero count", "x = 3, y = 1\n0o!", 16, 16, {}},
        {"count before the end", "x = 3, y = 1\no3!", 16, 16, {}},
        {"unknown character", "x = 3, y = 1\no?o!", 16, 16, {}},
        {"cells before a fault are cleared", "x = 3, y = 2\n3o$?!", 16, 16, {}},
    });
}

TEST(PatternReaderTest, Plaintext) {
    // There is no header, so the longest row gives the width and the number of rows the height.
    // "O" above "...O" is 4 wide and 2 high, starts at row 8 - 1 = 7 and column 8 - 2 = 6, and so
    // gives (7, 6) and (8, 9). Dead cells and blank rows count towards the size, so a blank last
    // row can make a pattern too high; only empty lines straight after the leading comments are
    // skipped.
    expectCases({
        {"glider", "!Name: Glider\n!\n.O.\n..O\nOOO\n", 16, 16, glider},
        {"stars, CRLF, no last line end", ".*.\r\n..*\r\n***", 16, 16, glider},
        {"width is the longest row", "O\n...O\n", 16, 16, {{7, 6}, {8, 9}}},
        {"blank rows count", "O\n\nO\n", 16, 16, {{7, 8}, {9, 8}}},
        {"comments between rows", "O\n! between\nO\n", 16, 16, {{7, 8}, {8, 8}}},
        {"empty lines after the comments skipped", "!Name: Glider\n\r\n\n.O.\n..O\nOOO\n", 16, 16,
         glider},
        {"as high as the board after an empty line", "!c\n\nO\nO\n", 1, 2, {{0, 0}, {1, 0}}},
        {"board-sized", "OOO\nO.O\n", 3, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}},
        {"comments only", "!nothing\n", 3, 3, {}},
        // Refused: an empty board.
        {"one column too wide", "OOOO\n", 3, 3, {}},
        {"dead cells too wide", "O...\n", 3, 3, {}},
        {"one row too high", "O\nO\nO\nO\n", 3, 3, {}},
        {"blank row too high", "O\nO\nO\n\n", 3, 3, {}},
        {"other character", ".O.\n.#.\n", 16, 16, {}},
        {"a lone CR", "O\rO\n", 16, 16, {}},
        {"Ctrl-Z", "O\n\x1a", 16, 16, {}},
    });
}

TEST(PatternReaderTest, Life106) {
    // Each line is a column and then a row, and the box runs from the smallest to the largest of
    // each, so the distance from the origin does not matter: -1 -1 and 1 1 make a 3 by 3 box that
    // starts at 7. Columns from -2147483648 to 2147483647 make a width of 2^32, which does not fit
    // in 32 bits, yet it must be refused as too wide and not wrap to a small number.
    expectCases({
        {"glider", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n", 16, 16, glider},
        {"CRLF, blanks, comments",
         "#Life 1.06 \r\n#D a glider\r\n 1  0\r\n2\t1\r\n0 2\r\n1 "
         "2\r\n2 2",
         16, 16, glider},
        {"negative coordinates", "#Life 1.06\n-1 -1\n1 1\n", 16, 16, {{7, 7}, {9, 9}}},
        {"far from the origin", "#Life 1.06\n2000000000 -2000000000\n", 16, 16, {{8, 8}}},
        {"box as wide as the board", "#Life 1.06\n15 0\n0 0\n", 16, 16, {{8, 0}, {8, 15}}},
        {"box as high as the board", "#Life 1.06\n0 -5\n0 -3\n", 3, 3, {{0, 1}, {2, 1}}},
        {"repeated cell", "#Life 1.06\n0 0\n0 0\n", 3, 3, {{1, 1}}},
        {"no cells", "#Life 1.06\n", 3, 3, {}},
        {"extremes of the int range", "#Life 1.06\n2147483647 -2147483648\n", 3, 3, {{1, 1}}},
        // Refused: an empty board.
        {"box one wider than the board", "#Life 1.06\n0 0\n16 0\n", 16, 16, {}},
        {"box one higher than the board", "#Life 1.06\n0 0\n0 3\n", 3, 3, {}},
        {"coordinates far apart", "#Life 1.06\n-2147483648 0\n2147483647 0\n", 16, 16, {}},
        {"beyond the int range", "#Life 1.06\n99999999999 0\n", 16, 16, {}},
        {"one number", "#Life 1.06\n1\n2 2\n", 16, 16, {}},
        {"pair across lines", "#Life 1.06\n1\n2\n", 16, 16, {}},
        {"three numbers", "#Life 1.06\n1 2 3\n", 16, 16, {}},
        {"letters", "#Life 1.06\n1 2\na b\n", 16, 16, {}},
        {"other version", "#Life 1.07\n1 2\n", 16, 16, {}},
    });
}

TEST(PatternReaderTest, Life105) {
    // A #P line gives the column and row where its block starts, and one box is placed around the
    // blocks together. Blocks at 5 5 and 0 0 make a 6 by 6 box that starts at 8 - 3 = 5, hence (5,
    // 5) and (10, 10). A block at column 2147483647 with two cells is accepted although its second
    // cell lies past the int range, so positions inside a block need a wider type.
    expectCases({
        {"glider", "#Life 1.05\n#D a glider\n#N\n#P -1 -1\n.*.\n..*\n***\n", 16, 16, glider},
        {"CRLF, rule, blanks", "#Life 1.05\r\n#R 23/3\r\n#P  -1\t-1 \r\n.*.\r\n..*\r\n***", 16, 16,
         glider},
        {"blocks placed by their positions",
         "#Life 1.05\n#P 0 0\n*\n#P 2 2\n*\n",
         16,
         16,
         {{7, 7}, {9, 9}}},
        {"bare #P is 0 0", "#Life 1.05\n#P 5 5\n*\n#P\n*\n", 16, 16, {{5, 5}, {10, 10}}},
        {"rows before any #P at 0 0", "#Life 1.05\n*\n#P 2 0\n*\n", 16, 16, {{8, 7}, {8, 9}}},
        {"empty line is a dead row", "#Life 1.05\n#P 0 0\n*\n\n*\n", 16, 16, {{7, 8}, {9, 8}}},
        {"other # lines read past",
         "#Life 1.05\n#C note\n#P 0 0\n*\n#O me\n*\n",
         16,
         16,
         {{7, 8}, {8, 8}}},
        {"overlapping blocks", "#Life 1.05\n#P 0 0\n**\n#P 1 0\n*\n", 16, 16, {{8, 7}, {8, 8}}},
        {"far from the origin",
         "#Life 1.05\n#P 2147483647 -2147483648\n**\n",
         16,
         16,
         {{8, 7}, {8, 8}}},
        {"box as wide as the board", "#Life 1.05\n#P 9 9\n*..*\n", 4, 4, {{2, 0}, {2, 3}}},
        {"no cells", "#Life 1.05\n#D nothing\n#P 0 0\n...\n", 3, 3, {}},
        // Refused: an empty board.
        {"stray character", "#Life 1.05\n#P 0 0\n.o.\n", 16, 16, {}},
        {"trailing blank", "#Life 1.05\n#P 0 0\n* \n", 16, 16, {}},
        {"a lone CR", "#Life 1.05\n*\r*\n", 16, 16, {}},
        {"#P with one number", "#Life 1.05\n#P 3\n*\n", 16, 16, {}},
        {"#P with three numbers", "#Life 1.05\n#P 1 2 3\n*\n", 16, 16, {}},
        {"#P with letters", "#Life 1.05\n#Pfoo\n*\n", 16, 16, {}},
        {"coordinate beyond 32 bits", "#Life 1.05\n#P 2147483648 0\n*\n", 16, 16, {}},
        {"box one wider than the board", "#Life 1.05\n#P 0 0\n*\n#P 16 0\n*\n", 16, 16, {}},
        {"box one higher than the board", "#Life 1.05\n#P 0 0\n*\n\n\n*\n", 3, 3, {}},
        {"cells before a fault are cleared", "#Life 1.05\n#P 0 0\n***\n#P x\n", 16, 16, {}},
    });
}

TEST(PatternReaderTest, FormatIsToldByTheFirstCharacter) {
    // A first line with # is taken for a Life file only if it is exactly a tag with blanks after
    // it; otherwise it is read as a comment and the RLE header must follow. One whole byte-order
    // mark is passed over, so a second one, or a part of one, counts as an unknown first character
    // and leaves the board empty.
    expectCases({
        {"native after blank lines", "\n\n 1 1\n#", 3, 3, {{1, 1}}},
        {"native with a sign", "+1 -1\n#\n", 3, 3, {{1, 1}}},
        {"native header unreadable", "-x 1\n#\n", 3, 3, {}},
        {"empty", "", 3, 3, {}},
        {"white space only", " \n\t\r\n", 3, 3, {}},
        {"unknown first character", "hello\n", 3, 3, {}},
        // A UTF-8 byte-order mark, as some Windows editors save, is passed over.
        {"byte-order mark, native",
         "\xEF\xBB\xBF"
         "1 1\n#",
         3,
         3,
         {{1, 1}}},
        {"byte-order mark, RLE", "\xEF\xBB\xBFx = 1, y = 1\no!", 3, 3, {{1, 1}}},
        {"byte-order mark, plaintext", "\xEF\xBB\xBF!c\nO", 3, 3, {{1, 1}}},
        {"byte-order mark, Life 1.06", "\xEF\xBB\xBF#Life 1.06\n0 0\n", 3, 3, {{1, 1}}},
        {"byte-order mark, Life 1.05", "\xEF\xBB\xBF#Life 1.05\n*\n", 3, 3, {{1, 1}}},
        // A tag is a whole line: its prefix, or the tag with more, is an RLE comment.
        {"prefix of a tag", "#Life 1.0\nx = 1, y = 1\no!", 3, 3, {{1, 1}}},
        {"tag with more after it", "#Life 1.05x\nx = 1, y = 1\no!", 3, 3, {{1, 1}}},
        {"tag then blanks past the first line's bound",
         "#Life 1.06" + std::string(FIRST_LINE_SIZE, ' ') + "\nx = 1, y = 1\no!",
         3,
         3,
         {{1, 1}}},
        {"tag then blanks, tabs and CR", "#Life 1.05 \t \r\n*\n", 3, 3, {{1, 1}}},
        {"part of a byte-order mark",
         "\xEF\xBB"
         "1 1\n#",
         3,
         3,
         {}},
        {"byte-order mark twice",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "1 1\n#",
         3,
         3,
         {}},
    });
}

// The budget holds on any source: a file of exactly the budget reads, one byte more refuses it.
// The native pattern as high as a 1 by 1 board never leaves it, so only the budget stops it.
TEST(PatternReaderTest, BudgetEndsTheRead) {
    const std::string header = "1 1\n#";
    const std::size_t budget = static_cast<std::size_t>(patternByteBudget(1, 1));
    // The header's 5 bytes count towards the budget, so the dots fill just the rest. The
    // subtraction is unsigned and relies on a budget of at least 5. The dots lie to the right of
    // the one-cell board and change nothing on it.
    const std::string fits = header + std::string(budget - header.size(), '.');
    EXPECT_EQ(readOnto(fits, 1, 1), (Cells{{0, 0}}));
    // One byte too many refuses the whole pattern, whether it is a cell or a line end, and the
    // live cell from the header's line is cleared again.
    EXPECT_EQ(readOnto(fits + ".", 1, 1), Cells{});
    EXPECT_EQ(readOnto(fits + "\n", 1, 1), Cells{});
}

} // namespace
