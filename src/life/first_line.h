// The start of a pattern file's first line, seen before any reader consumes it: the format
// table's detectors look at it, and the reader chosen then reads the file from its start.
#pragma once

#include "life/byte_source.h"

#include <cstddef>

constexpr std::size_t FIRST_LINE_SIZE = 64; // bytes a detector may look at

struct FirstLine {
    const unsigned char *bytes; // from the first byte that is not white space
    std::size_t length;         // up to the line feed or FIRST_LINE_SIZE, whichever comes first
    bool whole;                 // a line feed or the input's end came within FIRST_LINE_SIZE
};

// Looks at the first line without consuming it; the bytes stay valid until the next read.
FirstLine peekFirstLine(ByteSource &source);

// The line is exactly the tag, then only blanks, tabs and a CR.
bool firstLineIsTag(const FirstLine &line, const char *tag);
