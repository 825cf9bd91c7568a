// verdantile-shell as a menu entry or a session starts it, on the private Xvfb that
// scripts/desktop_tests.sh starts: no terminal, standard input at /dev/null or closed. It runs
// and draws until it is stopped, by a signal or by the window manager's close (a real Alt+F4),
// and saves; with a terminal the close reaches the plug-in as before and the terminal says so.
#include "detached_shell.h"
#include "plugin_folder.h"
#include "pty_session.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Input = DetachedShell::Input;

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

class StandaloneTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || !x.connected())
            GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
        ASSERT_EQ(x.findByClass("Verdantile"), 0u) << "a window left from before";
        // Real time, a glider stepping every 50 ms: a window that runs never shows the same
        // picture for long.
        folder.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 50\n");
    }
    std::vector<std::string> args() const {
        return {"--plugin", folder.folder().path().string(), "--desktop"};
    }
    void startDetached(Input input = Input::DevNull) {
        shell = std::make_unique<DetachedShell>(args(), input);
        ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }));
        ASSERT_TRUE(eventually([this] { return x.viewable(window); }));
    }
    bool keepsDrawing() {
        const Picture first = x.picture(window);
        return eventually([&] { return x.picture(window).pixels != first.pixels; }, 3s);
    }
    void dragTo(int toX, int toY) {
        const XDisplay::Place at = x.place(window);
        ASSERT_TRUE(
            xdotool("mousemove " + std::to_string(at.x + 10) + " " + std::to_string(at.y + 10)));
        ASSERT_TRUE(xdotool("mousedown 1"));
        for (int i = 1; i <= 4; ++i)
            ASSERT_TRUE(xdotool("mousemove " + std::to_string(at.x + 10 + (toX - at.x) * i / 4) +
                                " " + std::to_string(at.y + 10 + (toY - at.y) * i / 4)));
        ASSERT_TRUE(xdotool("mouseup 1"));
        ASSERT_TRUE(eventually([&] {
            return x.place(window).x == toX && x.place(window).y == toY;
        })) << x.place(window).x
            << "," << x.place(window).y;
    }
    XDisplay x;
    PluginFolder folder;
    std::unique_ptr<DetachedShell> shell;
    xcb_window_t window = 0;
};

// The input holds nothing and its end is no quit; each stop signal ends the run, saving the
// place a real drag gave.
TEST_F(StandaloneTest, WithNothingForInputItRunsUntilASignalStopsItAndSaves) {
    struct Case {
        Input input;
        int signal;
    };
    for (const Case c : {Case{Input::DevNull, SIGTERM}, Case{Input::Closed, SIGINT},
                         Case{Input::DevNull, SIGHUP}}) {
        SCOPED_TRACE(std::string(c.input == Input::DevNull ? "/dev/null" : "closed") + ", " +
                     strsignal(c.signal));
        startDetached(c.input);
        EXPECT_TRUE(keepsDrawing());
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(shell->running()) << "the end of its input ended it";
        dragTo(300, 200);
        shell->signal(c.signal);
        std::optional<Finished> end = shell->exitWithin(5s);
        ASSERT_TRUE(end) << "still running after the signal";
        EXPECT_EQ(end->status, 0) << end->err;
        EXPECT_EQ(end->out, "");
        const std::string saved = folder.readSettings();
        EXPECT_TRUE(contains(saved, "verdantile.x: 300\n")) << saved;
        EXPECT_TRUE(contains(saved, "verdantile.y: 200\n")) << saved;
        EXPECT_TRUE(eventually([&] { return x.findByClass("Verdantile") == 0; }));
        folder.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 50\n");
    }
}

