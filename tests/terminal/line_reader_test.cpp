// The line reader on a pipe: lines split anywhere across reads, Windows line ends, a last line
// without an end, and lines over the limit dropped as they stream in with memory bounded; keys
// for the editor, an Esc alone or the start of a sequence whose rest comes in the next read.
#include "line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Read {
    std::vector<std::string> lines;
    int refused = 0;
    std::size_t largestBuffer = 0;
};

int unread(int fd) {
    int bytes = 0;
    return ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : 0;
}

// Writes the input to a pipe in pieces of `piece` bytes, reading lines after each.
Read readAll(const std::string &input, std::size_t piece) {
    int fds[2];
    EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
    Read result;
    LineReader reader;
    reader.fd = fds[0];
    reader.onTooLong = [&result] { ++result.refused; };
    auto readAvailable = [&] {
        while (unread(fds[0]) > 0) {
            fillLines(reader);
            result.largestBuffer = std::max(result.largestBuffer, reader.pending.capacity());
        }
        while (std::optional<std::string> line = nextLine(reader))
            result.lines.push_back(*line);
    };
    for (std::size_t at = 0; at < input.size(); at += piece) {
        const std::size_t size = std::min(piece, input.size() - at);
        EXPECT_EQ(write(fds[1], input.data() + at, size), ssize_t(size));
        readAvailable();
    }
    close(fds[1]);
    EXPECT_FALSE(fillLines(reader)) << "end of input";
    readAvailable();
    close(fds[0]);
    return result;
}

TEST(LineReaderTest, LinesComeWholeHoweverTheyAreSplit) {
    const std::string input = "wait 10\r\nstatus\n\nbroadcast  two  blanks \nlast";
    const std::vector<std::string> expected{"wait 10", "status", "", "broadcast  two  blanks ",
                                            "last"};
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(4096)}) {
        SCOPED_TRACE(piece);
        Read read = readAll(input, piece);
        EXPECT_EQ(read.lines, expected);
        EXPECT_EQ(read.refused, 0);
    }
}

TEST(LineReaderTest, LinesOverTheLimitAreDroppedWithMemoryBounded) {
    const std::string atLimit(MAX_LINE_BYTES, 'a');
    struct Case {
        const char *name;
        std::string input;
        std::vector<std::string> lines;
        int refused;
    };
    const Case cases[] = {
        {"at the limit", atLimit + "\nnext\n", {atLimit, "next"}, 0},
        {"at the limit with CR", atLimit + "\r\nnext\n", {atLimit, "next"}, 0},
        {"one over", atLimit + "b\nnext\n", {"next"}, 1},
        {"one over with CR", atLimit + "b\r\nnext\n", {"next"}, 1},
        {"far over", std::string(8 * MAX_LINE_BYTES, 'c') + "\nnext\n", {"next"}, 1},
        {"over, then at the end", "first\n" + atLimit + "bb", {"first"}, 1},
    };
    for (const Case &c : cases) {
        for (std::size_t piece : {std::size_t(4096), std::size_t(65536)}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            Read read = readAll(c.input, piece);
            EXPECT_EQ(read.lines.size(), c.lines.size());
            EXPECT_TRUE(read.lines == c.lines);
            EXPECT_EQ(read.refused, c.refused);
            EXPECT_LE(read.largestBuffer, 4 * MAX_LINE_BYTES);
        }
    }
}

// Each read of a packet socket takes one packet, so the keys arrive in the reads a terminal
// would give; a packet sent after the reader drained the ones before it comes after a pause.
TEST(LineReaderTest, AnEscNothingFollowsIsAKeyOfItsOwn) {
    struct Case {
        const char *name;
        std::vector<std::string> reads;
        bool paused; // each read sent once the reader has taken the one before
        const char *line;
    };
    const Case cases[] = {
        {"Esc, then Enter", {"info", "\x1b", "\r"}, true, "info"},
        {"Esc, then a letter", {"a", "\x1b", "b\r"}, true, "ab"},
        {"a sequence across reads", {"ab", "\x1b", "[D", "x\r"}, false, "axb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
        LineEditor editor;
        LineReader reader;
        reader.fd = fds[0];
        reader.editor = &editor;
        auto drain = [&] {
            pollfd watched = {fds[0], POLLIN, 0};
            while (poll(&watched, 1, 0) > 0)
                fillLines(reader);
        };
        for (const std::string &read : c.reads) {
            ASSERT_EQ(write(fds[1], read.data(), read.size()), ssize_t(read.size()));
            if (c.paused)
                drain();
        }
        drain();
        std::optional<std::string> line = nextLine(reader);
        EXPECT_EQ(line.value_or("(none)"), c.line);
        close(fds[0]);
        close(fds[1]);
    }
}

} // namespace
