// The magnitude is gathered in 64 bits and stops growing once past the int range, so any run of
// digits is read in one pass without overflow.

#include "life/read_number.h"

#include <algorithm>
#include <climits>
#include <cstdint>

bool readInt(ByteSource &source, int &value, bool *clamped) {
    skipBlanks(source);
    const bool negative = peekByte(source) == '-';
    if (peekByte(source) == '-' || peekByte(source) == '+')
        nextByte(source);
    if (!isDigit(peekByte(source)))
        return false;
    const std::int64_t limit = std::int64_t(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    while (isDigit(peekByte(source))) {
        int digit = nextByte(source) - '0';
        if (magnitude <= limit)
            magnitude = magnitude * 10 + digit;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    const std::int64_t inRange = std::clamp<std::int64_t>(signedValue, INT_MIN, INT_MAX);
    if (clamped)
        *clamped = inRange != signedValue;
    value = static_cast<int>(inRange);
    return true;
}

bool readCoordinate(ByteSource &source, int &value) {
    skipSpaces(source);
    const int c = peekByte(source);
    bool clamped = false;
    return (isDigit(c) || c == '-' || c == '+') && readInt(source, value, &clamped) && !clamped;
}
