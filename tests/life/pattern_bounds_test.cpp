// Inputs far larger than any board: a sparse file of 20 GB (no disk behind it) and RLE runs
// generated without end. Each read must stop within the byte budget (or sooner, once nothing
// more can land) and say what the file's first bytes say, not what an endless read would.

#include "life/pattern_reader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr off_t SPARSE_SIZE = off_t(20) * 1000 * 1000 * 1000;

struct FileRead {
    int live;
    long long consumed; // bytes the reader took from the file
};

// The file holds `head`, then zero bytes up to SPARSE_SIZE.
FileRead readSparse(const std::string &head, int x_num, int y_num) {
    TempFolder temp;
    const std::string path = temp.file("big.txt");
    temp.write("big.txt", head);
    const int fd = ::open(path.c_str(), O_WRONLY);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, SPARSE_SIZE), 0);
    ::close(fd);
    std::FILE *file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    std::vector<char> board(boardBytes(x_num, y_num), CELL_DEAD);
    ByteSource source;
    openFileSource(source, file);
    readPattern(source, board.data(), x_num, y_num);
    FileRead read{int(std::count(board.begin(), board.end(), CELL_ALIVE)),
                  static_cast<long long>(::ftello(file))};
    std::fclose(file);
    return read;
}

// Zero bytes are dead cells of the native format's first row, and more may follow them, so only
// the budget stops the read, and the pattern, not ended by then, is refused.
TEST(PatternBoundsTest, SparseFileReadsNoFurtherThanTheBudget) {
    const FileRead read = readSparse("3 3\n", 16, 16);
    EXPECT_EQ(read.live, 0);
    EXPECT_LE(read.consumed, static_cast<long long>(patternByteBudget(16, 16)) + 1);
}

// A 1 by 1 pattern centred on 16 rows: after 8 line ends the cursor is below the board, and
// whatever follows is not read.
TEST(PatternBoundsTest, NativeReadStopsOnceTheCursorLeavesTheBoard) {
    const FileRead read = readSparse("1 1\n#" + std::string(8, '\n'), 16, 16);
    EXPECT_EQ(read.live, 1);
    EXPECT_LE(read.consumed, static_cast<long long>(BYTE_SOURCE_BUFFER_SIZE));
}

// An RLE file of a header, then `runs` times the same run, then a tail: more than 2^32 runs of
// 2147483647 would carry a plain sum past the 64-bit range. Made as it is read, never stored.
struct GeneratedRle {
    std::string head, run;
    std::uint64_t runs;
    std::string tail;
    std::uint64_t delivered;
};

int byteAt(const GeneratedRle &g, std::uint64_t i) {
    if (i < g.head.size())
        return static_cast<unsigned char>(g.head[i]);
    i -= g.head.size();
    const std::uint64_t body = g.run.size() * g.runs;
    if (i < body)
        return static_cast<unsigned char>(g.run[i % g.run.size()]);
    i -= body;
    return i < g.tail.size() ? static_cast<unsigned char>(g.tail[i]) : EOF;
}

std::size_t generate(void *context, unsigned char *buffer, std::size_t size) {
    GeneratedRle &g = *static_cast<GeneratedRle *>(context);
    std::size_t n = 0;
    for (int c; n < size && (c = byteAt(g, g.delivered)) != EOF; ++n, ++g.delivered)
        buffer[n] = static_cast<unsigned char>(c);
    return n;
}

TEST(PatternBoundsTest, EndlessRleRunsStopAtTheBudget) {
    for (const char *run : {"2147483647b", "2147483647$", "99999999999b"}) {
        SCOPED_TRACE(run);
        GeneratedRle rle{"x = 3, y = 3\n", run, (std::uint64_t(1) << 32) + 2, "$o!", 0};
        ByteSource source;
        openRefillSource(source, generate, &rle);
        std::vector<char> board(boardBytes(3, 3), CELL_DEAD);
        readPattern(source, board.data(), 3, 3);
        EXPECT_EQ(std::count(board.begin(), board.end(), CELL_ALIVE), 0);
        EXPECT_LE(rle.delivered, patternByteBudget(3, 3) + 1);
    }
}

} // namespace
