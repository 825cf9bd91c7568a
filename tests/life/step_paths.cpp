/*
 * Supplies the step functions that the parameterised tests run over, and the helpers that step a
 * board once and turn boards into text and back. Forcing a kernel changes a choice that all
 * stepBoard calls share, so a forced path sets it, steps and undoes it within one call. Whether a
 * path can run is settled when the list is built, and tests must check that before stepping.
 */
#include "step_paths.h"

#include "life/step.h"
#include "reference_step.h"

namespace {

// stepBoard with one kernel forced; when the kernel cannot run here the path is skipped.
template <StepKernel KERNEL>
void forcedStep(Board board, NeighbourCounts counts, int x_num, int y_num, const LifeRule &rule) {
    // A refused kernel does not stop the step: stepBoard then runs with the kernel it picks
    // itself, and the result says nothing about KERNEL. Only a choice made here is undone.
    const bool forced = forceStepKernel(KERNEL);
    stepBoard(board, counts, x_num, y_num, rule);
    if (forced)
        unforceStepKernel();
}

} // namespace

std::vector<StepPath> fastStepPaths() {
    static_assert(STEP_KERNEL_COUNT == 4, "a new kernel needs its path here");
    return {
        {"stepBoard", stepBoard, true},
        {"plain", forcedStep<STEP_KERNEL_PLAIN>, stepKernelRuns(STEP_KERNEL_PLAIN)},
        {"sse2", forcedStep<STEP_KERNEL_SSE2>, stepKernelRuns(STEP_KERNEL_SSE2)},
        {"avx2", forcedStep<STEP_KERNEL_AVX2>, stepKernelRuns(STEP_KERNEL_AVX2)},
        {"avx512", forcedStep<STEP_KERNEL_AVX512>, stepKernelRuns(STEP_KERNEL_AVX512)},
    };
}

std::vector<StepPath> allStepPaths() {
    std::vector<StepPath> paths = {{"reference", referenceStep, true}};
    for (const StepPath &path : fastStepPaths())
        paths.push_back(path);
    return paths;
}

std::string stepPathName(const StepPath &path) {
    return path.name;
}

void PrintTo(const StepPath &path, std::ostream *out) {
    *out << path.name;
}

std::string skipReason(const StepPath &path) {
    return std::string("the ") + path.name +
           " kernel is not built for this machine or its processor lacks the instructions";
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
    std::vector<unsigned char> counts(countsBytes(x_num, y_num), 0xCD);
    step(board.data(), counts.data(), x_num, y_num, rule);
    return board;
}

// Takes nine steps from the same board, one for each n. On a 2x2 board with only the top left cell
// alive, the rule 2/2 leaves the two cells beside it alive, so both get 2. A cell that no rule
// leaves alive keeps -1.
std::vector<int> neighbourCounts(StepFunction step, const std::vector<char> &board, int x_num,
                                 int y_num) {
    std::vector<int> counts(board.size(), -1);
    for (int n = 0; n <= 8; ++n) {
        LifeRule rule{};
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
