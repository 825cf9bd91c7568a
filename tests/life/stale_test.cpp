// The stale-board watch, against a literal detector that keeps the last 64 boards and compares
// each new one with all of them.

#include "life/stale.h"
#include "life/step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The latest generation a restart may come, as documented: the repetition is counted from the
// first hashed board in it that has a partner p generations on, at most a round after it began,
// and below 64 the limit can run out before that partner is hashed.
std::uint64_t latestRestart(std::uint64_t repeatsFrom, int limit) {
    // The extra lateness drops by 63 once the limit reaches STALE_PERIOD_MAX: a limit of 63 allows
    // STALE_ROUND + 62 generations, a limit of 64 only STALE_ROUND - 1.
    const int late =
        limit >= STALE_PERIOD_MAX ? STALE_ROUND - 1 : STALE_ROUND + STALE_PERIOD_MAX - 2;
    return repeatsFrom + limit + late;
}

// The first generation from which the board repeats with a period of at most 64.
struct LiteralDetector {
    std::deque<std::vector<char>> recent; // newest first
    std::uint64_t generation = 0;
    // Set once and then kept. Boards here follow from their predecessor alone, so the first match
    // found fixes where the cycle begins.
    std::optional<std::uint64_t> repeatsFrom;

    void see(const std::vector<char> &board) {
        // recent[d - 1] is the board d generations back. For boards A B C B, the last one arrives
        // at generation 3 and matches at d = 2, so the repetition starts at generation 1. The
        // comparison has to come before push_front, or a board would match itself.
        for (std::size_t d = 1; d <= recent.size() && !repeatsFrom; ++d) {
            if (recent[d - 1] == board)
                repeatsFrom = generation - d;
        }
        // Stores a copy, because the callers hand in the same buffer every time and change it in
        // place.
        recent.push_front(board);
        if (recent.size() > std::size_t(STALE_PERIOD_MAX))
            recent.pop_back();
        ++generation;
    }
};

struct Outcome {
    std::optional<std::uint64_t> repeatsFrom; // by the literal detector
    std::optional<std::uint64_t> staleAt;     // the first generation the watch said stale
};

// Feeds the boards next(0), next(1), ... to both; generation 0 is the seeded board, which the
// watch never sees (it watches what each step produces).
template <typename Next> Outcome watch(Next next, int limit, std::uint64_t generations) {
    // Calls next once per generation in ascending order, which the stepping callers rely on, and
    // stops at the first stale verdict or after the given number of generations.
    StaleWatch w;
    resetStaleWatch(w);
    LiteralDetector literal;
    Outcome outcome;
    for (std::uint64_t g = 0; g <= generations && !outcome.staleAt; ++g) {
        const std::vector<char> &board = next(g);
        // The literal detector goes first, so that when the watch ends the loop, the board it
        // judged has already been compared and repeatsFrom is up to date.
        literal.see(board);
        if (g > 0 && staleAfterStep(w, board.data(), board.size(), limit))
            outcome.staleAt = g;
    }
    outcome.repeatsFrom = literal.repeatsFrom;
    return outcome;
}

// Without a repetition the watch must stay silent; with one, the verdict must fall between
// repeatsFrom + limit and latestRestart, both included. The ASSERT leaves only this helper, before
// the empty optional would be read, and the calling test goes on.
void expectRestartWindow(const Outcome &outcome, int limit) {
    if (!outcome.repeatsFrom) {
        EXPECT_FALSE(outcome.staleAt) << "stale at " << *outcome.staleAt;
        return;
    }
    ASSERT_TRUE(outcome.staleAt) << "repeats from " << *outcome.repeatsFrom;
    EXPECT_GE(*outcome.staleAt, *outcome.repeatsFrom + limit);
    EXPECT_LE(*outcome.staleAt, latestRestart(*outcome.repeatsFrom, limit));
}

