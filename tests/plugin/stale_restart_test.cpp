// Restarting a stale board, through the plug-in. A restart re-reads the configured pattern file,
// so each test swaps the file for a marker (one live cell in the middle) once the plug-in has
// started: the marker on the board shows when the restart came.

#include "plugin_fixture.h"

#include "host/seed_cells.h"
#include "life/board.h"
#include "life/stale.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// With the default geometry the marker lies in the board's middle cell.
Cells markerCells(int columns, int rows) {
    // The row comes first in a pair, and halving rounds down, so 16 by 16 and 17 by 17 boards both
    // give {8, 8}.
    return {{rows / 2, columns / 2}};
}

// startWith stores the board size that generationOfRestart needs to place the marker, so a test
// calls startWith first.
class StaleRestartTest : public PluginTest {
  protected:
    void startWith(const std::string &pattern, int columns, int rows, const std::string &limit) {
        this->columns = columns;
        this->rows = rows;
        folder.write("pattern.txt", pattern);
        writeSettings("verdantile.init: file(pattern.txt)\nverdantile.x_num: " +
                      std::to_string(columns) + "\nverdantile.y_num: " + std::to_string(rows) +
                      "\nverdantile.restart_stale: " + limit + "\n");
        start();
        folder.write("pattern.txt", "1 1\n#\n");
    }

    // Ticks until the marker shows; the generation it showed at.
    std::optional<int> generationOfRestart(int generations) {
        // A lone cell dies in the next generation, so the marker has to be looked for after every
        // single step. The count begins at this call, not at the plug-in's start.
        for (int g = 1; g <= generations; ++g) {
            standin::clearCalls();
            // startWith sets no step_interval, so 1000 is one default period and gives one
            // generation.
            standin::advance(1000);
            if (paintedCells() == markerCells(columns, rows))
                return g;
        }
        return std::nullopt;
    }

    int columns = 16;
    int rows = 16;
};

// The documented bound, for patterns that repeat from their first generation.
int latestRestart(int limit) {
    // Limits below STALE_PERIOD_MAX are allowed STALE_PERIOD_MAX - 1 generations more than the
    // others. The sum must fit an int, so this cannot be asked about the limit 2147483647.
    return limit +
           (limit >= STALE_PERIOD_MAX ? STALE_ROUND - 1 : STALE_ROUND + STALE_PERIOD_MAX - 2);
}

struct Case {
    const char *name;
    const char *pattern;
    int columns;
    int rows;
    bool restarts;
};

const char *const GLIDER = "3 3\n.#.\n..#\n###\n";

// A glider moves one cell diagonally every 4 generations and the board wraps, so it is back in
// place after 4 * size generations: 32 on 8x8, 64 on 16x16, 68 on 17x17 and 256 on 64x64. The 16
// and 17 cases thus stand on either side of the longest period that counts as repeating.
const Case cases[] = {
    {"empty", "0 0\n", 16, 16, true},
    {"block", "2 2\n##\n##\n", 16, 16, true},
    {"blinker", "3 1\n###\n", 16, 16, true},
    {"pulsar",
     "13 13\n..###...###..\n.............\n#....#.#....#\n#....#.#....#\n"
     "#....#.#....#\n..###...###..\n.............\n..###...###..\n#....#.#....#\n"
     "#....#.#....#\n#....#.#....#\n.............\n..###...###..\n",
     17, 17, true},
    {"pentadecathlon", "10 3\n..#....#..\n##.####.##\n..#....#..\n", 32, 32, true},
    {"glider on 8x8", GLIDER, 8, 8, true},
    {"glider on 16x16", GLIDER, 16, 16, true},
    {"glider on 17x17", GLIDER, 17, 17, false},
    {"glider on 64x64", GLIDER, 64, 64, false},
};

TEST_F(StaleRestartTest, RepeatingBoardsRestartAfterTheLimitOthersNever) {
    const int limit = 70;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.pattern, c.columns, c.rows, std::to_string(limit));
        // 1200 generations give the 17x17 glider 17 full laps of 68 in which to be wrongly taken
        // as stale.
        const std::optional<int> restart = generationOfRestart(c.restarts ? 600 : 1200);
        if (c.restarts) {
            ASSERT_TRUE(restart);
            EXPECT_GE(*restart, limit);
            EXPECT_LE(*restart, latestRestart(limit));
        } else {
            // The message is evaluated only when the check fails, so an empty optional is not
            // dereferenced.
            EXPECT_FALSE(restart) << "restarted at " << *restart;
        }
        // A start is refused while the plug-in runs, so each case has to stop it before the next.
        endPlugin(instance);
    }
}

