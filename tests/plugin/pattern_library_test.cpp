// The pattern library as it ships: each row of patterns/library.list loads through file(NAME)
// on the board the row gives it and shows the fact the row states, computed by the plug-in's
// own step. The facts are read from the list's words, so the list is what is tested.

#include "host/seed_cells.h"
#include "life/rule.h"
#include "life/step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns the rows of library.list into test parameters, then seeds a board for each row and steps
// it to check the row's claim. readLibrary splits a row, readFact sorts its words into a Fact with
// numbers, and Life holds the board while it is stepped. LIBRARY is built from FOLDER during
// static initialisation, which follows the order of definition inside one file, so FOLDER has to
// stay above it. A last test compares the list with the folder.
const std::string FOLDER = VERDANTILE_SAMPLE_PATTERNS;

enum class Fact {
    Period,     // comes back after `generations`, moved by (dx, dy) on the torus
    Population, // holds `population` cells after `generations`, and not one generation earlier
    Gun,        // every `generations` one more glider: 5 more cells each time, from `population`
    Unread,     // the fact's words are none of the known forms
};

// Fields a form does not set keep their defaults, and the checks use them: zero dx and dy mean a
// return to the same place, zero population an empty board.
struct LibraryCase {
    std::string file;
    int x_num = 0, y_num = 0;
    std::string text; // the fact as the list states it
    Fact fact = Fact::Unread;
    int generations = 0;
    int dx = 0, dy = 0;
    int population = 0;
};

// The forms library.list describes; anything else is Unread and fails its case.
void readFact(LibraryCase &c) {
    std::istringstream in(c.text);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    auto is = [&](std::size_t i, const char *word) { return i < w.size() && w[i] == word; };
    auto number = [&](std::size_t i, int &value) {
        if (i >= w.size() || w[i].empty() ||
            !std::all_of(w[i].begin(), w[i].end(), [](char d) { return std::isdigit(d); }))
            return false;
        value = std::stoi(w[i]);
        return true;
    };
    const std::size_t n = w.size();
    // The directions vary in number, so the tail is matched from the end. "moves 1 cell right and
    // down every 4 generations" has n = 9, with "every" at 6, and gives dx = 1 and dy = 1.
    if (is(0, "moves") && n >= 7 && number(1, c.population) && (is(2, "cell") || is(2, "cells")) &&
        is(n - 3, "every") && number(n - 2, c.generations) && is(n - 1, "generations")) {
        // The distance was parsed into population, which has to return to 0 because a Period fact
        // holds no cell count.
        const int cells = c.population;
        c.population = 0;
        for (std::size_t i = 3; i < n - 3; ++i) {
            if (is(i, "right"))
                c.dx = cells;
            else if (is(i, "left"))
                c.dx = -cells;
            else if (is(i, "down"))
                c.dy = cells;
            else if (is(i, "up"))
                c.dy = -cells;
            else if (!is(i, "and") || i == 3 || i == n - 4)
                return;
        }
        c.fact = Fact::Period;
    } else if (n == 4 && is(0, "repeats") && is(1, "every") && number(2, c.generations) &&
               is(3, "generations")) {
        c.fact = Fact::Period;
    } else if (n == 4 && is(0, "vanishes") && is(1, "after") && number(2, c.generations) &&
               is(3, "generations")) {
        c.fact = Fact::Population;
    } else if (n == 6 && is(0, "holds") && number(1, c.population) && is(2, "cells") &&
               is(3, "after") && number(4, c.generations) && is(5, "generations")) {
        c.fact = Fact::Population;
    } else if (n == 9 && is(0, "fires") && is(1, "a") && is(2, "glider") && is(3, "every") &&
               number(4, c.generations) && is(5, "generations") && is(6, "from") &&
               number(7, c.population) && is(8, "cells")) {
        c.fact = Fact::Gun;
    }
}