// A board that runs through `lead` distinct boards, then cycles through `period` others.
TEST(StaleWatch, AnyPeriodUpTo64IsCaughtAndNoLongerOne) {
    const std::uint64_t leads[] = {0, 1, 127, 128, 1000};
    const int limits[] = {1, 100};
    std::vector<int> periods;
    for (int p = 1; p <= 130; ++p)
        periods.push_back(p);
    // Longer cycles must not pass for short ones; all of these but 1000 are multiples of 64, the
    // longest period that counts.
    for (int p : {192, 256, 320, 384, 512, 1000})
        periods.push_back(p);
    for (std::uint64_t lead : leads) {
        for (int period : periods) {
            for (int limit : limits) {
                SCOPED_TRACE("lead " + std::to_string(lead) + ", period " + std::to_string(period) +
                             ", limit " + std::to_string(limit));
                std::vector<char> board(21, CELL_DEAD);
                auto next = [&](std::uint64_t g) -> const std::vector<char> & {
                    // With lead 1 and period 3 the states run 0, 1, 2, 3, 1, 2, 3: the lead never
                    // comes back, and the cycle's states are distinct from it and from each other.
                    const std::uint64_t state = g < lead ? g : lead + (g - lead) % period;
                    // The number's raw bytes serve as the board, since only equality matters here.
                    // They fill bytes 5 to 12 of 21, off any 8-byte boundary within the board, and
                    // memcpy makes that misaligned write valid.
                    std::memcpy(board.data() + 5, &state, sizeof state);
                    return board;
                };
                // The 1200 generations past the deadline exceed the longest period, 1000, so even
                // that cycle closes at least once while the watch must keep silent.
                const std::uint64_t generations = latestRestart(lead, limit) + 1200;
                Outcome outcome = watch(next, limit, generations);
                ASSERT_EQ(outcome.repeatsFrom.has_value(), period <= STALE_PERIOD_MAX);
                expectRestartWindow(outcome, limit);
            }
        }
    }
}

// Every start of a repetition within a round, for a few periods: the documented bounds are the
// worst cases, met exactly.
TEST(StaleWatch, TheRestartIsLateByAtMostTheDocumentedBound) {
    // 1 takes the branch for limits below STALE_PERIOD_MAX, 64 sits right on the border and 100
    // lies above it.
    for (int limit : {1, 64, 100}) {
        std::uint64_t worst = 0;
        for (int period : {1, 2, 3, 15, 22, 63, 64}) {
            for (std::uint64_t lead = 0; lead < std::uint64_t(STALE_ROUND); ++lead) {
                SCOPED_TRACE("lead " + std::to_string(lead) + ", period " + std::to_string(period) +
                             ", limit " + std::to_string(limit));
                std::vector<char> board(16, CELL_DEAD);
                auto next = [&](std::uint64_t g) -> const std::vector<char> & {
                    const std::uint64_t state = g < lead ? g : lead + (g - lead) % period;
                    std::memcpy(board.data(), &state, sizeof state);
                    return board;
                };
                // One generation past the deadline is enough, as each period here is at most 64
                // and a verdict must have come by then.
                Outcome outcome = watch(next, limit, latestRestart(lead, limit) + 1);
                expectRestartWindow(outcome, limit);
                if (outcome.staleAt && outcome.repeatsFrom)
                    worst = std::max(worst, *outcome.staleAt - *outcome.repeatsFrom - limit);
            }
        }
        // Subtracting the limit leaves just the lateness that latestRestart allows. Equality shows
        // that some lead and period really reach it, so the bound is not merely loose enough to
        // pass.
        EXPECT_EQ(worst, latestRestart(0, limit) - limit) << "limit " << limit;
    }
}

// The pattern is copied in without wrapping, so it must fit inside the board from (2, 2) on, and
// its characters are used as cells unchanged.
struct BoardCase {
    const char *name;
    int width;
    int height;
    std::vector<std::string> pattern; // placed with its top-left corner at (2, 2)
    std::uint64_t generations;
    bool repeats; // what the literal detector must find, so each case shows what it claims
};

// A glider moves one cell diagonally in 4 generations, so on a wrapping board of side n it is home
// after 4n: 64 for side 16, the longest period that counts, and 68 for side 17, just too long.
const std::vector<std::string> glider = {".#.", "..#", "###"};

