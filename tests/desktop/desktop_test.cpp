// verdantile-shell in desktop mode on a real X server (a private Xvfb that
// scripts/desktop_tests.sh starts), driven by real pointer input through xdotool. The board is a
// glider in virtual time, so every generation shown comes from the input; the pictures it must
// show are the snapshots of the same input in a terminal run.
#include "plugin_folder.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const char GLIDER_SETTINGS[] = "verdantile.init: file(glider.txt)\n"
                               "verdantile.step_interval: -1\n";

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// The glider after 0 to 3 steps, as the terminal host draws it.
const std::vector<Picture> &generations() {
    static const std::vector<Picture> pictures = [] {
        PluginFolder reference;
        reference.writeSettings(GLIDER_SETTINGS);
        std::string script;
        for (int g = 0; g < 4; ++g)
            script += (g ? "click\n" : "") + std::string("snapshot ") +
                      reference.folder().file("g" + std::to_string(g) + ".png") + "\n";
        reference.run(script + "quit\n");
        std::vector<Picture> out;
        for (int g = 0; g < 4; ++g)
            out.push_back(readPicture(reference.folder().file("g" + std::to_string(g) + ".png")));
        return out;
    }();
    return pictures;
}

bool samePicture(const Picture &a, const Picture &b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

class DesktopTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || !x.connected())
            GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts (DISPLAY "
                         << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "unset") << ")";
        ASSERT_EQ(generations().size(), 4u);
        ASSERT_GT(generations()[0].width, 0);
        folder.writeSettings(GLIDER_SETTINGS);
    }
    void startShell(const std::vector<std::string> &extra = {}, bool virtualTime = true) {
        std::vector<std::string> args{"--plugin", folder.folder().path().string(), "--desktop"};
        if (virtualTime)
            args.push_back("--virtual-time");
        args.insert(args.end(), extra.begin(), extra.end());
        shell = std::make_unique<ShellProcess>(args);
        ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }));
        ASSERT_TRUE(eventually([this] { return x.viewable(window); }));
    }
    // The settings file as the shell's stop left it, the stop expected to succeed.
    std::string quitAndReadSettings() {
        shell->send("quit\n");
        EXPECT_EQ(shell->finish().status, 0);
        shell.reset();
        return folder.readSettings();
    }
    // Every command sent so far has run once its status line comes back.
    std::string status() {
        shell->send("status\n");
        return shell->readLine();
    }
    bool shows(int generation) {
        return eventually(
            [&] { return samePicture(x.picture(window), generations()[generation]); });
    }
    // Holds for a moment, to tell one step from two.
    bool stillShows(int generation) {
        std::this_thread::sleep_for(300ms);
        status();
        return samePicture(x.picture(window), generations()[generation]);
    }
    void pointAt(int dx, int dy) {
        const XDisplay::Place at = x.place(window);
        ASSERT_TRUE(
            xdotool("mousemove " + std::to_string(at.x + dx) + " " + std::to_string(at.y + dy)));
    }
    void dragBy(int fromX, int fromY, int dx, int dy) {
        pointAt(fromX, fromY);
        const XDisplay::Place at = x.place(window);
        ASSERT_TRUE(xdotool("mousedown 1"));
        // In steps, as a hand moves it.
        for (int i = 1; i <= 4; ++i)
            ASSERT_TRUE(xdotool("mousemove " + std::to_string(at.x + fromX + dx * i / 4) + " " +
                                std::to_string(at.y + fromY + dy * i / 4)));
        ASSERT_TRUE(xdotool("mouseup 1"));
    }
    void TearDown() override {
        if (shell) {
            shell->send("quit\n");
            shell->finish();
        }
    }
    XDisplay x;
    PluginFolder folder;
    std::unique_ptr<ShellProcess> shell;
    xcb_window_t window = 0;
};

