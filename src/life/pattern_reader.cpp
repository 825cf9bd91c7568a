// The format is told by the file's first line, from its first character that is not white
// space, looked at before any reader consumes it: the first row of FORMATS whose detector
// takes the line reads the file, from that line on. A number (or its sign) begins the native
// format, so every file the native reader reads is still read by it alone; the Life 1.06 and
// 1.05 tag lines come before RLE, which takes any other '#' line or an 'x'; '!', '.', 'O' or
// '*' begins a plaintext file. Anything else is no pattern. A UTF-8 byte-order mark, which some
// Windows editors put first, is passed over. A refused pattern may have set cells before it
// showed itself malformed, so the board is cleared again. The byte budget bounds every reader's
// work by the board, whatever the file's size.

#include "life/pattern_reader.h"

#include "life/first_line.h"
#include "life/pattern_cells.h"
#include "life/pattern_life105.h"
#include "life/pattern_life106.h"
#include "life/pattern_native.h"
#include "life/pattern_rle.h"

#include <cstring>
#include <initializer_list>

namespace {

struct PatternFormat {
    const char *name; // as the user's guides name it
    bool (*detect)(const FirstLine &line);
    bool (*read)(ByteSource &source, Board board, int x_num, int y_num);
};

// Tags before RLE: it takes any '#' line.
// clang-format off
const PatternFormat FORMATS[] = {
    // name         detect           read
    {"native",      isNativeHeader,  readNativePattern},
    {"Life 1.06",   isLife106Header, readLife106Pattern},
    {"Life 1.05",   isLife105Header, readLife105Pattern},
    {"RLE",         isRleStart,      readRlePattern},
    {"plaintext",   isCellsStart,    readCellsPattern},
};
// clang-format on

// False when the file begins with a part of a byte-order mark only: no format begins so.
bool skipByteOrderMark(ByteSource &source) {
    for (int byte : {0xEF, 0xBB, 0xBF}) {
        if (peekByte(source) != byte)
            return byte == 0xEF;
        nextByte(source);
    }
    return true;
}

bool readAnyFormat(ByteSource &source, Board board, int x_num, int y_num) {
    if (!skipByteOrderMark(source))
        return false;
    skipBlanks(source);
    const FirstLine line = peekFirstLine(source);
    for (const PatternFormat &format : FORMATS)
        if (format.detect(line))
            return format.read(source, board, x_num, y_num);
    return false;
}

} // namespace

const char *patternFormatName(std::size_t index) {
    return index < sizeof FORMATS / sizeof FORMATS[0] ? FORMATS[index].name : nullptr;
}

std::uint64_t patternByteBudget(int x_num, int y_num) {
    return (std::uint64_t(1) << 20) + 16 * std::uint64_t(boardBytes(x_num, y_num));
}

void readPattern(ByteSource &source, Board board, int x_num, int y_num) {
    limitSource(source, patternByteBudget(x_num, y_num));
    if (!readAnyFormat(source, board, x_num, y_num) || source.cut)
        std::memset(board, CELL_DEAD, boardBytes(x_num, y_num));
}
