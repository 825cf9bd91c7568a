// The look-ahead byte is the one at position; a refill happens only when it is asked for, so a
// text source never reads past its terminator and a file source reads each block once. A
// refill source's buffer is always `bytes`; peekAhead moves the unread tail to its front to
// make room. The budget counts bytes asked of the refill; once it is spent, one byte more is
// asked for only to tell a cut input from one that ended there.

#include "life/byte_source.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t readFile(void *file, unsigned char *buffer, std::size_t size) {
    return std::fread(buffer, 1, size, static_cast<std::FILE *>(file));
}

void openSource(ByteSource &source, const unsigned char *bytes, std::size_t length,
                RefillBytes refill, void *context) {
    source.bytes = bytes;
    source.length = length;
    source.position = 0;
    source.refill = refill;
    source.context = context;
    source.budget = UINT64_MAX;
    source.held = 0;
    source.cut = false;
}

// Up to room bytes from the refill into `into`, within the budget; 0 at the end.
std::size_t fill(ByteSource &source, unsigned char *into, std::size_t room) {
    if (source.held > 0 || !source.refill) {
        source.cut = source.cut || source.held > 0;
        return 0;
    }
    if (source.budget == 0) {
        unsigned char probe;
        if (!source.cut && source.refill(source.context, &probe, 1) > 0)
            source.cut = true;
        return 0;
    }
    const std::size_t asked =
        static_cast<std::size_t>(std::min<std::uint64_t>(room, source.budget));
    const std::size_t got = std::min(source.refill(source.context, into, asked), asked);
    source.budget -= got;
    return got;
}

} // namespace

void openTextSource(ByteSource &source, const char *text) {
    openSource(source, reinterpret_cast<const unsigned char *>(text), std::strlen(text), nullptr,
               nullptr);
}

void openRefillSource(ByteSource &source, RefillBytes refill, void *context) {
    openSource(source, source.buffer, 0, refill, context);
}

void openFileSource(ByteSource &source, std::FILE *file) {
    openRefillSource(source, readFile, file);
}

void limitSource(ByteSource &source, std::uint64_t bytes) {
    const std::size_t atHand = source.length - source.position;
    if (bytes < atHand) {
        source.held += atHand - static_cast<std::size_t>(bytes);
        source.length = source.position + static_cast<std::size_t>(bytes);
        source.budget = 0;
    } else {
        source.budget = bytes - atHand;
    }
}

int refillByte(ByteSource &source) {
    if (!source.refill) {
        fill(source, nullptr, 0);
        return EOF;
    }
    source.length = fill(source, source.buffer, sizeof source.buffer);
    source.position = 0;
    if (source.length == 0)
        return EOF;
    return source.bytes[0];
}

std::size_t peekAhead(ByteSource &source, std::size_t count) {
    count = std::min(count, sizeof source.buffer);
    if (source.refill && source.length - source.position < count) {
        std::memmove(source.buffer, source.buffer + source.position,
                     source.length - source.position);
        source.length -= source.position;
        source.position = 0;
        while (source.length < count) {
            const std::size_t got =
                fill(source, source.buffer + source.length, sizeof source.buffer - source.length);
            if (got == 0)
                break;
            source.length += got;
        }
    }
    return std::min(count, source.length - source.position);
}

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

void skipBlanks(ByteSource &source) {
    while (isBlank(peekByte(source)))
        nextByte(source);
}

void skipLine(ByteSource &source) {
    for (int c = nextByte(source); c != EOF && c != '\n'; c = nextByte(source)) {
    }
}

void skipSpaces(ByteSource &source) {
    while (peekByte(source) == ' ' || peekByte(source) == '\t')
        nextByte(source);
}

bool readLineEnd(ByteSource &source) {
    skipSpaces(source);
    int c = nextByte(source);
    if (c == '\r' && peekByte(source) == '\n')
        c = nextByte(source);
    return c == '\n' || c == EOF;
}
