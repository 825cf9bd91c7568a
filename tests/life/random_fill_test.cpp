// Random fill with injected generators: msvcrt's 15-bit rand() and a 31-bit one like glibc's.
// Densities are measured on a board large enough that a fault of a percent stands out; boards
// whose denominator one draw spans must be exactly the one-draw-per-cell board.

#include "life/random_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t generatorState;
std::size_t draws;

// msvcrt's rand(): RAND_MAX 32767.
int draw15() {
    ++draws;
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7fff);
}

// 31 bits, as glibc's RAND_MAX 2147483647 gives; a 64-bit LCG's high bits.
std::uint64_t state64;
int draw31() {
    ++draws;
    state64 = state64 * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>(state64 >> 33);
}

const RandomGenerator RAND15{draw15, 32767};
const RandomGenerator RAND31{draw31, 2147483647};

void reset(std::uint32_t seed) {
    generatorState = seed;
    state64 = seed;
    draws = 0;
}

std::vector<char> filled(int size, const std::string &parameter, RandomGenerator generator) {
    std::vector<char> board(static_cast<std::size_t>(size) * size, CELL_DEAD);
    fillRandom(board.data(), size, size, parameter.c_str(), generator);
    return board;
}

double density(const std::vector<char> &board) {
    std::size_t live = 0;
    for (char cell : board)
        live += cell == CELL_ALIVE;
    return double(live) / double(board.size());
}

struct DensityCase {
    const char *parameter;
    double expected;
};

// 512 by 512 cells: the measured density is within 0.004 of the true one (four sigma).
TEST(RandomFillTest, DensityIsNumOverDenOnA15BitGenerator) {
    const DensityCase cases[] = {
        {"30000/100000", 0.30}, // the reported 92 %
        {"10000/20000", 0.50},  // one draw would give 61 %
        {"30/100", 0.30},
        {"1/3", 1.0 / 3},
        {"20000/32768", 20000.0 / 32768},
        {"1/32769", 0.0},
        {"32769/32770", 1.0},
        {"1000000000/2000000000", 0.50},
        {"1073741824/2147483647", 0.50},
        {"1/2147483647", 0.0},
        {"2147483646/2147483647", 1.0},
    };
    for (const DensityCase &c : cases) {
        SCOPED_TRACE(c.parameter);
        reset(1);
        EXPECT_NEAR(density(filled(512, c.parameter, RAND15)), c.expected, 0.004);
    }
}

TEST(RandomFillTest, DensityIsNumOverDenOnA31BitGenerator) {
    const DensityCase cases[] = {
        {"30/100", 0.30},
        {"536870912/1610612736", 1.0 / 3}, // one draw would give 50 %
        {"1073741824/2147483647", 0.50},
        {"2147483646/2147483647", 1.0},
    };
    for (const DensityCase &c : cases) {
        SCOPED_TRACE(c.parameter);
        reset(1);
        EXPECT_NEAR(density(filled(512, c.parameter, RAND31)), c.expected, 0.004);
    }
}

struct OneDrawCase {
    const char *parameter;
    int num, den;
    RandomGenerator generator;
};

// Where one draw spans the denominator, a board is one draw per cell in row-major order, as
// it always was: on a 15-bit generator up to 128, on a 31-bit one up to 2^23.
TEST(RandomFillTest, OneDrawPerCellWhereOneDrawSpansTheDenominator) {
    const OneDrawCase cases[] = {
        {"30/100", 30, 100, RAND15},
        {"7/9", 7, 9, RAND15},
        {"1/1", 1, 1, RAND15},
        {"64/128", 64, 128, RAND15},
        {"x", 10, 1000, RAND31},
        {"30/100", 30, 100, RAND31},
        {"1/8388608", 1, 8388608, RAND31},
        {"-5/1000000", -5, 1000000, RAND31},
    };
    for (const OneDrawCase &c : cases) {
        SCOPED_TRACE(c.parameter);
        reset(3);
        std::vector<char> expected(64 * 64);
        for (char &cell : expected)
            cell = c.generator.draw() % c.den + 1 <= c.num ? CELL_ALIVE : CELL_DEAD;
        reset(3);
        EXPECT_EQ(filled(64, c.parameter, c.generator), expected);
        EXPECT_EQ(draws, expected.size());
    }
}

// Wider values take two draws of 15 bits up to 2^30 and three beyond, plus the rare redraw.
TEST(RandomFillTest, WideDenominatorsDrawAsManyValuesAsTheyNeed) {
    reset(5);
    filled(64, "1/129", RAND15);
    EXPECT_GE(draws, 4096u);
    EXPECT_LT(draws, 4096u * 1.01);
    reset(5);
    filled(64, "30000/100000", RAND15);
    EXPECT_GE(draws, 2 * 4096u);
    EXPECT_LT(draws, 2 * 4096u * 1.01);
    reset(5);
    filled(64, "1/2147483647", RAND15);
    EXPECT_GE(draws, 3 * 4096u);
    EXPECT_LT(draws, 3 * 4096u * 1.01);
}

} // namespace
