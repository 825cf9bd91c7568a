// The fast step against the reference on random boards and rules: many shapes, including the
// degenerate ones where a cell is its own neighbour, rules with birth on 0, and boards holding
// bytes other than the two cell characters.

#include "life/step_table.h"
#include "reference_step.h"
#include "step_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Each digit is set independently with probability density. Birth on 0 is drawn like the others
// and then overwritten, so the flag does not shift the random numbers that follow.
LifeRule randomRule(std::mt19937 &random, double density, bool birthOnZero) {
    std::bernoulli_distribution digit(density);
    LifeRule rule{};
    for (int n = 0; n < 10; ++n) {
        rule.survive[n] = digit(random);
        rule.birth[n] = digit(random);
    }
    rule.birth[0] = birthOnZero;
    return rule;
}

// The share of live cells is itself drawn for each board, between 5 and 70 percent. A cell that is
// not alive takes one of the bytes at index 1 to 4, so index 0 must stay CELL_ALIVE or the junk
// would add live cells.
std::vector<char> randomBoard(std::mt19937 &random, int x_num, int y_num) {
    static const char bytes[] = {CELL_ALIVE, CELL_DEAD, 'x', '\0', '\xa3'};
    std::uniform_real_distribution<double> densities(0.05, 0.7);
    std::bernoulli_distribution alive(densities(random));
    std::uniform_int_distribution<int> other(1, 4);
    std::vector<char> board(static_cast<std::size_t>(x_num) * y_num);
    for (char &cell : board)
        cell = alive(random) ? CELL_ALIVE : bytes[other(random)];
    return board;
}

class StepDifferentialTest : public testing::TestWithParam<StepPath> {
  protected:
    void SetUp() override {
        if (!GetParam().runs)
            GTEST_SKIP() << skipReason(GetParam());
    }
};

TEST_P(StepDifferentialTest, MatchesTheReferenceOnRandomBoards) {
    const StepPath &path = GetParam();
    struct Shape {
        int x_num, y_num;
    };
    const Shape shapes[] = {
        {1, 1},   {1, 2},  {2, 1},   {1, 7},   {7, 1},    {1, 40},    {40, 1},   {2, 2},
        {3, 3},   {2, 17}, {17, 2},  {15, 15}, {16, 16},  {17, 17},   {31, 5},   {33, 9},
        {47, 3},  {48, 4}, {64, 64}, {5, 100}, {100, 37}, {200, 150}, {300, 1},  {300, 2},
        {130, 3}, {31, 4}, {32, 3},  {63, 7},  {65, 6},   {96, 5},    {129, 11}, {1000, 3}};
    const int rulesPerShape = 6;
    const int generations = 24;
    // The fixed seed, set anew in each test, gives every path the same rules and boards, so
    // failures of two kernels can be compared.
    std::mt19937 random(20240611);
    int forms[2][2] = {}; // rules seen by [slotsGiveDead][hasBlockSlot]
    // Of the six rules per shape, r = 0 is 23/3, r = 1, 3 and 5 have birth on 0, and only r = 3 is
    // dense at 0.8.
    for (const Shape &shape : shapes)
        for (int r = 0; r < rulesPerShape; ++r) {
            // The classic rule first, then random ones, every other one with birth on 0,
            // sparse and dense so that the kernels' rule forms all come up.
            LifeRule rule =
                r == 0 ? ruleFrom("23/3") : randomRule(random, r % 3 == 0 ? 0.8 : 0.3, r % 2 == 1);
            StepTable table;
            makeStepTable(rule, table);
            ++forms[table.slotsGiveDead][table.hasBlockSlot];
            std::vector<char> expected = randomBoard(random, shape.x_num, shape.y_num);
            std::vector<char> actual = expected;
            std::vector<unsigned char> expectedCounts(countsBytes(shape.x_num, shape.y_num));
            // Filled with junk so that a step relying on a cleared grid shows up; later
            // generations get the grid as the previous step left it.
            std::vector<unsigned char> actualCounts(expectedCounts.size(), 0xCD);
            for (int g = 1; g <= generations; ++g) {
                referenceStep(expected.data(), expectedCounts.data(), shape.x_num, shape.y_num,
                              rule);
                path.step(actual.data(), actualCounts.data(), shape.x_num, shape.y_num, rule);
                // Rows of text are built only after a mismatch, to make the message readable. The
                // assertion ends the test there, so both boards enter each generation equal.
                if (actual == expected)
                    continue;
                ASSERT_EQ(boardRows(actual, shape.x_num, shape.y_num),
                          boardRows(expected, shape.x_num, shape.y_num))
                    << path.name << " on " << shape.x_num << "x" << shape.y_num << ", rule " << r
                    << ", generation " << g;
            }
        }
    // Guards the test itself: the 32 shapes with 6 rules each give 192 rules, and each of the four
    // table forms must come up at least 5 times, or a kernel's branch could go nearly untested.
    for (int giveDead = 0; giveDead < 2; ++giveDead)
        for (int blockSlot = 0; blockSlot < 2; ++blockSlot)
            EXPECT_GE(forms[giveDead][blockSlot], 5) << giveDead << blockSlot;
}

// The reference is left out of these paths, since it would only be compared with itself.
INSTANTIATE_TEST_SUITE_P(Paths, StepDifferentialTest, testing::ValuesIn(fastStepPaths()),
                         [](const testing::TestParamInfo<StepPath> &info) {
                             return stepPathName(info.param);
                         });

} // namespace
