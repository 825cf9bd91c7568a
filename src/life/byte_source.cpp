// The look-ahead byte is the one at position; a refill happens only when it is asked for, so a
// text source never reads past its terminator and a file source reads each block once.

#include "life/byte_source.h"

#include <cstring>

namespace {

std::size_t readFile(void *file, unsigned char *buffer, std::size_t size) {
    return std::fread(buffer, 1, size, static_cast<std::FILE *>(file));
}

} // namespace

void openTextSource(ByteSource &source, const char *text) {
    source.bytes = reinterpret_cast<const unsigned char *>(text);
    source.length = std::strlen(text);
    source.position = 0;
    source.refill = nullptr;
    source.context = nullptr;
}

void openRefillSource(ByteSource &source, RefillBytes refill, void *context) {
    source.bytes = source.buffer;
    source.length = 0;
    source.position = 0;
    source.refill = refill;
    source.context = context;
}

void openFileSource(ByteSource &source, std::FILE *file) {
    openRefillSource(source, readFile, file);
}

int refillByte(ByteSource &source) {
    if (!source.refill)
        return EOF;
    source.length = source.refill(source.context, source.buffer, sizeof source.buffer);
    source.position = 0;
    if (source.length == 0)
        return EOF;
    return source.bytes[0];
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