std::vector<LibraryCase> readLibrary() {
    std::vector<LibraryCase> cases;
    std::ifstream list(FOLDER + "/library.list");
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#' || std::isspace(static_cast<unsigned char>(line[0])))
            continue;
        std::istringstream row(line);
        LibraryCase c;
        row >> c.file >> c.x_num >> c.y_num;
        // A size that does not parse fails the stream, so the text stays empty, the fact Unread,
        // and the row's test fails.
        std::getline(row >> std::ws, c.text);
        readFact(c);
        cases.push_back(c);
    }
    return cases;
}

const std::vector<LibraryCase> LIBRARY = readLibrary();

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
                // Adding y_num and x_num before the remainder keeps it from going negative for
                // moves shorter than the board: r = 0, dy = -1 and y_num = 16 give row 15.
                const int to = ((r + dy + y_num) % y_num) * x_num + (c + dx + x_num) % x_num;
                moved[std::size_t(to)] = board[std::size_t(r) * x_num + c];
            }
        return moved;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// failures then show the row's words instead of raw bytes.
void PrintTo(const LibraryCase &c, std::ostream *os) {
    *os << c.file << ": " << c.text;
}

class PatternLibraryTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(PatternLibraryTest, LoadsAndShowsItsKnownFact) {
    const LibraryCase &c = GetParam();
    ASSERT_NE(c.fact, Fact::Unread) << "library.list: a fact of no known form: " << c.text;
    ASSERT_GT(c.x_num, 0);
    ASSERT_GT(c.y_num, 0);
    Life life(c.x_num, c.y_num);
    const std::string initSpec = "file(" + c.file + ")";
    ASSERT_TRUE(seedCells(life.board.data(), c.x_num, c.y_num, initSpec.c_str(),
                          (FOLDER + "/Verdantile.rc").c_str()));
    // seedCells also answers true when it read a file whose pattern does not fit, so the cells
    // have to be counted.
    ASSERT_GT(life.population(), 0) << "the file did not read";

    switch (c.fact) {
    case Fact::Period: {
        // Taken before the first step. The generations before the last must all differ from it, so
        // a blinker listed as repeating every 4 generations would fail after 2.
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
    // A start of 36 cells has to become 41, 46 and 51. The board wraps, so it must be large enough
    // that no glider comes back into the gun within three periods.
    case Fact::Gun:
        EXPECT_EQ(life.population(), c.population);
        for (int shot = 1; shot <= 3; ++shot) {
            life.run(c.generations);
            EXPECT_EQ(life.population(), c.population + 5 * shot) << "after " << shot << " periods";
        }
        break;
    case Fact::Unread: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PatternLibraryTest, testing::ValuesIn(LIBRARY),
                         [](const testing::TestParamInfo<LibraryCase> &info) {
                             // GoogleTest accepts letters, digits and underscores in a test name
                             // and needs the names to be unique, so two files that differ in
                             // punctuation alone would clash. r-pentomino.txt becomes
                             // rpentominotxt.
                             std::string name;
                             for (char ch : info.param.file)
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

// The list and the folder agree: a pattern file left out of the list would not ship.
TEST(PatternLibraryListTest, NamesEveryPatternInTheFolderOnce) {
    ASSERT_FALSE(LIBRARY.empty()) << "no rows read from " << FOLDER << "/library.list";
    std::set<std::string> listed;
    for (const LibraryCase &c : LIBRARY)
        EXPECT_TRUE(listed.insert(c.file).second) << c.file << " is listed twice";
    // The other direction needs no check here: a listed file that is missing fails its own
    // LoadsAndShowsItsKnownFact case.
    for (const auto &entry : std::filesystem::directory_iterator(FOLDER)) {
        const std::string name = entry.path().filename().string();
        if (name != "CMakeLists.txt" && name != "library.list") {
            EXPECT_EQ(listed.count(name), 1u) << name << " is not in library.list";
        }
    }
}

} // namespace