TEST_F(StaleRestartTest, SeedingStartsTheCountAfresh) {
    startWith("2 2\n##\n##\n", 16, 16, "100");
    // The block goes into its own file because pattern.txt must keep the marker that the restart
    // will load.
    folder.write("block.txt", "2 2\n##\n##\n");
    // 90 stays below the limit of 100. Were the count carried over the seeding, it would reach 100
    // only 10 generations later, and the lower bound below would fail.
    for (int g = 0; g < 90; ++g)
        standin::advance(1000);
    standin::broadcast("@Verdantile.init file(block.txt)");
    const std::optional<int> restart = generationOfRestart(600);
    ASSERT_TRUE(restart);
    EXPECT_GE(*restart, 100);
    EXPECT_LE(*restart, latestRestart(100));
}

TEST_F(StaleRestartTest, ClicksAndTheStepCommandCountAsGenerations) {
    startWith("2 2\n##\n##\n", 16, 16, "20");
    // With the timer's steps paused, g counts only the clicks (odd) and step commands (even).
    standin::broadcast("@Verdantile.pause");
    int g = 0;
    while (paintedCells() != markerCells(16, 16)) {
        ASSERT_LT(++g, latestRestart(20)) << "no restart";
        if (g % 2)
            standin::click(window(), 20, 20);
        else
            standin::broadcast("@Verdantile.step");
        standin::pump();
    }
    EXPECT_GE(g, 20);
}

TEST_F(StaleRestartTest, ZeroNegativeAndUnreadableLimitsAreOff) {
    const char *limits[] = {"0", "-1", "-2147483648", "none", ""};
    for (const char *limit : limits) {
        SCOPED_TRACE(limit);
        startWith("2 2\n##\n##\n", 16, 16, limit);
        EXPECT_FALSE(generationOfRestart(600));
        endPlugin(instance);
    }
}

TEST_F(StaleRestartTest, TheLargestLimitRunsAndIsKeptAsWritten) {
    // An empty board repeats from its first generation, so a limit cut down to a small number
    // would show as a restart here.
    startWith("0 0\n", 16, 16, "2147483647");
    EXPECT_FALSE(generationOfRestart(600));
    endPlugin(instance);
    EXPECT_NE(settingsFile().find("verdantile.restart_stale: 2147483647\n"), std::string::npos);
}

// The restart draws the generator's next values: the board after it is the second of two
// soups laid out from the same start of the generator.
TEST_F(StaleRestartTest, ARandomSoupRestartsAsANewSoup) {
    const int size = 8;
    const unsigned seed = 4;
    std::vector<char> first(boardBytes(size, size));
    std::vector<char> second(first.size());
    std::srand(seed);
    seedCells(first.data(), size, size, "random(30/100)", "");
    seedCells(second.data(), size, size, "random(30/100)", "");
    ASSERT_NE(first, second);
    auto cellsOf = [&](const std::vector<char> &board) {
        Cells cells;
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                if (board[std::size_t(r) * size + c] == CELL_ALIVE)
                    cells.insert({r, c});
        return cells;
    };

    // The generator goes back to the same seed right before the start, so the plug-in draws the 64
    // values that made first and its restart the 64 that made second.
    std::srand(seed);
    writeSettings("verdantile.x_num: 8\nverdantile.y_num: 8\nverdantile.restart_stale: 10\n");
    start();
    standin::pump();
    ASSERT_EQ(paintedCells(), cellsOf(first));
    int g = 0;
    while (paintedCells() != cellsOf(second)) {
        // latestRestart does not apply, as a soup may take many generations to settle into a
        // repeating pattern; 2000 only ends a run without a restart.
        ASSERT_LT(++g, 2000) << "no restart";
        standin::clearCalls();
        standin::advance(1000);
    }
    EXPECT_GE(g, 10);
}

} // namespace
