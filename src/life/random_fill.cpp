// A cell lives when (v mod den) + 1 <= num for a value v drawn uniformly from [0, den) or
// nearly so. The plug-in never seeds the generator, so each board continues the sequence of
// the one before.
//
// One draw per cell, in row-major order, as long as one draw spans den with room to spare: at
// den <= range / 256 the modulo's bias moves the density by at most 1/1024, and boards stay
// what they always were (every denominator up to 2^23 on glibc's 31-bit rand). Beyond that,
// and on a 15-bit rand (msvcrt's RAND_MAX is 32767) already for den over 128, as many draws as
// den needs are combined into one wider uniform value, and values past the last whole multiple
// of den are drawn again, so the density is exactly num/den. Where one draw spans den, that
// changes a board only where a draw falls in the tail that is drawn again.

#include "life/random_fill.h"

#include "life/byte_source.h"
#include "life/read_number.h"

#include <cstdint>

namespace {

constexpr std::uint64_t ONE_DRAW_MARGIN = 256;

// Uniform over [0, range^draws).
std::uint64_t drawWide(RandomGenerator generator, std::uint64_t range, int draws) {
    std::uint64_t value = 0;
    for (int i = 0; i < draws; ++i)
        value = value * range + static_cast<std::uint64_t>(generator.draw());
    return value;
}

} // namespace

bool readDensity(const char *parameter, int &num, int &den) {
    ByteSource source;
    openTextSource(source, parameter);
    if (!readInt(source, num) || nextByte(source) != '/')
        return false;
    // Blanks may come before the denominator, not before the '/'.
    return readInt(source, den);
}

void fillRandom(Board board, int x_num, int y_num, const char *parameter,
                RandomGenerator generator) {
    int num = 0;
    int den = 0;
    if (!readDensity(parameter, num, den) || den < 1) {
        num = 10;
        den = 1000;
    }
    const std::size_t cells = boardBytes(x_num, y_num);
    const std::uint64_t range = static_cast<std::uint64_t>(generator.max) + 1;
    const std::uint64_t wanted = static_cast<std::uint64_t>(den);
    if (generator.max < 1 || wanted <= range / ONE_DRAW_MARGIN) {
        for (std::size_t i = 0; i < cells; ++i) {
            int v = generator.draw();
            if (v % den + 1 <= num)
                board[i] = CELL_ALIVE;
        }
        return;
    }
    // span stays below 2^62: it grows only while it is below den < 2^31, by range <= 2^31.
    std::uint64_t span = range;
    int draws = 1;
    while (span < wanted) {
        span *= range;
        ++draws;
    }
    const std::uint64_t limit = span - span % wanted;
    for (std::size_t i = 0; i < cells; ++i) {
        std::uint64_t v = drawWide(generator, range, draws);
        while (v >= limit)
            v = drawWide(generator, range, draws);
        if (static_cast<std::int64_t>(v % wanted) + 1 <= num)
            board[i] = CELL_ALIVE;
    }
}
