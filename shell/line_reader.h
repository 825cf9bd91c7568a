// Command lines from a file descriptor, read only when it is ready so the loop never blocks
// on input while timers are due. Typed on a terminal, the bytes are keys for a line editor
// instead, and its finished lines are the commands.
#pragma once

#include "line_editor.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

// Typed keys: how long the rest of an escape sequence may take after its Esc, as line editors
// wait (a key's sequence comes at once; a person's next key takes longer).
constexpr int ESCAPE_WAIT_MS = 80;

struct LineReader {
    int fd = -1;
    std::string pending;      // read but not yet taken; bytes before `consumed` are taken
    std::size_t consumed = 0; // start of the first line not yet taken
    std::size_t scanned = 0;  // end of the part of pending known to hold no line end
    bool discarding = false;  // inside a line over MAX_LINE_BYTES: dropped up to its end,
                              // so memory stays bounded whatever the input
    bool ended = false;       // end of input seen

    LineEditor *editor = nullptr;                   // set: the input is keys typed on a terminal
    std::deque<std::string> typed;                  // lines the editor finished, not yet taken
    std::function<void()> onTooLong;                // a line over the limit was dropped
    std::function<void(bool clearScreen)> onEdited; // the line being typed changed
};

// Reads what is available (call when the descriptor is readable). False on end of input.
bool fillLines(LineReader &reader);
// The next whole line without its line end; at end of input, a last unterminated line too.
std::optional<std::string> nextLine(LineReader &reader);