const BoardCase boardCases[] = {
    {"empty", 16, 16, {}, 400, true},
    {"block", 16, 16, {"##", "##"}, 400, true},
    {"blinker", 16, 16, {"###"}, 400, true},
    {"pulsar, period 3",
     17,
     17,
     {"..###...###..", ".............", "#....#.#....#", "#....#.#....#", "#....#.#....#",
      "..###...###..", ".............", "..###...###..", "#....#.#....#", "#....#.#....#",
      "#....#.#....#", ".............", "..###...###.."},
     600,
     true},
    {"pentadecathlon, period 15", 32, 32, {"..#....#..", "##.####.##", "..#....#.."}, 600, true},
    {"glider home again in 32 on 8x8", 8, 8, glider, 600, true},
    {"glider home again in 64 on 16x16", 16, 16, glider, 600, true},
    {"glider home again in 68 on 17x17", 17, 17, glider, 2000, false},
    {"glider home again in 256 on 64x64", 64, 64, glider, 3000, false},
    {"r-pentomino, long-lived", 64, 64, {".##", "##.", ".#."}, 4000, true},
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of the
// object's bytes.
void PrintTo(const BoardCase &c, std::ostream *out) {
    *out << c.name;
}

class StaleBoards : public testing::TestWithParam<BoardCase> {};

TEST_P(StaleBoards, RestartComesOnlyAfterTheLimitAndNotMuchLater) {
    const BoardCase &c = GetParam();
    LifeRule rule;
    parseRule("23/3", rule);
    for (int limit : {1, 50, 300}) {
        SCOPED_TRACE(limit);
        // Built afresh for each limit, because the run before has stepped its board far from the
        // pattern.
        std::vector<char> board(std::size_t(c.width) * c.height, CELL_DEAD);
        for (std::size_t r = 0; r < c.pattern.size(); ++r)
            for (std::size_t col = 0; col < c.pattern[r].size(); ++col)
                board[(r + 2) * c.width + col + 2] = c.pattern[r][col];
        std::vector<unsigned char> counts(countsBytes(c.width, c.height));
        auto next = [&](std::uint64_t g) -> const std::vector<char> & {
            // Generation 0 is the seeded board itself. Every later call steps the shared board in
            // place, so a skipped or repeated call would shift the generations.
            if (g > 0)
                stepBoard(board.data(), counts.data(), c.width, c.height, rule);
            return board;
        };
        Outcome outcome = watch(next, limit, c.generations);
        ASSERT_EQ(outcome.repeatsFrom.has_value(), c.repeats);
        expectRestartWindow(outcome, limit);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, StaleBoards, testing::ValuesIn(boardCases),
                         [](const testing::TestParamInfo<BoardCase> &info) {
                             // googletest wants unique names made of letters, digits and
                             // underscores, so "pulsar, period 3" becomes pulsarperiod3. The cast
                             // is needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST(StaleWatch, RandomSoupsAreNeverCalledStaleEarly) {
    LifeRule rule;
    parseRule("23/3", rule);
    std::mt19937 random(2026);
    for (int soup = 0; soup < 20; ++soup) {
        SCOPED_TRACE(soup);
        // Sides of 24, 32 and 40 in turn.
        const int size = 24 + soup % 3 * 8;
        std::vector<char> board(std::size_t(size) * size);
        std::bernoulli_distribution alive(0.3);
        for (char &cell : board)
            cell = alive(random) ? CELL_ALIVE : CELL_DEAD;
        std::vector<unsigned char> counts(countsBytes(size, size));
        auto next = [&](std::uint64_t g) -> const std::vector<char> & {
            if (g > 0)
                stepBoard(board.data(), counts.data(), size, size, rule);
            return board;
        };
        // Soups that settle must restart within the window, and those for which the literal
        // detector finds no repetition must not restart at all.
        expectRestartWindow(watch(next, 40, 3000), 40);
    }
}

TEST(StaleWatch, ZeroAndNegativeLimitsWatchNothing) {
    for (int limit : {0, -1, INT_MIN}) {
        SCOPED_TRACE(limit);
        StaleWatch w;
        resetStaleWatch(w);
        // An unchanging board would soon be stale under a positive limit, so silence here comes
        // from the limit alone.
        std::vector<char> board(64, CELL_DEAD);
        for (int g = 0; g < 1000; ++g)
            EXPECT_FALSE(staleAfterStep(w, board.data(), board.size(), limit));
        // The counter still at zero shows that such calls do not even advance the watch.
        EXPECT_EQ(w.generation, 0u);
    }
}

TEST(StaleWatch, StaysStaleUntilResetAndTheLargestLimitIsFarOff) {
    std::vector<char> board(64, CELL_DEAD);
    StaleWatch w;
    resetStaleWatch(w);
    int g = 1;
    // The assertion both advances g and bounds the loop, so a watch that never reports fails the
    // test instead of hanging it.
    while (!staleAfterStep(w, board.data(), board.size(), 10))
        ASSERT_LT(++g, 1000);
    for (int more = 0; more < 300; ++more)
        EXPECT_TRUE(staleAfterStep(w, board.data(), board.size(), 10));
    resetStaleWatch(w);
    EXPECT_FALSE(staleAfterStep(w, board.data(), board.size(), 10));
    // The limit is passed with each call, so it can change without a reset. Under INT_MAX the
    // repetition is still noticed, as the flag checked below shows, but its limit is not reached.
    for (int more = 0; more < 1000; ++more)
        EXPECT_FALSE(staleAfterStep(w, board.data(), board.size(), INT_MAX));
    EXPECT_TRUE(w.repeating);
}

// Each length adds its all-dead board and one board per position of a single live cell, 20301 in
// total. A set drops equal values, so any collision leaves it smaller than the count.
TEST(BoardHash, EveryPlaceAndLengthHashesApart) {
    std::set<std::uint64_t> seen;
    std::size_t boards = 0;
    for (std::size_t length = 0; length <= 200; ++length) {
        std::vector<char> board(length, CELL_DEAD);
        seen.insert(hashCells(board.data(), board.size()));
        ++boards;
        for (std::size_t at = 0; at < length; ++at) {
            board[at] = CELL_ALIVE;
            seen.insert(hashCells(board.data(), board.size()));
            board[at] = CELL_DEAD;
            ++boards;
        }
    }
    EXPECT_EQ(seen.size(), boards);
    // With no cells the pointer must not matter, not even a null one.
    EXPECT_EQ(hashCells(nullptr, 0), hashCells("", 0));
}

// Two changed cells in different parts of the hash (two lanes, or a lane and the tail after the
// last whole block) once cancelled out: lengths with and without a tail.
TEST(BoardHash, AnyTwoLiveCellsHashApart) {
    for (std::size_t length : {64, 109, 200}) {
        SCOPED_TRACE(length);
        std::set<std::uint64_t> seen;
        std::size_t boards = 0;
        std::vector<char> board(length, CELL_DEAD);
        // Taking b above a visits each pair once: 2016 boards for length 64, 5886 for 109 and
        // 19900 for 200.
        for (std::size_t a = 0; a < length; ++a) {
            for (std::size_t b = a + 1; b < length; ++b) {
                board[a] = board[b] = CELL_ALIVE;
                seen.insert(hashCells(board.data(), board.size()));
                board[a] = board[b] = CELL_DEAD;
                ++boards;
            }
        }
        EXPECT_EQ(seen.size(), boards);
    }
}

#if defined(__SSE2__)
TEST(BoardHash, PlainAndSse2PathsAgree) {
    std::mt19937 random(7);
    // Draws int and narrows it afterwards, as the standard does not allow char types for this
    // distribution. The full byte range also covers values that are negative as signed char.
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths just below, at and above 8, 64 and 128 exercise the handling of leftover bytes.
    for (std::size_t length : {0, 1, 7, 8, 9, 63, 64, 65, 127, 128, 129, 1000, 4096, 65537}) {
        SCOPED_TRACE(length);
        std::vector<char> board(length);
        for (char &cell : board)
            cell = char(byte(random));
        EXPECT_EQ(hashCellsPlain(board.data(), length), hashCellsSse2(board.data(), length));
    }
}
#endif

TEST(BoardHash, AGliderHashesApartInEveryPlaceAndPhase) {
    const int size = 32;
    LifeRule rule;
    parseRule("23/3", rule);
    std::vector<char> board(std::size_t(size) * size, CELL_DEAD);
    for (std::size_t r = 0; r < glider.size(); ++r)
        for (std::size_t c = 0; c < 3; ++c)
            board[r * size + c] = glider[r][c];
    std::vector<unsigned char> counts(countsBytes(size, size));
    std::set<std::uint64_t> seen;
    // 4 phases times 32 diagonal places make 128 boards. Each is hashed before its step, so the
    // last step brings the glider home and the final hash must already be in the set.
    for (int g = 0; g < 4 * size; ++g) {
        seen.insert(hashCells(board.data(), board.size()));
        stepBoard(board.data(), counts.data(), size, size, rule);
    }
    EXPECT_EQ(seen.size(), std::size_t(4 * size));
    EXPECT_TRUE(seen.count(hashCells(board.data(), board.size()))); // home again
}

} // namespace
