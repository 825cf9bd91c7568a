// A forward-only byte source with a short look-ahead, over a text in memory or over a reader
// that refills a fixed buffer, so reading costs bounded memory whatever the input's size. A
// budget caps how many bytes it delivers, so reading costs bounded time too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr std::size_t BYTE_SOURCE_BUFFER_SIZE = 4096;

// Fills up to size bytes into buffer; 0 at the end of the input (or on an error).
using RefillBytes = std::size_t (*)(void *context, unsigned char *buffer, std::size_t size);

struct ByteSource {
    const unsigned char *bytes; // the bytes at hand: a text, or buffer
    std::size_t length;
    std::size_t position;
    RefillBytes refill; // null for a text: its end is the end of the input
    void *context;
    std::uint64_t budget; // bytes the refills may still deliver
    std::size_t held;     // bytes at hand that the budget keeps back
    bool cut;             // the budget ended the input before the input itself ended
    unsigned char buffer[BYTE_SOURCE_BUFFER_SIZE];
};

// The source points into itself: set it up in place, and do not copy it.
void openTextSource(ByteSource &source, const char *text);
void openRefillSource(ByteSource &source, RefillBytes refill, void *context);
void openFileSource(ByteSource &source, std::FILE *file);

// From here on the source delivers at most `bytes` more bytes, then ends; `cut` is set once a
// read past that point finds that the input went on.
void limitSource(ByteSource &source, std::uint64_t bytes);

// Refills the buffer; EOF when nothing is left.
int refillByte(ByteSource &source);

// Makes up to count bytes (at most the buffer's size) readable at bytes + position without
// consuming them; returns how many there are, fewer only at the end of the input.
std::size_t peekAhead(ByteSource &source, std::size_t count);

// Inline: the readers call these once per byte.
inline int peekByte(ByteSource &source) { // EOF at the end
    if (source.position == source.length)
        return refillByte(source);
    return source.bytes[source.position];
}

inline int nextByte(ByteSource &source) {
    int c = peekByte(source);
    if (c != EOF)
        ++source.position;
    return c;
}

bool isBlank(int c); // as isspace in the C locale
bool isDigit(int c);
void skipBlanks(ByteSource &source);
// Up to and including the next line feed.
void skipLine(ByteSource &source);
// Blanks and tabs, which never end a line.
void skipSpaces(ByteSource &source);
// Blanks and tabs, then the line's end (LF or CR LF, consumed) or the input's; false when
// anything else comes first.
bool readLineEnd(ByteSource &source);
