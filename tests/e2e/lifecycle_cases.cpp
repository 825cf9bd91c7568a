// Starting, stopping and what is saved: the window's place, size and styles as the window system
// reports them, the settings file after a stop, a moved window at the next start, and a start
// that is refused.
#include "default_settings.h"
#include "end_to_end.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr unsigned long WS_POPUP_BIT = 0x80000000, WS_VISIBLE_BIT = 0x10000000;
constexpr unsigned long WS_EX_TOPMOST_BIT = 0x8, WS_EX_TOOLWINDOW_BIT = 0x80;

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// The number after the label ("style 0x") in a window line.
unsigned long hexAfter(const std::string &line, const std::string &label) {
    std::size_t at = line.find(label);
    return at == std::string::npos ? 0
                                   : std::strtoul(line.c_str() + at + label.size(), nullptr, 16);
}

// On the desktop layer the window is below the test shell's normal window (Wine), or at the
// bottom of the stand-in's z-order, and stays there after a click activates it and a drag
// moves it, whatever always_on_top says; a topmost window is not said to be there.
TEST_P(EndToEnd, OnTheDesktopLayerTheWindowStaysBelowANormalWindow) {
    struct Case {
        const char *settings;
        const char *layer;
    };
    const Case cases[] = {
        {"verdantile.on_desktop: true\nverdantile.always_on_top: true\n", "shown, on the desktop"},
        {"", "shown, topmost"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        PluginCopy plugin(host());
        plugin.writeSettings(std::string(c.settings) + "verdantile.step_interval: -1\n");
        Finished run = plugin.run("status\nclick\nstatus\ndrag 40 20\nstatus\nquit\n", true);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> status = linesStartingWith(run.out, "time ");
        ASSERT_EQ(status.size(), 3u) << run.out;
        for (const std::string &line : status)
            EXPECT_TRUE(contains(line, c.layer)) << line;
        EXPECT_TRUE(contains(status[2], "at 40,84")) << status[2];
    }
}

// Alt+F4 on the window, first as it opened, then after a drag activated it: the window stays,
// still takes commands, and the stop saves where it was dragged to.
TEST_P(EndToEnd, AltF4KeepsTheWindowAndItsPosition) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.x: 300\nverdantile.y: 200\nverdantile.step_interval: -1\n");
    Finished run = plugin.run("key alt+f4\nstatus\ndrag 40 20\nkey alt+f4\n"
                              "broadcast @BBHidePlugins\nstatus\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> status = linesStartingWith(run.out, "time ");
    ASSERT_EQ(status.size(), 2u) << run.out;
    EXPECT_TRUE(contains(status[0], "at 300,200 size 72x72, shown")) << status[0];
    EXPECT_TRUE(contains(status[1], "at 340,220 size 72x72, hidden")) << status[1];
    const std::string saved = plugin.readSettings();
    EXPECT_EQ(settingValue(saved, "verdantile.x:"), "340") << saved;
    EXPECT_EQ(settingValue(saved, "verdantile.y:"), "220") << saved;
}

// Misspelled keys are named at start with their line, and what they most likely meant; the
// plug-in runs on its defaults for them.
TEST_P(EndToEnd, LinesThePluginDoesNotReadAreNamedAtStart) {
    PluginCopy plugin(host());
    plugin.writeSettings("# mine\nverdantile.xnum: 8\nx_num: 8\nverdantile.y_num = 8\n"
                         "verdantile.cell_width: 2\n");
    Finished run = plugin.run("status\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "size 40x72")) << run.out;
    const char *expected[] = {
        ".rc:2: \"verdantile.xnum: 8\" is not read: no such key (verdantile.x_num:?)\n",
        ".rc:3: \"x_num: 8\" is not read: no such key (verdantile.x_num:?)\n",
        ".rc:4: \"verdantile.y_num = 8\" is not read: a key ends in a colon (verdantile.y_num:?)\n",
    };
    for (const char *line : expected)
        EXPECT_TRUE(contains(run.err, line)) << line << "\n" << run.err;
    EXPECT_EQ(splitLines(run.err).size(), std::size(expected)) << run.err;
}

// Lines that read, but otherwise than their writer meant, are named at start too: a key given
// twice (the first line is read) and a rule in another notation (read as the plug-in reads it).
TEST_P(EndToEnd, LinesReadOtherwiseThanMeantAreNamedAtStart) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.x_num: 20\nverdantile.variation: B3/S23\n"
                         "Verdantile.X_Num: 40\n");
    Finished run = plugin.run("status\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "size 88x72")) << run.out;
    const char *expected[] = {
        ".rc:3: \"Verdantile.X_Num: 40\" is not read: line 1 sets verdantile.x_num: too, and is "
        "the one read\n",
        ".rc:2: verdantile.variation: \"B3/S23\" is read as survive 3, born 23; this key takes "
        "survival digits / birth digits, Conway's rule being 23/3\n",
    };
    for (const char *line : expected)
        EXPECT_TRUE(contains(run.err, line)) << line << "\n" << run.err;
    EXPECT_EQ(splitLines(run.err).size(), std::size(expected)) << run.err;
}

// A read-only settings file is its owner's: it is read, never replaced, and the stop says so
// and ends the run with status 1.
TEST_P(EndToEnd, AReadOnlySettingsFileIsNotReplaced) {
    PluginCopy plugin(host());
    const std::string mine = "verdantile.x: 300\nverdantile.y: 200\n";
    plugin.writeSettings(mine);
    const std::filesystem::path file = plugin.folder().file("Verdantile.rc");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    Finished run = plugin.run("drag 40 20\nstatus\nquit\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.out, "at 340,220 ")) << run.out;
    EXPECT_TRUE(contains(run.err, "Verdantile.rc: the file is read-only and is kept as it is\n"))
        << run.err;
    EXPECT_EQ(plugin.readSettings(), mine);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
}

TEST_P(EndToEnd, StartPlacesSizesAndStylesTheWindow) {
    struct Case {
        const char *name;
        const char *settings;
        const char *place; // in the status line
        bool topmost;
    };
    const Case cases[] = {
        {"defaults", "", "at 0,64 size 72x72, shown, topmost", true},
        {"not on top", "verdantile.always_on_top: false\n",
         "at 0,64 size 72x72, shown, not topmost", false},
        {"placed and wide",
         "verdantile.x: 300\nverdantile.y: 200\nverdantile.x_num: 32\nverdantile.cell_height: 6\n",
         "at 300,200 size 136x104, shown, topmost", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginCopy plugin(host());
        plugin.writeSettings(c.settings);
        Finished run = plugin.run("status\nwindow\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.out, c.place)) << run.out;
        std::vector<std::string> window = linesStartingWith(run.out, "window ");
        ASSERT_EQ(window.size(), 1u) << run.out;
        const std::string &line = window[0];
        EXPECT_TRUE(contains(line, "window class Verdantile,")) << line;
        unsigned long style = hexAfter(line, "style 0x"), exStyle = hexAfter(line, "exstyle 0x");
        EXPECT_EQ(style & (WS_POPUP_BIT | WS_VISIBLE_BIT), WS_POPUP_BIT | WS_VISIBLE_BIT) << line;
        EXPECT_EQ(exStyle & WS_EX_TOOLWINDOW_BIT, WS_EX_TOOLWINDOW_BIT) << line;
        EXPECT_EQ((exStyle & WS_EX_TOPMOST_BIT) != 0, c.topmost) << line;
        EXPECT_TRUE(contains(line, ", sticky, messages 10901 10103")) << line;
        // Nothing moved, so the stop saves every value as it was read.
        const std::string saved = plugin.readSettings();
        for (const std::string &written : splitLines(c.settings)) {
            std::string key = written.substr(0, written.find(' '));
            EXPECT_EQ(settingValue(saved, key), written.substr(key.size() + 1)) << key;
        }
    }
}

// A saved place no one could reach opens on the nearest monitor (the screen of 1280 by 1024
// here) and is saved so; a place partly on the screen stays. The terminal view's screen is
// virtual, so there nothing moves and the desktop's place is kept.
TEST_P(EndToEnd, APlaceOffEveryMonitorOpensOnTheNearest) {
    const bool virtualScreen = GetParam() == &STANDIN_HOST;
    struct Case {
        const char *name;
        const char *x, *y;
        const char *placed; // in the status line, on a real screen
    };
    const Case cases[] = {
        {"far off up and right", "5000", "-3000", "at 1208,0 size 72x72"},
        {"off to the left", "-2000", "500", "at 0,500 size 72x72"},
        {"partly on the screen", "-40", "1000", "at -40,1000 size 72x72"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginCopy plugin(host());
        plugin.writeSettings(std::string("verdantile.x: ") + c.x + "\nverdantile.y: " + c.y + "\n");
        Finished run = plugin.run("status\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string unmoved = std::string("at ") + c.x + "," + c.y + " size 72x72";
        const std::string expected = virtualScreen ? unmoved : c.placed;
        EXPECT_TRUE(contains(run.out, expected)) << expected << "\n" << run.out;
        const std::string saved = plugin.readSettings();
        EXPECT_EQ("at " + settingValue(saved, "verdantile.x:") + "," +
                      settingValue(saved, "verdantile.y:") + " size 72x72",
                  expected);
    }
}

// A drag as long as the coordinates go keeps the window's size, and the stop saves the place it
// ends at: over the stand-in the window system holds a place to the 16-bit range; a real pointer
// stops at the screen's corner, 36 pixels past the window's middle, where the drag took it.
TEST_P(EndToEnd, ADragToTheEndOfTheCoordinatesKeepsTheSize) {
    const bool virtualPointer = GetParam() == &STANDIN_HOST;
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.x: 300\nverdantile.y: 300\n");
    Finished run = plugin.run("drag 2147483647 2147483647\nstatus\n"
                              "drag -2147483648 -2147483648\nstatus\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> status = linesStartingWith(run.out, "time ");
    ASSERT_EQ(status.size(), 2u) << run.out;
    const char *far = virtualPointer ? "at 32767,32767 size 72x72" : "at 1243,987 size 72x72";
    const char *near = virtualPointer ? "at -32768,-32768 size 72x72" : "at -36,-36 size 72x72";
    EXPECT_TRUE(contains(status[0], far)) << status[0];
    EXPECT_TRUE(contains(status[1], near)) << status[1];
    const std::string saved = plugin.readSettings();
    EXPECT_EQ(settingValue(saved, "verdantile.x:"), virtualPointer ? "-32768" : "-36") << saved;
    EXPECT_EQ(settingValue(saved, "verdantile.y:"), virtualPointer ? "-32768" : "-36") << saved;
}

TEST_P(EndToEnd, StopWritesEveryWrittenKeyAtItsDefault) {
    PluginCopy plugin(host());
    Finished run = plugin.run("stop\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(plugin.readSettings(), defaultSettingsFile());
}

TEST_P(EndToEnd, MovedWindowOpensAtItsNewPlace) {
    PluginCopy plugin(host());
    // Stopped and started again in the same process, then in a new one.
    Finished first = plugin.run("drag 100 50\nstop\nstatus\nstart\nstatus\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<std::string> status = linesStartingWith(first.out, "time ");
    ASSERT_EQ(status.size(), 2u) << first.out;
    EXPECT_TRUE(contains(status[0], ", stopped")) << status[0];
    EXPECT_TRUE(contains(status[1], "at 100,114 size 72x72, shown, topmost")) << status[1];
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "100");
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.y:"), "114");

    Finished second = plugin.run("status\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(contains(second.out, "at 100,114 size 72x72, shown")) << second.out;
}

TEST_P(EndToEnd, ASettingsFileAsAPersonWroteItKeepsItsShape) {
    PluginCopy plugin(host());
    const std::string bom = "\xEF\xBB\xBF";
    plugin.writeSettings(bom + "# placed by hand\r\nverdantile.x: 10   # from the left\r\n" +
                         "other.key: kept\r\n! another comment\r\nverdantile.y: 20\r\n");
    Finished run = plugin.run("drag 100 50\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The moved place goes into its lines, the other entries after the last one, ended alike.
    std::string expected = bom + "# placed by hand\r\nverdantile.x: 110   # from the left\r\n" +
                           "other.key: kept\r\n! another comment\r\nverdantile.y: 70\r\n";
    for (const DefaultSetting &entry : defaultSettings) {
        const std::string key = entry.key;
        if (key != "verdantile.x:" && key != "verdantile.y:")
            expected += settingLine(entry) + "\r\n";
    }
    EXPECT_EQ(plugin.readSettings(), expected);
}

// A value that does not read is reported with its file and line at the start, and its line
// stays as the user wrote it when the stop writes back the default it gave.
TEST_P(EndToEnd, ABadValueIsReportedAndItsLineKept) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.y: 64\nverdantile.x: 12abc\n");
    Finished run = plugin.run("status\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "Verdantile.rc:2: verdantile.x: \"12abc\" is not a whole number"))
        << run.err;
    EXPECT_TRUE(contains(run.out, "at 0,64 size 72x72")) << run.out;
    EXPECT_EQ(settingValue(plugin.readSettings(), "verdantile.x:"), "12abc");
}

TEST_P(EndToEnd, RefusedStartShowsItsBoxAndSavesNothing) {
    struct Case {
        const char *name;
        const char *settings;
    };
    const Case cases[] = {
        {"board beyond 2^31-1 bytes", "verdantile.x_num: 46341\nverdantile.y_num: 46341\n"},
        {"counts beyond 2^31-1 bytes", "verdantile.x_num: 46340\r\nverdantile.y_num: 46340\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PluginCopy plugin(host());
        plugin.writeSettings(c.settings);
        Finished run = plugin.run("status\nquit\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Verdantile: Out of memory\n");
        EXPECT_EQ(run.out, "") << "no command ran";
        EXPECT_EQ(plugin.readSettings(), c.settings);
    }
}

TEST_P(EndToEnd, InfoPrintsTheSixTexts) {
    PluginCopy plugin(host());
    Finished run = plugin.run("info\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> texts = splitLines(run.out);
    ASSERT_EQ(texts.size(), 6u) << run.out;
    EXPECT_EQ(texts[0], "name: Verdantile");
    EXPECT_EQ(texts[1], "version: 0.0.0");
    const char *labels[] = {"author: ", "date: ", "link: ", "email: "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[std::size_t(i) + 2].rfind(labels[i], 0), 0u) << texts[std::size_t(i) + 2];
        EXPECT_GT(texts[std::size_t(i) + 2].size(), std::string(labels[i]).size());
    }
}

} // namespace
