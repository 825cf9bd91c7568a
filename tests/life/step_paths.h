#pragma once

#include "life/board.h"
#include "life/rule.h"

#include <ostream>
#include <string>
#include <vector>

using StepFunction = void (*)(Board, NeighbourCounts, int, int, const LifeRule &);

// Every way this build can take a step: the reference, stepBoard as shipped, and stepBoard with
// each kernel forced in turn, so that every kernel is tested whichever one stepBoard picks on
// this processor. A kernel the processor does not offer is listed too, so that its tests are
// reported as skipped with the reason rather than left out silently.
struct StepPath {
    const char *name;
    StepFunction step;
    bool runs;
};

std::vector<StepPath> allStepPaths();
std::vector<StepPath> fastStepPaths();
// For test names and messages: the path's name.
std::string stepPathName(const StepPath &path);
void PrintTo(const StepPath &path, std::ostream *out);

// GTEST_SKIP() with this when !path.runs.
std::string skipReason(const StepPath &path);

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
