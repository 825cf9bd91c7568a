// The pattern library as it ships: each file loads through file(NAME) on the board the README
// gives it and shows a fact the Life community knows of it, computed by the plug-in's own step.

#include "host/seed_cells.h"
#include "life/rule.h"
#include "life/step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Fact {
    Period,     // comes back after `generations`, moved by (dx, dy) on the torus
    Population, // holds `population` cells after `generations`
    Gun,        // every `generations` one more glider: `population` more cells each time
};

struct LibraryCase {
    const char *file;
    int x_num, y_num;
    Fact fact;
    int generations;
    int dx, dy;     // Period: the displacement over one period
    int population; // Population: the count; Gun: the count at the start
};

// clang-format off
const LibraryCase LIBRARY[] = {
    // file                     board       fact              gens   dx  dy  population
    {"glider.rle",              8,    8,    Fact::Period,     4,     1,  1,  0},
    {"lwss.rle",                16,   12,   Fact::Period,     4,     -2, 0,  0},
    {"mwss.rle",                16,   12,   Fact::Period,     4,     -2, 0,  0},
    {"hwss.rle",                16,   12,   Fact::Period,     4,     -2, 0,  0},
    {"copperhead.rle",          16,   32,   Fact::Period,     10,    0,  -1, 0},
    {"pulsar.cells",            17,   17,   Fact::Period,     3,     0,  0,  0},
    {"pentadecathlon.cells",    18,   11,   Fact::Period,     15,    0,  0,  0},
    {"koks-galaxy.cells",       15,   15,   Fact::Period,     8,     0,  0,  0},
    {"beacon.cells",            6,    6,    Fact::Period,     2,     0,  0,  0},
    {"toad.cells",              6,    6,    Fact::Period,     2,     0,  0,  0},
    {"queen-bee-shuttle.rle",   24,   9,    Fact::Period,     30,    0,  0,  0},
    {"gosper-glider-gun.rle",   80,   80,   Fact::Gun,        30,    0,  0,  36},
    {"simkin-glider-gun.rle",   100,  100,  Fact::Gun,        120,   0,  0,  36},
    {"diehard.rle",             64,   64,   Fact::Population, 130,   0,  0,  0},
    {"r-pentomino.rle",         512,  512,  Fact::Population, 1103,  0,  0,  116},
    {"b-heptomino.rle",         64,   64,   Fact::Population, 148,   0,  0,  28},
};
// clang-format on

struct Life {
    int x_num, y_num;
    std::vector<char> board;
    std::vector<unsigned char> counts;
    LifeRule rule;

    Life(int x, int y)
        : x_num(x), y_num(y), board(boardBytes(x, y)), counts(countsBytes(x, y)), rule() {
        parseRule("23/3", rule);
    }
    void run(int generations) {
        for (int g = 0; g < generations; ++g)
            stepBoard(board.data(), counts.data(), x_num, y_num, rule);
    }
    int population() const { return int(std::count(board.begin(), board.end(), CELL_ALIVE)); }
    // The board moved by (dx, dy), wrapping on both axes.
    std::vector<char> shifted(int dx, int dy) const {
        std::vector<char> moved(board.size(), CELL_DEAD);
        for (int r = 0; r < y_num; ++r)
            for (int c = 0; c < x_num; ++c) {
                const int to = ((r + dy + y_num) % y_num) * x_num + (c + dx + x_num) % x_num;
                moved[std::size_t(to)] = board[std::size_t(r) * x_num + c];
            }
        return moved;
    }
};

void PrintTo(const LibraryCase &c, std::ostream *os) {
    *os << c.file;
}

class PatternLibraryTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(PatternLibraryTest, LoadsAndShowsItsKnownFact) {
    const LibraryCase &c = GetParam();
    Life life(c.x_num, c.y_num);
    const std::string initSpec = std::string("file(") + c.file + ")";
    ASSERT_TRUE(seedCells(life.board.data(), c.x_num, c.y_num, initSpec.c_str(),
                          VERDANTILE_SAMPLE_PATTERNS "/Verdantile.rc"));
    ASSERT_GT(life.population(), 0) << "the file did not read";

    switch (c.fact) {
    case Fact::Period: {
        const std::vector<char> expected = life.shifted(c.dx, c.dy);
        const int start = life.population();
        for (int g = 1; g < c.generations; ++g) {
            life.run(1);
            EXPECT_NE(life.shifted(0, 0), expected) << "back already after " << g;
        }
        life.run(1);
        EXPECT_EQ(life.board, expected);
        EXPECT_EQ(life.population(), start);
        break;
    }
    case Fact::Population:
        life.run(c.generations - 1);
        EXPECT_NE(life.population(), c.population) << "settled a generation early";
        life.run(1);
        EXPECT_EQ(life.population(), c.population);
        break;
    case Fact::Gun:
        EXPECT_EQ(life.population(), c.population);
        for (int shot = 1; shot <= 3; ++shot) {
            life.run(c.generations);
            EXPECT_EQ(life.population(), c.population + 5 * shot) << "after " << shot << " periods";
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PatternLibraryTest, testing::ValuesIn(LIBRARY),
                         [](const testing::TestParamInfo<LibraryCase> &info) {
                             std::string name;
                             for (const char *p = info.param.file; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

} // namespace