TEST_F(DesktopTest, ShowsTheSurfaceThatSnapshotWritesPixelForPixel) {
    startShell();
    const std::string file = folder.folder().file("shown.png");
    shell->send("snapshot " + file + "\n");
    EXPECT_TRUE(contains(status(), "at 0,64 size 72x72, shown"));
    const Picture snapshot = readPicture(file);
    ASSERT_GT(snapshot.width, 0);
    EXPECT_TRUE(samePicture(x.picture(window), snapshot));
    EXPECT_TRUE(samePicture(snapshot, generations()[0]));
    const XDisplay::Place at = x.place(window);
    EXPECT_EQ(std::vector<int>({at.x, at.y, at.width, at.height}),
              std::vector<int>({0, 64, 72, 72}));
}

// A click steps once; a second click within the double-click time steps once more (the
// double click's release), not more.
TEST_F(DesktopTest, AClickStepsOnceAndADoubleClickTwice) {
    startShell();
    pointAt(36, 36);
    ASSERT_TRUE(xdotool("click 1"));
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(stillShows(1));
    ASSERT_TRUE(xdotool("click --repeat 2 --delay 80 1"));
    EXPECT_TRUE(shows(3));
    EXPECT_TRUE(stillShows(3));
    EXPECT_TRUE(contains(status(), "at 0,64 size 72x72")) << "a click moves nothing";
}

TEST_F(DesktopTest, ADragMovesSnapsAtTheEdgeAndItsReleaseStepsOnce) {
    startShell();
    dragBy(30, 30, 200, 100);
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(stillShows(1));
    EXPECT_TRUE(contains(status(), "at 200,164 size 72x72"));
    XDisplay::Place at = x.place(window);
    EXPECT_EQ(std::vector<int>({at.x, at.y}), std::vector<int>({200, 164}));
    // To within a few pixels of the right edge of the 1024-wide screen: it snaps there.
    dragBy(30, 30, 1024 - 72 - 4 - 200, 0);
    EXPECT_TRUE(shows(2));
    EXPECT_TRUE(contains(status(), "at 952,164 size 72x72"));
    at = x.place(window);
    EXPECT_EQ(std::vector<int>({at.x, at.y}), std::vector<int>({952, 164}));
}

TEST_F(DesktopTest, HideAndShowUnmapAndMapTheWindow) {
    startShell();
    shell->send("broadcast @BBHidePlugins\n");
    EXPECT_TRUE(contains(status(), "hidden"));
    EXPECT_TRUE(eventually([&] { return !x.viewable(window); }));
    shell->send("broadcast @BBShowPlugins\n");
    EXPECT_TRUE(contains(status(), "shown"));
    EXPECT_TRUE(eventually([&] { return x.viewable(window); }));
    EXPECT_TRUE(shows(0)) << "painted again once shown";
}

// Reconfigure reseeds; stop takes the window away and start brings a new one, with the
// position a real drag gave, which the stop saved.
TEST_F(DesktopTest, ThePositionOfARealDragIsSavedAtStopAndUsedAtStart) {
    startShell();
    dragBy(10, 10, 300, 40);
    EXPECT_TRUE(shows(1));
    shell->send("reconfigure\n");
    EXPECT_TRUE(shows(0));
    shell->send("stop\n");
    EXPECT_TRUE(contains(status(), "stopped"));
    EXPECT_TRUE(eventually([&] { return x.findByClass("Verdantile") == 0; }));
    const std::string saved = folder.readSettings();
    EXPECT_TRUE(contains(saved, "verdantile.x: 300\n")) << saved;
    EXPECT_TRUE(contains(saved, "verdantile.y: 104\n")) << saved;
    shell->send("start\n");
    EXPECT_TRUE(contains(status(), "at 300,104 size 72x72, shown"));
    ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }));
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 300 && x.place(window).y == 104; }));
    EXPECT_TRUE(shows(0));
}

