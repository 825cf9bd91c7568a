// Snapshot sizes: a picture over the pixel limit is refused and the run goes on; one at the
// limit is written row by row, never held whole in memory. And its file: only a regular one.
#include "plugin_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A 1024 by 1024 pixel window.
const char WIDE_WINDOW[] = "verdantile.x_num: 1024\nverdantile.y_num: 1024\n"
                           "verdantile.cell_width: 1\nverdantile.cell_height: 1\n"
                           "verdantile.x_padding: 0\nverdantile.y_padding: 0\n";

// Width and height from a PNG file's header, 0 by 0 when it is not one.
std::pair<unsigned, unsigned> pngSize(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char *>(header), sizeof header))
        return {0, 0};
    auto word = [&](int at) {
        return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 |
               unsigned(header[at + 2]) << 8 | unsigned(header[at + 3]);
    };
    return {word(16), word(20)};
}

// 2000 by 2000 cells of 4 pixels: too large to draw, said once at start; the board still steps.
TEST(ShellSnapshotSizeTest, AWindowTooLargeToDrawIsNamedAtStartAndRuns) {
    PluginFolder plugin;
    plugin.writeSettings("verdantile.x_num: 2000\nverdantile.y_num: 2000\n"
                         "verdantile.init: none\n");
    Finished run = plugin.run("broadcast @Verdantile.step\nwait 2000\nstatus\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "verdantile-shell: the window is 8008 by 8008 pixels, more than the "
                       "16777216 this shell draws: no picture and no snapshot; the board runs "
                       "on\n");
    EXPECT_NE(run.out.find("ticks 2, at 0,64 size 8008x8008"), std::string::npos) << run.out;
}

TEST(ShellSnapshotSizeTest, AScaleBeyondThePixelLimitIsRefused) {
    PluginFolder plugin;
    plugin.writeSettings(WIDE_WINDOW);
    const std::string file = plugin.folder().file("huge.png");
    Finished run = plugin.run("snapshot " + file + " 17\nstatus\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "verdantile-shell: snapshot: 17408 by 17408 pixels is more than the "
                       "268435456 a snapshot may have; try a smaller scale\n");
    EXPECT_NE(run.out.find("size 1024x1024"), std::string::npos) << "the run went on";
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The peak of a run without the snapshot first, then with it: the second may only add little.
TEST(ShellSnapshotSizeTest, ThePictureIsStreamedRowByRow) {
    PluginFolder plugin;
    plugin.writeSettings(WIDE_WINDOW);
    rusage children = {};
    ASSERT_EQ(plugin.run("quit\n").status, 0);
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    const long withoutKb = children.ru_maxrss;
    const std::string file = plugin.folder().file("large.png");
    // 8192 by 8192 pixels: 192 MiB of RGB if it were held whole.
    Finished run = plugin.run("snapshot " + file + " 8\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pngSize(file), std::make_pair(8192u, 8192u));
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss - withoutKb, 64 * 1024) << "peak resident size added, KiB";
}

// A named pipe (held open for reading here, so that writing to it would not block) and a link to
// a device are refused and left as they are; so is a folder.
TEST(ShellSnapshotSizeTest, OnlyARegularFileIsWritten) {
    PluginFolder plugin;
    const std::string pipe = plugin.folder().file("pipe.png");
    const std::string device = plugin.folder().file("full.png");
    const std::string folder = plugin.folder().path().string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::filesystem::create_symlink("/dev/full", device);
    Finished run = plugin.run("snapshot " + pipe + "\nsnapshot " + device + "\nsnapshot " + folder +
                              "\nstatus\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "verdantile-shell: snapshot: cannot write " + pipe +
                           ": not a regular file\n"
                           "verdantile-shell: snapshot: cannot write " +
                           device +
                           ": not a regular file\n"
                           "verdantile-shell: snapshot: cannot write " +
                           folder + ": not a regular file\n");
    EXPECT_NE(run.out.find(", shown, topmost"), std::string::npos) << "the run went on";
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0) << "something was written to the pipe";
    close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_symlink(device));
}

} // namespace
