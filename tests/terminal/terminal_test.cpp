// The shell typed on a terminal: what is typed stays on screen while the view redraws, typed
// commands run with their output above the view, the view follows the terminal's size, plain
// terminals get characters, and every way out leaves the terminal as it was.
#include "plugin_folder.h"
#include "pty_session.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <termios.h>

namespace {

const std::string BLOCK = "\xe2\x96\x80"; // the upper half block of the colour view

int countOf(const std::string &text, const std::string &what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The ticks on the status line of the view, -1 when none is on screen.
long long ticksShown(const ScreenModel &screen) {
    for (int y = screen.rows() - 1; y >= 0; --y) {
        const std::string row = screen.row(y);
        std::size_t at = row.find(", ticks ");
        if (row.rfind("time ", 0) == 0 && at != std::string::npos)
            return std::atoll(row.c_str() + at + 8);
    }
    return -1;
}

// The row holding exactly this text, -1 when none.
int rowOf(const ScreenModel &screen, const std::string &text) {
    for (int y = 0; y < screen.rows(); ++y)
        if (screen.row(y) == text)
            return y;
    return -1;
}

struct PictureSize {
    int columns = 0, rows = 0;
};

PictureSize colourPicture(const ScreenModel &screen) {
    PictureSize size;
    for (int y = 0; y < screen.rows(); ++y) {
        int blocks = countOf(screen.row(y), BLOCK);
        size.columns = std::max(size.columns, blocks);
        size.rows += blocks > 0;
    }
    return size;
}

bool viewShown(const ScreenModel &screen) {
    return ticksShown(screen) >= 0;
}

// The status line, in as many rows as it takes, just above the prompt on the last row.
bool statusAtBottom(const ScreenModel &screen) {
    int first = screen.rows() - 2;
    while (first > 0 && screen.row(first).rfind("time ", 0) != 0 && !screen.row(first).empty())
        --first;
    return screen.row(first).rfind("time ", 0) == 0 && first >= screen.rows() - 4;
}

TEST(TerminalTest, TypedTextStaysWhileTheViewRedrawsAndCommandsRunAboveIt) {
    PluginFolder plugin;
    plugin.writeSettings("verdantile.step_interval: 10\n");
    // Wide enough for the status line to stay one row when it says the ticks fell behind.
    PtySession shell({"--plugin", plugin.folder().path().string()}, 140, 60);
    ASSERT_TRUE(shell.waitFor(viewShown)) << shell.screen().text();

    shell.type("sta");
    ASSERT_TRUE(shell.waitFor([](const ScreenModel &s) { return promptRow(s) == "> sta"; }))
        << shell.screen().text();
    const int promptAt = shell.screen().cursorRow();
    shell.screen().watchRow(promptAt);
    const long long before = ticksShown(shell.screen());
    ASSERT_TRUE(shell.waitFor([before](const ScreenModel &s) {
        return ticksShown(s) >= before + 5;
    })) << shell.screen().text();
    EXPECT_FALSE(shell.screen().watchedRowDisturbed()) << "a redraw touched the typed line";
    // The read may have ended inside a redraw, the cursor up in the picture: look at the row.
    EXPECT_EQ(shell.screen().row(promptAt), "> sta");

    // A resize draws everything afresh, the typed text included.
    shell.resize(80, 30);
    ASSERT_TRUE(shell.waitFor([](const ScreenModel &s) {
        return colourPicture(s).columns == 36 && promptRow(s) == "> sta";
    })) << shell.screen().text();

    shell.type("tus\r");
    ASSERT_TRUE(shell.waitFor([](const ScreenModel &s) {
        int echo = rowOf(s, "> status");
        return echo >= 0 && echo + 1 < s.rows() && s.row(echo + 1).rfind("time ", 0) == 0 &&
               promptRow(s) == ">";
    })) << shell.screen().text();
    // The output stays above the view, which is drawn again below it.
    EXPECT_LT(rowOf(shell.screen(), "> status"), shell.screen().cursorRow() - 18);

    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

// Alt+F4 leaves the window as it is, which at a prompt would look like a key that does nothing:
// one line says so and how to stop; the run goes on.
TEST(TerminalTest, AltF4AtThePromptSaysThePluginKeepsItsWindow) {
    PluginFolder plugin;
    PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 100, 40);
    ASSERT_TRUE(shell.waitFor(viewShown)) << shell.screen().text();
    shell.type("key alt+f4\r");
    ASSERT_TRUE(shell.waitFor([](const ScreenModel &s) {
        return rowOf(s, "Alt+F4: the plug-in keeps its window; type quit or press Ctrl-C to stop "
                        "it") >= 0 &&
               promptRow(s) == ">";
    })) << shell.screen().text();
    EXPECT_NE(shell.screen().text().find("type quit or press Ctrl-C to stop it"), std::string::npos)
        << shell.screen().text();
    EXPECT_EQ(countOf(shell.output(), "Alt+F4:"), 1);
    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

TEST(TerminalTest, KeysEditTheLineAndRecallEarlierOnes) {
    PluginFolder plugin;
    PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 100, 60);
    ASSERT_TRUE(shell.waitFor(viewShown));
    struct Case {
        const char *keys;
        const char *echo; // the command as it ran
    };
    const Case cases[] = {
        {"stat\x01\x0binfo\r", "> info"},                             // Ctrl-A, Ctrl-K
        {"vew\x1b[D\x1b[Di\x05 fit\r", "> view fit"},                 // left, insert, Ctrl-E
        {"wait 1 2\x7f\x7f\x17\x17window\r", "> window"},             // Backspace, Ctrl-W
        {"stop\x1b[H\x1b[3~\x1b[3~\x1b[3~\x1b[3~start\r", "> start"}, // Home, Delete
        {"x\x15\x1b[A\x1b[A\x1b[A\r", "> view fit"}, // Ctrl-U, up through the history
        {"status\x1b\r", "> status"},                // Esc on its own, then Enter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.echo);
        shell.type(c.keys);
        EXPECT_TRUE(shell.waitFor([&c](const ScreenModel &s) {
            return rowOf(s, c.echo) >= 0 && promptRow(s) == ">";
        })) << shell.screen().text();
        shell.type("\x0c"); // Ctrl-L: a clean screen for the next case
        EXPECT_TRUE(shell.waitFor([&c](const ScreenModel &s) {
            return rowOf(s, c.echo) < 0 && viewShown(s);
        })) << shell.screen().text();
    }
    shell.type("\x04"); // Ctrl-D on an empty line: end of input
    EXPECT_EQ(shell.finish(), 0);
}

TEST(TerminalTest, TheViewFitsTheTerminalAndFollowsItsSize) {
    PluginFolder plugin;
    struct Case {
        int columns, rows;
        const char *command; // typed after the resize, "" for none
        PictureSize picture; // the 72 by 72 pixel window in text columns and rows
        const char *sign;    // the line saying what is cut, "" for none
    };
    const Case cases[] = {
        {120, 60, "", {72, 36}, ""},
        {80, 24, "", {36, 18}, ""}, // shrunk 1:2
        {40, 12, "", {15, 8}, ""},  // 1:5, the status line taking three rows
        {80, 24, "view 1", {72, 21}, "-- cut: 0 px right, 30 px bottom not shown (view fit) --"},
        {60, 40, "", {59, 36}, "-- cut: 13 px right, 0 px bottom not shown (view fit) --"},
        {60, 40, "view 3", {24, 12}, ""},
        {80, 24, "view fit", {36, 18}, ""},
    };
    PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 120, 60);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " " + c.command);
        shell.resize(c.columns, c.rows);
        if (*c.command)
            shell.type(std::string(c.command) + "\r");
        const std::string sign = c.sign;
        // At the bottom: the status line just above the prompt on the last row.
        EXPECT_TRUE(shell.waitFor([&](const ScreenModel &s) {
            PictureSize shown = colourPicture(s);
            return shown.columns == c.picture.columns && shown.rows == c.picture.rows &&
                   (sign.empty() || rowOf(s, sign) >= 0) && viewShown(s) &&
                   s.cursorRow() == c.rows - 1 && statusAtBottom(s);
        })) << shell.screen().text();
    }
    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