// Moved from outside (xdotool moves the X window itself, with no manager to ask): the plug-in
// sees the move, snaps it where it comes near an edge (one more move of the X window), and the
// stop saves the place it ends at.
TEST_F(DesktopTest, AMoveFromOutsideIsFollowedSnappedAndSaved) {
    startShell();
    const std::string id = std::to_string(window);
    ASSERT_TRUE(xdotool("windowmove " + id + " 600 500"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 600,500 size 72x72"); }))
        << status();
    // Four pixels short of the right edge of the 1024-wide screen: snapped onto it.
    ASSERT_TRUE(xdotool("windowmove " + id + " 948 300"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 952,300 size 72x72"); }))
        << status();
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 952 && x.place(window).y == 300; }))
        << x.place(window).x << "," << x.place(window).y;
    const std::string saved = quitAndReadSettings();
    EXPECT_TRUE(contains(saved, "verdantile.x: 952\n")) << saved;
    EXPECT_TRUE(contains(saved, "verdantile.y: 300\n")) << saved;
}

// Monitors of the test's own on the screen, through RandR, removed again afterwards.
class MonitorsDesktopTest : public DesktopTest {
  protected:
    static bool xrandr(const std::string &arguments) {
        return std::system(("xrandr " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    }
    void TearDown() override {
        DesktopTest::TearDown();
        for (const char *name : {"verdantile-left", "verdantile-right"})
            xrandr(std::string("--delmonitor ") + name);
        xrandr("--output screen --mode 1024x768");
        xrandr("--delmode screen 640x480");
        xrandr("--rmmode 640x480");
    }
};

// The screen made smaller (Xvfb given a mode of 640 by 480): its new edge snaps, and a window
// the smaller screen leaves off comes back onto it.
TEST_F(MonitorsDesktopTest, ASmallerScreenGivesItsWindowBack) {
    folder.writeSettings(std::string(GLIDER_SETTINGS) + "verdantile.x: 700\nverdantile.y: 300\n");
    startShell();
    ASSERT_TRUE(xrandr("--newmode 640x480 25.175 640 656 752 800 480 490 492 525"));
    ASSERT_TRUE(xrandr("--addmode screen 640x480"));
    ASSERT_TRUE(xrandr("--output screen --mode 640x480"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 568,300 size 72x72"); }))
        << status();
    const std::string id = std::to_string(window);
    ASSERT_TRUE(xdotool("windowmove " + id + " 300 100"));
    ASSERT_TRUE(eventually([&] { return contains(status(), "at 300,100 size 72x72"); }));
    ASSERT_TRUE(xdotool("windowmove " + id + " 565 100"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 568,100 size 72x72"); }))
        << status();
}

// Two monitors side by side: the edge between them snaps; the right one removed with the
// window on it, the window comes onto the left one, and the stop saves that place.
TEST_F(MonitorsDesktopTest, EdgesFollowTheMonitorsAndARemovedOneGivesItsWindowBack) {
    folder.writeSettings(std::string(GLIDER_SETTINGS) + "verdantile.x: 700\nverdantile.y: 300\n");
    startShell();
    // The left one takes Xvfb's output, whose monitor would otherwise still span the screen.
    ASSERT_TRUE(xrandr("--setmonitor verdantile-left 512/135x768/203+0+0 screen"));
    ASSERT_TRUE(xrandr("--setmonitor verdantile-right 512/135x768/203+512+0 none"));
    // Four pixels short of the new edge between them: snapped onto it.
    status();
    const std::string id = std::to_string(window);
    EXPECT_TRUE(eventually([&] {
        xdotool("windowmove " + id + " 600 200");
        return xdotool("windowmove " + id + " 516 200") &&
               contains(status(), "at 512,200 size 72x72");
    })) << status();
    ASSERT_TRUE(xdotool("windowmove " + id + " 700 300"));
    ASSERT_TRUE(eventually([&] { return contains(status(), "at 700,300 size 72x72"); }));
    ASSERT_TRUE(xrandr("--delmonitor verdantile-right"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 440,300 size 72x72"); }))
        << status();
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 440 && x.place(window).y == 300; }))
        << x.place(window).x << "," << x.place(window).y;
    const std::string saved = quitAndReadSettings();
    EXPECT_TRUE(contains(saved, "verdantile.x: 440\n")) << saved;
    EXPECT_TRUE(contains(saved, "verdantile.y: 300\n")) << saved;
}

std::uint64_t ticksIn(const std::string &status) {
    const std::size_t at = status.find("ticks ");
    return at == std::string::npos ? 0 : std::stoull(status.substr(at + 6));
}

// Windows' move loop dispatches timer messages while the button is held: the board steps on
// during a held press, and the ticks are each delivered, not one coalesced at the release.
TEST_F(DesktopTest, TimersTickWhileTheButtonIsHeld) {
    folder.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 100\n");
    startShell({}, false);
    pointAt(30, 30);
    const std::uint64_t before = ticksIn(status());
    ASSERT_TRUE(xdotool("mousedown 1"));
    ASSERT_TRUE(eventually([&] { return (x.buttonsHeld() & XCB_BUTTON_MASK_1) != 0; }));
    const Picture pressed = x.picture(window);
    EXPECT_TRUE(eventually([&] { return !samePicture(x.picture(window), pressed); }, 2s))
        << "the board steps while the button is down";
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(xdotool("mouseup 1"));
    const std::uint64_t after = ticksIn(status());
    EXPECT_GE(after - before, 5u) << "six periods held at least";
}

// With a window manager (icewm, which scripts/desktop_tests.sh starts for the suite named so):
// the states and the type as the manager keeps them, the stacking against a normal window,
// and desktops switched.
class ManagedDesktopTest : public DesktopTest {
  protected:
    void SetUp() override {
        if (!std::getenv("VERDANTILE_TEST_MANAGER"))
            GTEST_SKIP() << "needs the window manager scripts/desktop_tests.sh starts";
        DesktopTest::SetUp();
    }
    std::vector<xcb_window_t> stacking() {
        std::vector<xcb_window_t> order;
        for (std::uint32_t id : x.cardinals(x.rootWindow(), "_NET_CLIENT_LIST_STACKING"))
            order.push_back(id);
        return order;
    }
    // Bottom to top, as the manager lists its clients.
    bool above(xcb_window_t upper, xcb_window_t lower) {
        std::vector<xcb_window_t> order = stacking();
        auto u = std::find(order.begin(), order.end(), upper);
        auto l = std::find(order.begin(), order.end(), lower);
        return u != order.end() && l != order.end() && u > l;
    }
};

TEST_F(ManagedDesktopTest, TheManagerKeepsItATopmostStickyToolWindowWithoutTaskBarEntry) {
    startShell();
    EXPECT_EQ(x.atoms(window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_UTILITY"});
    EXPECT_TRUE(eventually([&] {
        std::vector<std::string> states = x.atoms(window, "_NET_WM_STATE");
        auto has = [&](const char *name) {
            return std::find(states.begin(), states.end(), name) != states.end();
        };
        return has("_NET_WM_STATE_ABOVE") && has("_NET_WM_STATE_STICKY") &&
               has("_NET_WM_STATE_SKIP_TASKBAR") && has("_NET_WM_STATE_SKIP_PAGER");
    })) << testing::PrintToString(x.atoms(window, "_NET_WM_STATE"));
    xcb_window_t other = x.openNormalWindow(20, 80, 200, 200);
    EXPECT_TRUE(eventually([&] { return above(window, other); }))
        << "topmost stays above a normal window opened after it";
    // Desktops switched: a sticky window stays on the screen.
    ASSERT_TRUE(xdotool("set_desktop 1"));
    EXPECT_TRUE(eventually([&] {
        return x.cardinals(x.rootWindow(), "_NET_CURRENT_DESKTOP") == std::vector<std::uint32_t>{1};
    }));
    EXPECT_TRUE(x.viewable(window));
    EXPECT_FALSE(eventually([&] { return x.viewable(other); }, 500ms))
        << "the normal window is left on its desktop";
    ASSERT_TRUE(xdotool("set_desktop 0"));
}

TEST_F(ManagedDesktopTest, NotTopmostItIsStackedAmongNormalWindows) {
    folder.writeSettings(std::string(GLIDER_SETTINGS) + "verdantile.always_on_top: false\n");
    startShell();
    xcb_window_t other = x.openNormalWindow(20, 80, 200, 200);
    EXPECT_TRUE(eventually([&] { return above(other, window); }));
}

// On the desktop layer: typed a desktop window, on every desktop without task-bar or pager
// entries; below a normal window even when it is clicked (which raises a normal window) or the
// other is raised; still mapped and shown when the desktop is shown; and it still drags.
TEST_F(ManagedDesktopTest, OnTheDesktopLayerItStaysBelowAndThroughShowDesktop) {
    folder.writeSettings(std::string(GLIDER_SETTINGS) + "verdantile.on_desktop: true\n");
    startShell();
    EXPECT_EQ(x.atoms(window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DESKTOP"});
    std::vector<std::string> states = x.atoms(window, "_NET_WM_STATE");
    for (const char *state : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_BELOW"})
        EXPECT_NE(std::find(states.begin(), states.end(), state), states.end())
            << state << " in " << testing::PrintToString(states);
    EXPECT_TRUE(contains(status(), "shown, on the desktop")) << "always_on_top has no effect";
    xcb_window_t other = x.openNormalWindow(30, 100, 200, 200);
    EXPECT_TRUE(eventually([&] { return above(other, window); }));
    // Over all but its top left corner, where the manager places the window's frame anyway.
    ASSERT_TRUE(xdotool("windowmove --sync " + std::to_string(other) + " 30 100"));
    ASSERT_TRUE(xdotool("windowraise " + std::to_string(other)));
    pointAt(6, 6);
    ASSERT_TRUE(xdotool("click 1"));
    EXPECT_FALSE(eventually([&] { return above(window, other); }, 500ms))
        << "a click raised it over the normal window";
    ASSERT_TRUE(std::system("wmctrl -k on") == 0);
    EXPECT_TRUE(eventually([&] {
        return x.cardinals(x.rootWindow(), "_NET_SHOWING_DESKTOP") == std::vector<std::uint32_t>{1};
    }));
    EXPECT_FALSE(eventually([&] { return !x.viewable(window); }, 500ms)) << "show-desktop hid it";
    EXPECT_TRUE(x.viewable(window));
    ASSERT_TRUE(std::system("wmctrl -k off") == 0);
    dragBy(30, 30, 150, 100);
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 150 && x.place(window).y == 164; }))
        << x.place(window).x << "," << x.place(window).y;
}

// Under the manager a drag still moves and steps, and the window stays undecorated.
TEST_F(ManagedDesktopTest, ADragUnderTheManagerMovesTheWindow) {
    startShell();
    dragBy(30, 30, 150, 100);
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 150 && x.place(window).y == 164; }))
        << x.place(window).x << "," << x.place(window).y;
    EXPECT_TRUE(contains(status(), "at 150,164 size 72x72"));
}

// The manager moves the window (asked by xdotool, and by its own Alt+drag): the stand-in's
// window follows each move, at the client window's own place, not its frame's, so a stop and a
// start put it back where it was.
TEST_F(ManagedDesktopTest, AMoveByTheManagerIsFollowedAndKeptWithoutDrift) {
    startShell();
    ASSERT_TRUE(xdotool("windowmove " + std::to_string(window) + " 600 500"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 600,500 size 72x72"); }))
        << status();
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 600 && x.place(window).y == 500; }))
        << x.place(window).x << "," << x.place(window).y;
    pointAt(36, 36);
    ASSERT_TRUE(xdotool("keydown alt mousedown 1 mousemove_relative -- -100 -50"));
    ASSERT_TRUE(xdotool("mousemove_relative -- -100 -50 mouseup 1 keyup alt"));
    EXPECT_TRUE(eventually([&] { return contains(status(), "at 400,400 size 72x72"); }))
        << status();
    EXPECT_TRUE(stillShows(0)) << "the manager's move, not a drag of the window's own";
    shell->send("stop\n");
    EXPECT_TRUE(contains(status(), "stopped"));
    const std::string saved = folder.readSettings();
    EXPECT_TRUE(contains(saved, "verdantile.x: 400\n")) << saved;
    EXPECT_TRUE(contains(saved, "verdantile.y: 400\n")) << saved;
    shell->send("start\n");
    ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }));
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 400 && x.place(window).y == 400; }))
        << x.place(window).x << "," << x.place(window).y;
    EXPECT_TRUE(contains(status(), "at 400,400 size 72x72")) << status();
}

