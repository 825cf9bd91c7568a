// Pattern files of any bytes, straight from memory: every format's reader on boards of several
// shapes. Every cell must end '#' or '.', nothing beside the board may change (the sanitizers
// and the guard bytes watch), and the board must not depend on how the source's blocks fall:
// the same bytes fed a few at a time give the same board.
#include "life/pattern_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Feed {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t block;
};

std::size_t refill(void *context, unsigned char *buffer, std::size_t size) {
    Feed &feed = *static_cast<Feed *>(context);
    std::size_t n = std::min({size, feed.size, feed.block});
    std::memcpy(buffer, feed.data, n);
    feed.data += n;
    feed.size -= n;
    return n;
}

struct Size {
    int columns, rows;
};
const Size sizes[] = {{1, 1}, {2, 3}, {3, 3}, {16, 16}, {40, 7}};
constexpr std::size_t GUARD = 16;

std::vector<char> read(const std::uint8_t *data, std::size_t size, Size s, std::size_t block) {
    const std::size_t cells = std::size_t(s.columns) * s.rows;
    std::vector<char> memory(cells + 2 * GUARD, 'g');
    Board board = memory.data() + GUARD;
    std::memset(board, CELL_DEAD, cells);
    Feed feed{data, size, block};
    ByteSource source;
    openRefillSource(source, refill, &feed);
    readPattern(source, board, s.columns, s.rows);
    for (std::size_t i = 0; i < memory.size(); ++i) {
        const bool inside = i >= GUARD && i < GUARD + cells;
        if (inside ? memory[i] != CELL_ALIVE && memory[i] != CELL_DEAD : memory[i] != 'g')
            std::abort();
    }
    return memory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    for (const Size &s : sizes) {
        if (read(data, size, s, BYTE_SOURCE_BUFFER_SIZE) != read(data, size, s, 3))
            std::abort();
    }
    return 0;
}