// The real key, with no window manager to take it first: the close is the shell's quit.
TEST_F(StandaloneTest, AltF4WithoutATerminalQuitsAndSaves) {
    startDetached();
    dragTo(250, 150);
    ASSERT_TRUE(xdotool("key alt+F4"));
    std::optional<Finished> end = shell->exitWithin(5s);
    ASSERT_TRUE(end) << "still running after Alt+F4";
    EXPECT_EQ(end->status, 0) << end->err;
    EXPECT_EQ(end->err, "");
    EXPECT_TRUE(contains(folder.readSettings(), "verdantile.x: 250\n")) << folder.readSettings();
}

// A second start for the same folder, as a second click on the menu entry, opens no second
// window: one line, status 2, and the first runs on.
TEST_F(StandaloneTest, ASecondStartForTheSameFolderSaysSoAndExitsTwo) {
    startDetached();
    DetachedShell second(args());
    std::optional<Finished> end = second.exitWithin(5s);
    ASSERT_TRUE(end) << "the second start stays";
    EXPECT_EQ(end->status, 2);
    EXPECT_EQ(end->err, "verdantile-shell: the plug-in folder " + folder.folder().path().string() +
                            " is in use by another verdantile-shell\n");
    EXPECT_TRUE(shell->running());
    EXPECT_TRUE(keepsDrawing());
}

// At a terminal the plug-in gets the close, answers it without destroying (the shell owns its
// lifetime), and the prompt says how to end the shell, in one line a press.
TEST_F(StandaloneTest, AltF4WithATerminalReachesThePluginAndIsExplained) {
    PtySession session(args(), 100, 40, {"DISPLAY=" + std::string(std::getenv("DISPLAY"))});
    ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }));
    ASSERT_TRUE(eventually([this] { return x.viewable(window); }));
    const XDisplay::Place at = x.place(window);
    ASSERT_TRUE(
        xdotool("mousemove " + std::to_string(at.x + 20) + " " + std::to_string(at.y + 20)));
    const std::string line =
        "Alt+F4: the plug-in keeps its window; type quit or press Ctrl-C to stop it";
    auto toldTimes = [&](std::size_t times) {
        return [&, times](const ScreenModel &) {
            std::size_t found = 0;
            const std::string out = session.output();
            for (std::size_t at = out.find(line); at != std::string::npos;
                 at = out.find(line, at + 1))
                ++found;
            return found == times;
        };
    };
    ASSERT_TRUE(xdotool("key alt+F4"));
    EXPECT_TRUE(session.waitFor(toldTimes(1))) << session.output();
    ASSERT_TRUE(xdotool("key alt+F4"));
    EXPECT_TRUE(session.waitFor(toldTimes(2))) << session.output();
    session.type("status\r");
    EXPECT_TRUE(session.waitFor([](const ScreenModel &screen) {
        for (int y = 0; y < screen.rows(); ++y)
            if (contains(screen.row(y), "size 72x72, shown"))
                return true;
        return false;
    })) << session.screen().text();
    EXPECT_TRUE(x.viewable(window));
    session.type("quit\r");
    EXPECT_EQ(session.finish(), 0);
}

// Under icewm, which takes Alt+F4 itself and sends the window WM_DELETE_WINDOW.
class ManagedStandaloneTest : public StandaloneTest {
  protected:
    void SetUp() override {
        if (!std::getenv("VERDANTILE_TEST_MANAGER"))
            GTEST_SKIP() << "needs the window manager scripts/desktop_tests.sh starts";
        StandaloneTest::SetUp();
    }
};

TEST_F(ManagedStandaloneTest, TheManagersCloseWithoutATerminalQuitsAndSaves) {
    startDetached();
    dragTo(220, 180);
    ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(window)) ||
                xdotool("windowfocus " + std::to_string(window)));
    ASSERT_TRUE(xdotool("key alt+F4"));
    std::optional<Finished> end = shell->exitWithin(5s);
    ASSERT_TRUE(end) << "still running after the manager's close";
    EXPECT_EQ(end->status, 0) << end->err;
    EXPECT_TRUE(contains(folder.readSettings(), "verdantile.x: 220\n")) << folder.readSettings();
}

} // namespace