// Under a manager that ignores the EWMH and Motif hints (twm, which scripts/desktop_tests.sh
// starts for the suite named so, frames every window): the window still shows, and each drag
// moves it by the pointer's distance, not by that and the frame's size.
class PlainManagerDesktopTest : public DesktopTest {
  protected:
    void SetUp() override {
        if (!std::getenv("VERDANTILE_TEST_PLAIN_MANAGER"))
            GTEST_SKIP() << "needs the plain window manager scripts/desktop_tests.sh starts";
        DesktopTest::SetUp();
    }
};

TEST_F(PlainManagerDesktopTest, ItShowsAndDragsUnderAManagerThatIgnoresTheHints) {
    startShell();
    EXPECT_TRUE(shows(0));
    dragBy(30, 30, 150, 100);
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 150 && x.place(window).y == 164; }))
        << x.place(window).x << "," << x.place(window).y;
    dragBy(30, 30, 100, 0);
    EXPECT_TRUE(shows(2));
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 250 && x.place(window).y == 164; }))
        << x.place(window).x << "," << x.place(window).y;
    EXPECT_TRUE(contains(status(), "at 250,164 size 72x72, shown"));
}

TEST_F(PlainManagerDesktopTest, OnTheDesktopLayerItStillShowsAndDrags) {
    folder.writeSettings(std::string(GLIDER_SETTINGS) + "verdantile.on_desktop: true\n");
    startShell();
    EXPECT_TRUE(shows(0));
    dragBy(30, 30, 150, 100);
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(eventually([&] { return x.place(window).x == 150 && x.place(window).y == 164; }))
        << x.place(window).x << "," << x.place(window).y;
}

