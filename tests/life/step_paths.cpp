/*
 * Gathers the step functions under test and gives them common helpers. stepped runs one generation
 * on its own copy of a board, and neighbourCounts calls it nine times with special rules to read
 * the counts back out. boardRows and boardFromRows convert between rows of text and the flat
 * row-major board that a step works on.
 */
#include "step_paths.h"

#include "life/step.h"
#include "life/step_kernels.h"
#include "reference_step.h"

std::vector<StepPath> fastStepPaths() {
    std::vector<StepPath> paths = {{"stepBoard", stepBoard}, {"plain", stepBoardPlain}};
#if VERDANTILE_STEP_SSE2
    if (sse2Supported())
        paths.push_back({"sse2", stepBoardSse2});
#endif
    return paths;
}

std::vector<StepPath> allStepPaths() {
    std::vector<StepPath> paths = {{"reference", referenceStep}};
    for (const StepPath &path : fastStepPaths())
        paths.push_back(path);
    return paths;
}

std::vector<std::string> boardRows(const std::vector<char> &board, int x_num, int y_num) {
    std::vector<std::string> rows;
    for (int r = 0; r < y_num; ++r)
        rows.emplace_back(board.begin() + r * x_num, board.begin() + (r + 1) * x_num);
    return rows;
}

std::vector<char> boardFromRows(const std::vector<std::string> &rows) {
    std::vector<char> board;
    for (const std::string &row : rows)
        board.insert(board.end(), row.begin(), row.end());
    return board;
}

std::vector<char> stepped(StepFunction step, std::vector<char> board, int x_num, int y_num,
                          const LifeRule &rule) {
    // A nonzero fill, so a step that relied on a cleared grid would give wrong results here.
    std::vector<unsigned char> counts(countsBytes(x_num, y_num), 0xCD);
    step(board.data(), counts.data(), x_num, y_num, rule);
    return board;
}

std::vector<int> neighbourCounts(StepFunction step, const std::vector<char> &board, int x_num,
                                 int y_num) {
    // -1 stays where no n left the cell alive, which is as much a fault as two matches.
    std::vector<int> counts(board.size(), -1);
    for (int n = 0; n <= 8; ++n) {
        LifeRule rule{};
        // Survival and birth get the same n, so the outcome depends on the count and not on
        // whether the cell was alive.
        rule.survive[n] = rule.birth[n] = 1;
        std::vector<char> next = stepped(step, board, x_num, y_num, rule);
        for (std::size_t i = 0; i < next.size(); ++i)
            if (next[i] == CELL_ALIVE)
                counts[i] = counts[i] == -1 ? n : 99; // 99: two counts at once, a fault
    }
    return counts;
}

LifeRule ruleFrom(const char *text) {
    LifeRule rule;
    parseRule(text, rule);
    return rule;
}
