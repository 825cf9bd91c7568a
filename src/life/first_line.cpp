// A whole tag line must fit in FIRST_LINE_SIZE bytes: a tag followed by more blanks than that
// is not taken as the tag, which no writer does.

#include "life/first_line.h"

#include <cstring>

FirstLine peekFirstLine(ByteSource &source) {
    const std::size_t available = peekAhead(source, FIRST_LINE_SIZE);
    const unsigned char *bytes = source.bytes + source.position;
    const void *lineFeed = std::memchr(bytes, '\n', available);
    if (lineFeed)
        return {bytes,
                static_cast<std::size_t>(static_cast<const unsigned char *>(lineFeed) - bytes),
                true};
    return {bytes, available, available < FIRST_LINE_SIZE};
}

bool firstLineIsTag(const FirstLine &line, const char *tag) {
    const std::size_t n = std::strlen(tag);
    if (!line.whole || line.length < n || std::memcmp(line.bytes, tag, n) != 0)
        return false;
    for (std::size_t i = n; i < line.length; ++i)
        if (line.bytes[i] != ' ' && line.bytes[i] != '\t' && line.bytes[i] != '\r')
            return false;
    return true;
}