// At 80 columns the status line takes two rows rather than lose its last fields.
TEST(TerminalTest, EveryStatusFieldShowsAt80Columns) {
    PluginFolder plugin;
    PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 80, 24);
    ASSERT_TRUE(shell.waitFor(viewShown));
    shell.type("broadcast @Verdantile.pause\r");
    EXPECT_TRUE(shell.waitFor([](const ScreenModel &s) {
        const std::string first = s.row(s.rows() - 3), second = s.row(s.rows() - 2);
        return first.rfind("time ", 0) == 0 &&
               first.find(", step every 1000 ms,") != std::string::npos && second == "paused" &&
               s.cursorRow() == s.rows() - 1;
    })) << shell.screen().text();
    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

TEST(TerminalTest, ScaleOptionSetsTheViewAtStart) {
    PluginFolder plugin;
    PtySession shell(
        {"--plugin", plugin.folder().path().string(), "--virtual-time", "--scale", "4"}, 120, 60);
    EXPECT_TRUE(shell.waitFor([](const ScreenModel &s) {
        PictureSize shown = colourPicture(s);
        return shown.columns == 18 && shown.rows == 9 && viewShown(s);
    })) << shell.screen().text();
    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

// Rows holding the blinker: three live cells in a row, 4 by 4 pixels each, so 12 columns of '#'
// on 2 text rows, inside the frame the window's border makes.
int blinkerRows(const ScreenModel &screen) {
    int rows = 0;
    for (int y = 0; y < screen.rows(); ++y) {
        const std::string row = screen.row(y);
        rows += row.find(" ############ ") != std::string::npos && row.front() == '#' &&
                row.back() == '#';
    }
    return rows;
}

TEST(TerminalTest, PlainTerminalsGetCharacters) {
    PluginFolder plugin;
    plugin.writeSettings("verdantile.init: file(blinker.txt)\n");
    struct Case {
        std::vector<std::string> env;
        bool plain;
    };
    const Case cases[] = {
        {{"NO_COLOR=1", "TERM=xterm"}, true},
        {{"TERM=dumb"}, true},
        {{"TERM"}, true},
        {{"NO_COLOR=", "TERM=xterm"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.env.front());
        PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 120, 60,
                         c.env);
        ASSERT_TRUE(shell.waitFor([&c](const ScreenModel &s) {
            return viewShown(s) && (!c.plain || blinkerRows(s) == 2);
        })) << shell.screen().text();
        EXPECT_EQ(shell.output().find("\x1b[38;2;") == std::string::npos, c.plain);
        EXPECT_EQ(shell.output().find(BLOCK) == std::string::npos, c.plain);
        shell.type("quit\r");
        EXPECT_EQ(shell.finish(), 0);
    }
}

// The last picture stays on screen at the end, under it the status line of the stopped plug-in.
TEST(TerminalTest, QuitAndCtrlDLeaveTheLastPicture) {
    PluginFolder plugin;
    plugin.writeSettings("verdantile.init: file(blinker.txt)\n");
    for (const char *keys : {"quit\r", "\x04"}) {
        SCOPED_TRACE(keys);
        PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 100, 40,
                         {"NO_COLOR=1", "TERM=xterm"});
        ASSERT_TRUE(shell.waitFor([](const ScreenModel &s) { return blinkerRows(s) == 2; }))
            << shell.screen().text();
        shell.type(keys);
        EXPECT_EQ(shell.finish(), 0);
        const std::string text = shell.screen().text();
        EXPECT_EQ(blinkerRows(shell.screen()), 2) << text;
        EXPECT_EQ(text.find("(plug-in stopped)"), std::string::npos) << text;
        EXPECT_NE(text.find(", stopped\n"), std::string::npos) << text;
    }
}

