// Running a program to completion with its output collected, ended if it runs past a time limit.
#pragma once

#include "captured_output.h"

#include <string>
#include <vector>

// argv[0] is the program; standard input is /dev/null.
Finished runProgram(const std::vector<std::string> &argv, int timeLimitSeconds);
