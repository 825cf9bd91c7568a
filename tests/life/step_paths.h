#pragma once

#include "life/board.h"
#include "life/rule.h"

#include <string>
#include <vector>

using StepFunction = void (*)(Board, NeighbourCounts, int, int, const LifeRule &);

// Every way this build can take a step: the reference, stepBoard as shipped, and each kernel
// on its own, so the plain fallback is tested also where SSE2 is what stepBoard uses.
struct StepPath {
    const char *name;
    StepFunction step;
};

std::vector<StepPath> allStepPaths();
std::vector<StepPath> fastStepPaths();

// A board as rows of text, top row first.
std::vector<std::string> boardRows(const std::vector<char> &board, int x_num, int y_num);
std::vector<char> boardFromRows(const std::vector<std::string> &rows);

// Runs one step on a copy of board with a fresh counts grid full of junk.
std::vector<char> stepped(StepFunction step, std::vector<char> board, int x_num, int y_num,
                          const LifeRule &rule);

// The neighbour count of every cell as the step sees it, recovered from the step alone: under
// the rule "n/n" a cell is alive afterwards exactly when its count is n.
std::vector<int> neighbourCounts(StepFunction step, const std::vector<char> &board, int x_num,
                                 int y_num);

LifeRule ruleFrom(const char *text);