TEST(TerminalTest, EveryWayOutRestoresTheTerminal) {
    PluginFolder plugin;
    struct Case {
        const char *name;
        const char *keys; // "" : a signal instead
        int signal;
        int killedBy; // 0: a clean exit
    };
    // clang-format off
    const Case cases[] = {
        // name      keys      signal   killed by
        {"quit",     "quit\r", 0,       0},
        {"Ctrl-D",   "\x04",   0,       0},
        {"Ctrl-C",   "\x03",   0,       0},
        {"SIGTERM",  "",       SIGTERM, 0},
        {"Ctrl-\\",  "\x1c",   0,       SIGQUIT}, // at once, as its default action does
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 100, 40);
        ASSERT_TRUE(shell.waitFor(viewShown));
        termios raw = shell.terminalSettings();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
        if (*c.keys)
            shell.type(c.keys);
        else
            shell.signal(c.signal);
        EXPECT_EQ(shell.finish(), c.killedBy ? -1 : 0);
        EXPECT_EQ(shell.killedBy(), c.killedBy);
        termios after = shell.terminalSettings();
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
        EXPECT_EQ(shell.output().rfind("\x1b[?25h"), shell.output().rfind("\x1b[?25"))
            << "the cursor is shown at the end";
        EXPECT_NE(promptRow(shell.screen()).rfind(">", 0), 0u) << "no prompt is left";
    }
}

TEST(TerminalTest, AnOverlongTypedLineIsRefusedAndTheRunGoesOn) {
    PluginFolder plugin;
    // Rows to spare above the picture, so the lines looked for are not scrolled away.
    PtySession shell({"--plugin", plugin.folder().path().string(), "--virtual-time"}, 100, 60);
    ASSERT_TRUE(shell.waitFor(viewShown));
    shell.type("#" + std::string(std::size_t(1) << 20, 'x') + "\r");
    shell.type("status\r");
    EXPECT_TRUE(shell.waitFor([](const ScreenModel &s) {
        return rowOf(s, "verdantile-shell: command line longer than 1048576 bytes: ignored") >= 0 &&
               rowOf(s, "> status") >= 0;
    })) << shell.screen().text();
    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

} // namespace
