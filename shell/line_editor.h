// The line being typed at the prompt: keys in, edits and finished lines out. Kept free of the
// terminal so it can be driven byte by byte; the console draws it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The longest command line taken, typed or read, line end not counted.
constexpr std::size_t MAX_LINE_BYTES = std::size_t(1) << 20;
// Finished lines remembered for up and down.
constexpr std::size_t MAX_HISTORY_LINES = 500;

struct LineEditor {
    std::string line;
    std::size_t cursor = 0;           // byte offset into line, at the start of a character
    std::vector<std::string> history; // oldest first
    std::size_t browsing = 0;         // index into history; history.size(): the draft
    std::string draft;                // the line being typed while browsing the history
    std::string escape;               // an escape sequence read so far
    bool discarding = false;          // the line passed the limit: keys up to Enter dropped
};

enum class KeyResult {
    Nothing,    // nothing visible changed
    Edited,     // the line or the cursor changed
    Submitted,  // Enter: the line is finished
    TooLong,    // the line passed MAX_LINE_BYTES and was dropped
    EndOfInput, // Ctrl-D on an empty line
    Redraw,     // Ctrl-L: draw the screen afresh
};

// One byte of input; `submitted` receives the finished line.
KeyResult pressKey(LineEditor &editor, unsigned char byte, std::string &submitted);
// An escape sequence has begun and is not finished: the next key may still be part of it.
bool escapePending(const LineEditor &editor);
// Nothing more came soon after it: the unfinished sequence was keys of their own (a lone Esc),
// and the next key is a new one.
void escapeTimedOut(LineEditor &editor);

struct PromptLine {
    std::string text; // the prompt and as much of the line as fits
    int cursorColumn; // where the cursor goes, counted from 0
};

// The prompt line for a terminal this many columns wide (0: no limit). A line too long to
// show scrolls sideways around the cursor; "<" instead of ">" says part of it is hidden.
PromptLine promptLine(const LineEditor &editor, int columns);