// What faults look like from outside: no display, a display nobody serves, and the server
// going away mid-run.
class DesktopFaultTest : public testing::Test {
  protected:
    PluginFolder folder;
};

TEST_F(DesktopFaultTest, NoUsableDisplayWithDesktopFailsNamingItAndWritesNothing) {
    struct Case {
        const char *display; // null: unset
        const char *named;
    };
    const Case cases[] = {{nullptr, "DISPLAY is not set"},
                          {":987", ":987"},
                          // Named with its controls spelled out, so it cannot retitle the terminal.
                          {"\x1b]0;pwned\x07:987", "display \\x1B]0;pwned\\x07:987: "}};
    const char *saved = std::getenv("DISPLAY");
    const std::string restore = saved ? saved : "";
    for (const Case &c : cases) {
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        Finished run = runShell({"--plugin", folder.folder().path().string(), "--desktop",
                                 "--virtual-time", "--script", "/dev/null"});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, c.named)) << run.err;
        EXPECT_FALSE(contains(run.err, "\x1b")) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::ifstream(folder.settingsFile()).good()) << "no settings written";
    }
    if (saved)
        setenv("DISPLAY", restore.c_str(), 1);
}

// A server of its own, killed while the shell runs: the stop saves the settings and the shell
// exits 1 with one line naming the display.
TEST_F(DesktopFaultTest, TheServerGoingAwayStopsThePluginSavesAndExitsOne) {
    // A free display number: no server's socket or lock for it.
    int number = 150 + int(getpid() % 100);
    while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0 ||
           access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
        ++number;
    const std::string display = ":" + std::to_string(number);
    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    ASSERT_TRUE(eventually([&] { return access(socket.c_str(), F_OK) == 0; }));
    const char *saved = std::getenv("DISPLAY");
    const std::string restore = saved ? saved : "";
    setenv("DISPLAY", display.c_str(), 1);
    ShellProcess shell({"--plugin", folder.folder().path().string(), "--desktop"});
    if (saved)
        setenv("DISPLAY", restore.c_str(), 1);
    shell.send("status\n");
    EXPECT_TRUE(contains(shell.readLine(), "shown"));
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    std::optional<Finished> end = shell.exitWithin(5s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 1);
    EXPECT_TRUE(contains(end->err, "lost the connection to display " + display)) << end->err;
    EXPECT_TRUE(contains(folder.readSettings(), "verdantile.x: 0\n"));
}

} // namespace
