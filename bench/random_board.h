// The benchmarks' start board: 30 % alive, from a fixed seed so every run measures the same
// cells.
#pragma once

#include <vector>

std::vector<char> randomBoard(int x_num, int y_num);
