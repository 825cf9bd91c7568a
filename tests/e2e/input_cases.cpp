// Mouse input as a user gives it: the hit test answers the caption everywhere, a click steps the
// board once, a drag moves the window by the pointer's distance, snaps it to the screen's edges
// and steps once at the release. The board is a glider with the timer far off, so every
// generation seen comes from the input.
#include "end_to_end.h"

namespace {

const char GLIDER_SETTINGS[] = "verdantile.init: file(glider.txt)\n"
                               "verdantile.step_interval: -1\n"; // about 24.8 days

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

struct Generations {
    const char *file;
    int generations; // since the start
};

// Runs the script (snapshots named in the table), then checks each snapshot's board.
void expectBoards(const PluginCopy &plugin, const Finished &run,
                  const std::vector<Generations> &expected) {
    ASSERT_EQ(run.status, 0) << run.err;
    for (const Generations &g : expected) {
        SCOPED_TRACE(g.file);
        Picture picture = readPicture(plugin.folder().file(g.file));
        ASSERT_EQ(picture.width, 72);
        EXPECT_EQ(cellsOfColour(picture, 16, 16, MENU_TITLE_COLOUR),
                  afterGenerations(startingGlider(), 16, 16, g.generations));
    }
}

TEST_P(EndToEnd, EveryPointOfTheWindowIsCaption) {
    PluginCopy plugin(host());
    Finished run = plugin.run("window\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Corners, the padding and the middle, as the window answers the hit test.
    EXPECT_TRUE(contains(run.out, ", hit 2 2 2 2 2 2\n")) << run.out;
}

TEST_P(EndToEnd, AClickStepsExactlyOnce) {
    PluginCopy plugin(host());
    plugin.writeSettings(GLIDER_SETTINGS);
    // Two clicks at once at the same point make a double click, which steps twice as well.
    Finished run = plugin.run(snapshot(plugin, "c0.png") + "click\n" + snapshot(plugin, "c1.png") +
                              "click 0 0\nclick 71 71\n" + snapshot(plugin, "c3.png") +
                              "click 30 30\nclick 30 30\n" + snapshot(plugin, "c5.png") + "quit\n");
    expectBoards(plugin, run, {{"c0.png", 0}, {"c1.png", 1}, {"c3.png", 3}, {"c5.png", 5}});
}

// A point outside the 72 by 72 window is refused with an error line and steps nothing.
TEST_P(EndToEnd, AClickOutsideTheWindowIsRefused) {
    PluginCopy plugin(host());
    plugin.writeSettings(GLIDER_SETTINGS);
    Finished run = plugin.run("click 1000 1000\nclick 72 0\nclick 0 -1\nclick 71 0\n" +
                              snapshot(plugin, "c1.png") + "quit\n");
    expectBoards(plugin, run, {{"c1.png", 1}});
    for (const char *point : {"1000 1000", "72 0", "0 -1"})
        EXPECT_TRUE(contains(run.err, std::string("click: ") + point +
                                          " is outside the window (72 by 72 pixels, 0 0 to 71 "
                                          "71)\n"))
            << point << "\n"
            << run.err;
}

TEST_P(EndToEnd, ADragsReleaseStepsExactlyOnce) {
    PluginCopy plugin(host());
    plugin.writeSettings(GLIDER_SETTINGS);
    // The second drag starts where the first one let go, the third where a click just was.
    Finished run = plugin.run("drag 200 150\n" + snapshot(plugin, "d1.png") + "drag -50 0\n" +
                              snapshot(plugin, "d2.png") + "click\ndrag 10 10\nstatus\n" +
                              snapshot(plugin, "d4.png") + "quit\n");
    expectBoards(plugin, run, {{"d1.png", 1}, {"d2.png", 2}, {"d4.png", 4}});
    EXPECT_TRUE(contains(run.out, "at 160,224 size 72x72")) << run.out;
}

TEST_P(EndToEnd, DragsMoveByThePointersDistanceAndSnapToTheEdges) {
    struct Case {
        const char *name;
        const char *snap;
        const char *drag;
        const char *place; // in the status line after it
    };
    // From (300, 300) on a 1280 by 1024 screen, the window 72 by 72; each drag from the last place.
    const Case cases[] = {
        {"free", "10", "drag 12 -7", "at 312,293 "},
        {"left edge in reach", "10", "drag -302 0", "at 0,293 "},
        {"back out", "10", "drag 300 0", "at 300,293 "},
        {"bottom edge in reach", "10", "drag 0 653", "at 300,952 "},
        {"right edge in reach", "10", "drag 903 -300", "at 1208,652 "},
        {"snapping off", "0", "drag -295 0", "at 5,300 "},
        {"snapping off, top", "0", "drag 0 -292", "at 5,8 "},
    };
    for (const char *snap : {"10", "0"}) {
        SCOPED_TRACE(std::string("snap_to_edge ") + snap);
        PluginCopy plugin(host());
        plugin.writeSettings(std::string("verdantile.x: 300\nverdantile.y: 300\n") +
                             "verdantile.snap_to_edge: " + snap + "\n" + GLIDER_SETTINGS);
        std::string script;
        std::vector<const Case *> used;
        for (const Case &c : cases) {
            if (std::string(c.snap) == snap) {
                script += std::string(c.drag) + "\nstatus\n";
                used.push_back(&c);
            }
        }
        Finished run = plugin.run(script + "quit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> status = linesStartingWith(run.out, "time ");
        ASSERT_EQ(status.size(), used.size()) << run.out;
        for (std::size_t i = 0; i < used.size(); ++i)
            EXPECT_TRUE(contains(status[i], used[i]->place)) << used[i]->name << ": " << status[i];
    }
}

TEST_P(EndToEnd, HideAndShowBroadcasts) {
    PluginCopy plugin(host());
    plugin.writeSettings(GLIDER_SETTINGS);
    Finished run = plugin.run("broadcast @BBHidePlugins\nstatus\nclick\n"
                              "broadcast @BBHidePlugins\nstatus\n"
                              "broadcast @BBShowPlugins\nstatus\n"
                              "broadcast @BBShowPlugins\nstatus\n" +
                              snapshot(plugin, "shown.png") + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> status = linesStartingWith(run.out, "time ");
    const char *expected[] = {"hidden, topmost", "hidden, topmost", "shown, topmost",
                              "shown, topmost"};
    ASSERT_EQ(status.size(), std::size(expected)) << run.out;
    for (std::size_t i = 0; i < status.size(); ++i)
        EXPECT_TRUE(contains(status[i], std::string("at 0,64 size 72x72, ") + expected[i]))
            << status[i];
    EXPECT_TRUE(contains(run.err, "click: the window is hidden")) << run.err;
    // Hiding and showing leave the board alone: no generation, no re-seeding.
    expectBoards(plugin, run, {{"shown.png", 0}});
}

} // namespace
