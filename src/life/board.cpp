// Both grids are indexed with int arithmetic elsewhere, so their sizes must fit a signed 32-bit
// int. The products are taken in 64 bits, where they cannot overflow for any int inputs.

#include "life/board.h"

#include <cstdint>

bool boardFits(int x_num, int y_num) {
    if (x_num < 1 || y_num < 1)
        return false;
    const std::int64_t limit = INT32_MAX;
    const std::int64_t x = x_num;
    const std::int64_t y = y_num;
    return x * y <= limit && (x + 2) * (y + 2) <= limit;
}

std::size_t boardBytes(int x_num, int y_num) {
    return static_cast<std::size_t>(x_num) * static_cast<std::size_t>(y_num);
}

std::size_t countsBytes(int x_num, int y_num) {
    return (static_cast<std::size_t>(x_num) + 2) * (static_cast<std::size_t>(y_num) + 2);
}
