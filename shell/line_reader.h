// Command lines from a file descriptor, read only when it is ready so the loop never blocks
// on input while timers are due.
#pragma once

#include <optional>
#include <string>

struct LineReader {
    int fd = -1;
    std::string pending; // read but not yet a whole line
    bool ended = false;  // end of input seen
};

// Reads what is available (call when the descriptor is readable). False on end of input.
bool fillLines(LineReader &reader);
// The next whole line without its line end; at end of input, a last unterminated line too.
std::optional<std::string> nextLine(LineReader &reader);
