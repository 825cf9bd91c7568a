// Seeding from the InitSpec text alone: names, the split, and random boards.

#include "host/seed_cells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int X_NUM = 16;
constexpr int Y_NUM = 16;

std::vector<char> seeded(const std::string &initSpec, bool *repaint = nullptr) {
    std::vector<char> board(X_NUM * Y_NUM, CELL_ALIVE);
    bool result = seedCells(board.data(), X_NUM, Y_NUM, initSpec.c_str(), "/nowhere/Verdantile.rc");
    if (repaint)
        *repaint = result;
    return board;
}

// The board random(num/den) must give when the generator starts from seed.
std::vector<char> expectedRandom(unsigned seed, int num, int den) {
    std::srand(seed);
    std::vector<char> board(X_NUM * Y_NUM);
    for (char &cell : board)
        cell = std::rand() % den + 1 <= num ? CELL_ALIVE : CELL_DEAD;
    return board;
}

const std::vector<char> allDead(X_NUM *Y_NUM, CELL_DEAD);

TEST(SeedCellsTest, NamesWithoutAPatternLeaveAnEmptyBoard) {
    const char *const initSpecs[] = {
        "none",
        "none(3)",
        "",
        "(none)",
        ")",
        "random",
        "random()",
        "random)",
        " none",
        "none ",
        "random (30/100)",
        "Random(30/100)",
        "file",
        "file()",
        "nonsense",
        "randomx(30/100)",
    };
    for (const char *initSpec : initSpecs) {
        SCOPED_TRACE(initSpec);
        bool repaint = false;
        EXPECT_EQ(seeded(initSpec, &repaint), allDead);
        EXPECT_TRUE(repaint);
    }
}

struct RandomCase {
    std::string initSpec;
    int num, den; // the density the board must be drawn with
};

TEST(SeedCellsTest, RandomDrawsOneValuePerCellInRowMajorOrder) {
    const RandomCase cases[] = {
        {"random(30/100)", 30, 100},
        {"random(0/100)", 0, 100},
        {"random(100/100)", 100, 100},
        {"random(250/100)", 250, 100},
        {"random(-5/100)", -5, 100},
        {"random( +7/ 9)", 7, 9},
        {"random(\t3/4 and more", 3, 4},
        {"random(1/1)", 1, 1},
        // Unreadable, or a denominator below 1: one cell in a hundred.
        {"random(5)", 10, 1000},
        {"random(5/0)", 10, 1000},
        {"random(5/-3)", 10, 1000},
        {"random(5 /100)", 10, 1000},
        {"random(x/100)", 10, 1000},
        {"random(/100)", 10, 1000},
        {"random(+/100)", 10, 1000},
        {"random(5/)", 10, 1000},
        // Numbers beyond the int range are clamped to it.
        {"random(99999999999999999999/100)", 2147483647, 100},
        {"random(1/99999999999)", 1, 2147483647},
        {"random(1/-99999999999)", 10, 1000},
        // Only 79 characters are used: the cut drops "/1)", so the parameter is unreadable.
        {"random(" + std::string(72, '0') + "/1)", 10, 1000},
        {"random(" + std::string(69, '0') + "1/1)", 1, 1},
    };
    for (const RandomCase &c : cases) {
        SCOPED_TRACE(c.initSpec);
        std::srand(77);
        std::vector<char> board = seeded(c.initSpec);
        EXPECT_EQ(board, expectedRandom(77, c.num, c.den));
    }
}

TEST(SeedCellsTest, RandomDensitiesAtTheEnds) {
    EXPECT_EQ(seeded("random(0/100)"), allDead);
    EXPECT_EQ(seeded("random(100/100)"), std::vector<char>(X_NUM * Y_NUM, CELL_ALIVE));
}

// The generator is never reseeded: a second board continues the sequence.
TEST(SeedCellsTest, RandomContinuesTheGeneratorsSequence) {
    std::srand(5);
    std::vector<char> first = seeded("random(50/100)");
    std::vector<char> second = seeded("random(50/100)");
    EXPECT_NE(first, second);
    std::srand(5);
    EXPECT_EQ(seeded("random(50/100)"), first);
}

} // namespace
