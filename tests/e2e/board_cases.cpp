// What the window shows: the pixels of a pattern in the shell's styles, pattern files with either
// line end, random densities, the timer's generations, the broadcast commands and the shell's
// reconfigure.
#include "end_to_end.h"

#include <cstdlib>
#include <filesystem>

namespace {

const char GLIDER_SETTINGS[] = "verdantile.init: file(glider.txt)\n"
                               "verdantile.step_interval: -1\n";

std::set<Cell> everyCell(int columns, int rows) {
    std::set<Cell> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.insert({row, column});
    return cells;
}

TEST_P(EndToEnd, PatternPixelsInTheShellsStyles) {
    struct Case {
        const char *name;
        const char *styles;
        std::uint32_t frame, background, live;
    };
    const Case cases[] = {
        {"defaults", "", TOOLBAR_BORDER, TOOLBAR_COLOUR, MENU_TITLE_COLOUR},
        // menu.frame for the background, toolbar.clock for the cells; names in any case.
        {"other styles",
         "verdantile.base_style: Menu.Frame\nverdantile.life_style: toolbar.CLOCK\n", 0x626567,
         0xD5D8DC, 0x641E16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginCopy plugin(host());
        plugin.writeSettings(std::string(GLIDER_SETTINGS) + c.styles);
        Finished run = plugin.run(snapshot(plugin, "glider.png") + "quit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture = readPicture(plugin.folder().file("glider.png"));
        ASSERT_EQ(picture.width, 72);
        ASSERT_EQ(picture.height, 72);
        const std::set<Cell> live = startingGlider();
        int wrong = 0;
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 72; ++x) {
                bool edge = x == 0 || y == 0 || x == 71 || y == 71;
                bool inCells = x >= 4 && y >= 4 && x < 68 && y < 68;
                bool alive = inCells && live.count({(y - 4) / 4, (x - 4) / 4}) != 0;
                std::uint32_t expected = edge ? c.frame : alive ? c.live : c.background;
                if (picture.at(x, y) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                                  << picture.at(x, y) << " instead of " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(EndToEnd, PatternFilesWithEitherLineEndAndAnyByte) {
    struct Case {
        const char *name;
        const char *text;
    };
    const Case cases[] = {
        {"LF", "3 3\n.#.\n..#\n###\n"},
        {"CR LF", "3 3\r\n.#.\r\n..#\r\n###\r\n"},
        // A Ctrl-Z byte, which ends a file read in text mode on Windows, is a dead cell.
        {"Ctrl-Z", "3 3\n.#.\n\x1a.#\n###\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginCopy plugin(host());
        plugin.write("mine.txt", c.text);
        plugin.writeSettings("verdantile.init: file(mine.txt)\nverdantile.step_interval: -1\n");
        Finished run = plugin.run(snapshot(plugin, "mine.png") + "quit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        Picture picture = readPicture(plugin.folder().file("mine.png"));
        EXPECT_EQ(cellsOfColour(picture, 16, 16, MENU_TITLE_COLOUR), startingGlider());
    }
}

// Names of devices and folders are refused before anything is read from them: the board is left
// empty, and a step shows it so. A device read as a file could wait for input for ever, and
// opening a serial port can reset it. A device name is refused even where a file of that name
// exists (Linux allows one), so both hosts refuse the same names.
TEST_P(EndToEnd, PatternNamesThatAreNoFilesAreRefused) {
    const char *const names[] = {"CON",     "NUL",    "COM1",     "CON.txt",
                                 "nul.rle", "folder", "com9.txt", "Lpt2 .rle"};
    PluginCopy plugin(host());
    std::filesystem::create_directory(plugin.folder().path() / "folder");
    plugin.write("com9.txt", "3 3\n.#.\n..#\n###\n");
    plugin.write("Lpt2 .rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    plugin.writeSettings("verdantile.step_interval: -1\n");
    std::string script;
    for (std::size_t i = 0; i < std::size(names); ++i)
        script += "broadcast @Verdantile.init random(100/100)\n"
                  "broadcast @Verdantile.init file(" +
                  std::string(names[i]) + ")\nbroadcast @Verdantile.step\n" +
                  snapshot(plugin, "refused" + std::to_string(i) + ".png");
    Finished run = plugin.run(script + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        Picture picture = readPicture(plugin.folder().file("refused" + std::to_string(i) + ".png"));
        EXPECT_EQ(cellsOfColour(picture, 16, 16, MENU_TITLE_COLOUR), std::set<Cell>());
    }
}

TEST_P(EndToEnd, RandomDensitiesForAnyDenominator) {
    struct Case {
        const char *init;
        double density;
    };
    // Denominators past 32768 need more than the 15 bits some runtimes' rand() gives.
    const Case cases[] = {
        {"random(30/100)", 0.30}, {"random(1/2)", 0.5},          {"random(30000/100000)", 0.30},
        {"random(1/40000)", 0.0}, {"random(99999/100000)", 1.0}, {"random(3/65536)", 0.0},
    };
    constexpr int side = 64; // 4096 cells: 3 standard deviations at 30 % are about 2 %
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.x_num: 64\nverdantile.y_num: 64\n"
                         "verdantile.step_interval: -1\n");
    std::string script;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script += std::string("broadcast @Verdantile.init ") + cases[i].init + "\n" +
                  snapshot(plugin, "random" + std::to_string(i) + ".png");
    Finished run = plugin.run(script + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].init);
        Picture picture = readPicture(plugin.folder().file("random" + std::to_string(i) + ".png"));
        ASSERT_EQ(picture.width, 4 * side + 8);
        double live = double(cellsOfColour(picture, side, side, MENU_TITLE_COLOUR).size());
        EXPECT_NEAR(live / (side * side), cases[i].density, 0.035);
    }
}

TEST_P(EndToEnd, TimerStepsTheBoardInRealTimeToo) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 100\n");
    Finished run = plugin.run("wait 1000\nstatus\n" + snapshot(plugin, "later.png") + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> status = linesStartingWith(run.out, "time ");
    ASSERT_EQ(status.size(), 1u) << run.out;
    std::size_t at = status[0].find("ticks ");
    ASSERT_NE(at, std::string::npos) << status[0];
    long ticks = std::strtol(status[0].c_str() + at + 6, nullptr, 10);
    // Exactly 10 in virtual time; on a loaded machine in real time, fewer but never more than due.
    if (host().realTime) {
        EXPECT_GE(ticks, 4) << status[0];
        EXPECT_LE(ticks, 11) << status[0];
    } else {
        EXPECT_EQ(ticks, 10) << status[0];
    }
    Picture picture = readPicture(plugin.folder().file("later.png"));
    EXPECT_NE(cellsOfColour(picture, 16, 16, MENU_TITLE_COLOUR), startingGlider());
}

TEST_P(EndToEnd, BroadcastCommandsAndReconfigure) {
    struct Case {
        const char *command; // "broadcast TEXT" or "reconfigure"
        const char *board;   // glider, full, empty
    };
    // Each starts from the board the one before left; the ignored ones follow a full board.
    const Case cases[] = {
        {"broadcast @Verdantile.init none", "empty"},
        {"broadcast @Verdantile.init random(100/100)", "full"},
        {"broadcast @Verdantile.reset", "glider"},
        {"broadcast @Verdantile.init random(100/100)", "full"},
        {"broadcast @Verdantile.init", "full"},
        {"broadcast @Verdantile.reset ", "full"},
        {"broadcast @Verdantile.RESET", "full"},
        {"broadcast @verdantile.init none", "full"},
        {"broadcast @BBShowPlugins", "full"},
        {"reconfigure", "glider"},
        {"broadcast @Verdantile.init ", "empty"},
        {"broadcast @Verdantile.init file(glider.txt)", "glider"},
    };
    PluginCopy plugin(host());
    plugin.writeSettings(GLIDER_SETTINGS);
    std::string script;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        script += std::string(cases[i].command) + "\n" +
                  snapshot(plugin, "b" + std::to_string(i) + ".png");
    Finished run = plugin.run(script + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].command) + " (row " + std::to_string(i) + ")");
        Picture picture = readPicture(plugin.folder().file("b" + std::to_string(i) + ".png"));
        const std::string board = cases[i].board;
        std::set<Cell> expected = board == "glider" ? startingGlider()
                                  : board == "full" ? everyCell(16, 16)
                                                    : std::set<Cell>{};
        EXPECT_EQ(cellsOfColour(picture, 16, 16, MENU_TITLE_COLOUR), expected);
    }
    // A pattern given by broadcast is used once, never saved.
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.init:"), "file(glider.txt)");
}

// The community's formats read as the native one does: the same glider in the same place.
TEST_P(EndToEnd, PatternFormatsReadAlike) {
    struct Case {
        const char *file;
        const char *text;
    };
    const Case cases[] = {
        {"glider.rle", "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"},
        {"glider.cells", "!Name: Glider\n.O.\n..O\nOOO\n"},
        {"glider.lif", "#Life 1.06\n1 0\n2 1\n0 2\n1 2\n2 2\n"},
        {"glider105.lif",
         "#Life 1.05\r\n#D Glider\r\n#N\r\n#P 0 0\r\n.*.\r\n..*\r\n#P 0 2\r\n***\r\n"},
    };
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.step_interval: -1\n");
    std::string script;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        plugin.write(cases[i].file, cases[i].text);
        script += std::string("broadcast @Verdantile.init file(") + cases[i].file + ")\n" +
                  snapshot(plugin, "format" + std::to_string(i) + ".png");
    }
    Finished run = plugin.run(script + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        Picture picture = readPicture(plugin.folder().file("format" + std::to_string(i) + ".png"));
        EXPECT_EQ(cellsOfColour(picture, 16, 16, MENU_TITLE_COLOUR), startingGlider());
    }
}

// Paused, the timer steps nothing while a step command and a click still do; a long period set
// by the speed command holds the board after a resume, a short one moves it again.
TEST_P(EndToEnd, PauseStepAndSpeedWhileRunning) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 20\n");
    const char *const steps[] = {
        "broadcast @Verdantile.pause\n", // 0: paused, whatever the timer did before
        "wait 500\n",                    // 1: the same board
        "broadcast @Verdantile.step\n",  // 2: one generation on
        "click\n",                       // 3: two
        "broadcast @Verdantile.speed 100000\nbroadcast @Verdantile.resume\nwait 500\n", // 4: two
        "broadcast @Verdantile.speed 20\nwait 500\n", // 5: moving again
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        script += steps[i] + snapshot(plugin, "c" + std::to_string(i) + ".png");
    Finished run = plugin.run(script + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::set<Cell>> boards;
    for (std::size_t i = 0; i < std::size(steps); ++i)
        boards.push_back(
            cellsOfColour(readPicture(plugin.folder().file("c" + std::to_string(i) + ".png")), 16,
                          16, MENU_TITLE_COLOUR));
    ASSERT_EQ(boards[0].size(), 5u) << "not a glider";
    EXPECT_EQ(boards[1], boards[0]);
    EXPECT_EQ(boards[2], afterGenerations(boards[0], 16, 16, 1));
    EXPECT_EQ(boards[3], afterGenerations(boards[0], 16, 16, 2));
    EXPECT_EQ(boards[4], boards[3]);
    EXPECT_NE(boards[5], boards[4]);
    EXPECT_EQ(boards[5].size(), 5u);
}

// Both hosts know the step timer's period as the window system runs it (a period below the
// least the window system allows runs at that least) and whether the board is paused.
TEST_P(EndToEnd, TheStatusLineFollowsTheStepPeriodAndPause) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.step_interval: 400\n");
    Finished run = plugin.run("status\n"
                              "broadcast @Verdantile.speed 250\nbroadcast @Verdantile.pause\n"
                              "status\n"
                              "broadcast @Verdantile.speed 5\nbroadcast @Verdantile.resume\n"
                              "status\n"
                              "broadcast @Verdantile.pause\nstop\nstart\nstatus\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> status = linesStartingWith(run.out, "time ");
    const char *const endings[] = {", topmost, step every 400 ms", ", step every 250 ms, paused",
                                   ", topmost, step every 10 ms", ", topmost, step every 400 ms"};
    ASSERT_EQ(status.size(), std::size(endings)) << run.out;
    for (std::size_t i = 0; i < status.size(); ++i) {
        const std::string ending = endings[i];
        EXPECT_TRUE(status[i].size() >= ending.size() &&
                    status[i].compare(status[i].size() - ending.size(), ending.size(), ending) == 0)
            << status[i];
    }
}

// A board that stands still is seeded again from the configured pattern: here a still block,
// given once by broadcast, gives way to the configured blinker.
TEST_P(EndToEnd, AStaleBoardRestartsFromTheConfiguredPattern) {
    PluginCopy plugin(host());
    plugin.write("blinker.txt", "3 1\n###\n");
    plugin.write("block.txt", "2 2\n##\n##\n");
    plugin.writeSettings("verdantile.init: file(blinker.txt)\nverdantile.step_interval: 10\n"
                         "verdantile.restart_stale: 8\n");
    Finished run =
        plugin.run("broadcast @Verdantile.init file(block.txt)\n" + snapshot(plugin, "block.png") +
                   "wait 4000\n" + snapshot(plugin, "later.png") + "quit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::set<Cell> block = {{7, 7}, {7, 8}, {8, 7}, {8, 8}};
    const std::set<Cell> across = {{8, 7}, {8, 8}, {8, 9}};
    const std::set<Cell> down = {{7, 8}, {8, 8}, {9, 8}};
    EXPECT_EQ(
        cellsOfColour(readPicture(plugin.folder().file("block.png")), 16, 16, MENU_TITLE_COLOUR),
        block);
    std::set<Cell> later =
        cellsOfColour(readPicture(plugin.folder().file("later.png")), 16, 16, MENU_TITLE_COLOUR);
    EXPECT_TRUE(later == across || later == down) << later.size() << " cells";
    // Read at start, never written.
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.restart_stale:"), "8");
}

} // namespace
