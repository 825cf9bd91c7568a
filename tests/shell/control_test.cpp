// Control while running and stale restarts, through verdantile-shell: what the status line
// says about the step period and pausing, and what the snapshots show.
#include "plugin_folder.h"
#include "png_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the lines that begin with "time ", in output order, so entry n belongs to the script's
// n-th status command. Searching backwards from position 0 can match only at the very start of a
// line.
std::vector<std::string> statusLines(const std::string &out) {
    std::vector<std::string> lines;
    for (const std::string &line : splitLines(out))
        if (line.rfind("time ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The size test must come first: with a shorter text the unsigned subtraction would wrap and
// compare would throw.
bool endsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ShellControlTest, StatusLineShowsTheStepPeriodAndPausing) {
    PluginFolder plugin;
    plugin.folder().write("blinker.txt", "3 1\n###\n");
    plugin.writeSettings("verdantile.init: file(blinker.txt)\n");
    // The empty name gives the folder's path, ready for a picture name to be appended.
    const std::string snapshot = "snapshot " + plugin.folder().file("");
    // The 1000 ms wait at a 250 ms period makes 1000 / 250 = 4 ticks, all while paused. Speed 5
    // and the second pause are set just before the stop, so the last status shows whether either
    // outlives a restart. The board is cleared last, because the earlier snapshots need the
    // pattern.
    Finished run =
        plugin.run("status\n"
                   "broadcast @Verdantile.speed 250\n"
                   "broadcast @Verdantile.pause\n"
                   "wait 1000\n"
                   "status\n" +
                   snapshot + "paused.png\n" + "broadcast @Verdantile.step\n" + snapshot +
                   "stepped.png\n"
                   "broadcast @Verdantile.resume\n"
                   "status\n"
                   "broadcast @Verdantile.speed 5\n"
                   "broadcast @Verdantile.pause\n"
                   "stop\n"
                   "start\n"
                   "status\n"
                   "broadcast @Verdantile.init none\n" +
                   snapshot + "empty.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = statusLines(run.out);
    // One line for each status command; the indexing below relies on it.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_TRUE(endsWith(lines[0], ", topmost, step every 1000 ms")) << lines[0];
    // Paused, the timer runs on: its four ticks are delivered and let go.
    EXPECT_NE(lines[1].find("ticks 4,"), std::string::npos) << lines[1];
    EXPECT_TRUE(endsWith(lines[1], ", step every 250 ms, paused")) << lines[1];
    // Since the line must end with the period, this also proves that ", paused" is gone after the
    // resume.
    EXPECT_TRUE(endsWith(lines[2], ", step every 250 ms")) << lines[2];
    EXPECT_TRUE(endsWith(lines[3], ", step every 1000 ms")) << lines[3];

    const Picture empty = readPicture(plugin.folder().file("empty.png"));
    ASSERT_EQ(empty.width, 72);
    // Cells are {row, column}: the row of three still lies in row 8, columns 7 to 9, although four
    // ticks went by.
    EXPECT_EQ(liveCells(readPicture(plugin.folder().file("paused.png")), empty, 16, 16),
              (std::set<Cell>{{8, 7}, {8, 8}, {8, 9}}));
    // One step while paused turns the row upright: column 8, rows 7 to 9.
    EXPECT_EQ(liveCells(readPicture(plugin.folder().file("stepped.png")), empty, 16, 16),
              (std::set<Cell>{{7, 8}, {8, 8}, {9, 8}}));
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.step_interval:"), "1000");
}

// One live cell dies at once; the empty board then repeats, and after five generations of that
// the configured pattern comes back.
TEST(ShellControlTest, AStaleBoardRestartsFromTheConfiguredPattern) {
    PluginFolder plugin;
    plugin.folder().write("one.txt", "1 1\n#\n");
    // The two spaces before the 5 are deliberate: the last check wants this line back exactly as
    // written.
    plugin.writeSettings("verdantile.init: file(one.txt)\nverdantile.restart_stale:  5\n");
    const int seconds = 40;
    std::string script;
    for (int s = 1; s <= seconds; ++s)
        script += "wait 1000\nsnapshot " + plugin.folder().file(std::to_string(s) + ".png") + "\n";
    script += "broadcast @Verdantile.init none\nsnapshot " + plugin.folder().file("empty.png") +
              "\nquit\n";
    Finished run = plugin.run(script);
    ASSERT_EQ(run.status, 0) << run.err;

    const Picture empty = readPicture(plugin.folder().file("empty.png"));
    ASSERT_EQ(empty.width, 72);
    // Zero means no restart seen yet; the loop ends at the first snapshot with live cells, which
    // must be the single configured cell.
    int restart = 0;
    for (int s = 1; s <= seconds && !restart; ++s) {
        std::set<Cell> cells =
            liveCells(readPicture(plugin.folder().file(std::to_string(s) + ".png")), empty, 16, 16);
        if (!cells.empty()) {
            EXPECT_EQ(cells, (std::set<Cell>{{8, 8}}));
            restart = s;
        }
    }
    // Fails for a restart that comes too early and also when none came, as restart is then still
    // 0.
    EXPECT_GT(restart, 5);
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.restart_stale:"), "5");
    EXPECT_NE(plugin.readSettings().find("verdantile.restart_stale:  5\n"), std::string::npos);
}

} // namespace
