// Running a program to completion with its output collected, ended if it runs past a time limit.
#pragma once

#include <string>
#include <vector>

struct Finished {
    int status; // exit status, or -1 when the program did not exit normally or was ended
    std::string out;
    std::string err;
};

// argv[0] is the program; standard input is /dev/null.
Finished runProgram(const std::vector<std::string> &argv, int timeLimitSeconds);
