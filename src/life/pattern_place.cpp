// Readers that learn a pattern's size only at its end lay it out from the board's corner and
// turn the board afterwards, rather than buffering the file.

#include "life/pattern_place.h"

#include <algorithm>

// Centres patterns on a board treated as a torus. For cells at arbitrary plane coordinates, a
// reader starts from emptyLiveBox, passes each live cell to placeLiveCell, and calls centreLiveBox
// once after the last. Cells are wrapped relative to the first one, so turning the board earlier
// would misalign those still to come.
PatternOrigin centredOrigin(int x_num, int y_num, int width, int height) {
    return {std::int64_t(y_num / 2) - height / 2, std::int64_t(x_num / 2) - width / 2};
}

std::int64_t modulo(std::int64_t value, std::int64_t size) {
    // The remainder takes the sign of value: -1 % 5 is -1, which becomes 4.
    std::int64_t m = value % size;
    return m < 0 ? m + size : m;
}

void placeCell(Board board, int x_num, int y_num, std::int64_t row, std::int64_t column) {
    if (row >= 0 && row < y_num && column >= 0 && column < x_num)
        board[static_cast<std::size_t>(row) * x_num + static_cast<std::size_t>(column)] =
            CELL_ALIVE;
}

void rotateBoard(Board board, int x_num, int y_num, std::int64_t down, std::int64_t right) {
    const std::size_t width = static_cast<std::size_t>(x_num);
    const std::size_t shift = static_cast<std::size_t>(modulo(right, x_num));
    if (shift != 0) {
        for (std::size_t r = 0; r < static_cast<std::size_t>(y_num); ++r) {
            char *row = board + r * width;
            // A left rotation by width - shift moves cells right by shift: with width 5 and shift
            // 2, column 0 lands in column 2.
            std::rotate(row, row + width - shift, row + width);
        }
    }
    const std::size_t rows = static_cast<std::size_t>(modulo(down, y_num));
    if (rows != 0) {
        char *end = board + boardBytes(x_num, y_num);
        std::rotate(board, end - rows * width, end);
    }
}

LiveBox emptyLiveBox() {
    return {false, 0, 0, 0, 0, 0, 0};
}

bool placeLiveCell(LiveBox &box, Board board, int x_num, int y_num, std::int64_t x,
                   std::int64_t y) {
    if (!box.any)
        box = {true, x, y, x, x, y, y};
    box.minX = std::min(box.minX, x);
    box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y);
    box.maxY = std::max(box.maxY, y);
    // The difference is one less than the box's size: on 5 columns, 0 to 4 fits, but 5 would wrap
    // onto 0.
    if (box.maxX - box.minX >= x_num || box.maxY - box.minY >= y_num)
        return false;
    placeCell(board, x_num, y_num, modulo(y - box.firstY, y_num), modulo(x - box.firstX, x_num));
    return true;
}

void centreLiveBox(const LiveBox &box, Board board, int x_num, int y_num) {
    if (!box.any)
        return;
    const int width = static_cast<int>(box.maxX - box.minX + 1);
    const int height = static_cast<int>(box.maxY - box.minY + 1);
    const PatternOrigin origin = centredOrigin(x_num, y_num, width, height);
    // The box's corner lies at min - first, zero or negative: with firstX 7, minX 5 and origin
    // column 3, turning by 5 takes -2 to 3.
    rotateBoard(board, x_num, y_num, origin.row - (box.minY - box.firstY),
                origin.column - (box.minX - box.firstX));
}
