#pragma once

#include <functional>

// Runs body in a forked child and returns the child's exit status (body's result), or -1 when
// the child could not be made or did not exit normally. For checks that would harm the test
// process itself, such as lowering its address-space limit.
int exitStatusInChild(const std::function<int()> &body);
