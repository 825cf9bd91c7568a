// Message boxes without a terminal, on the private Xvfb: a real window holding the text (read
// back from its property) with an OK button, closed by a key or a click; the settings problems
// of a start in one box; a failed start's box; commands sent meanwhile answered busy. With a
// terminal no box opens: the lines stay there.
#include "detached_shell.h"
#include "plugin_folder.h"
#include "pty_session.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

const char BAD_SETTINGS[] = "verdantile.x_num: many\nverdantile.always_on_top: maybe\n";

class MessageBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || !x.connected())
            GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
        ASSERT_EQ(x.findByClass("Verdantile"), 0u) << "a window left from before";
        ASSERT_EQ(x.findByClass("VerdantileMessage"), 0u) << "a box left from before";
        chmod(runtime.path().c_str(), 0700);
        const char *old = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    void TearDown() override {
        if (savedRuntime)
            setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    void startDetached(const std::string &plugin) {
        shell = std::make_unique<DetachedShell>(
            std::vector<std::string>{"--plugin", plugin, "--desktop"});
    }
    xcb_window_t waitForBox() {
        xcb_window_t box = 0;
        eventually([&] { return (box = x.findByClass("VerdantileMessage")) != 0; });
        if (box)
            eventually([&] { return x.viewable(box); });
        return box;
    }
    void pointAt(xcb_window_t window, int dx, int dy) {
        const XDisplay::Place at = x.place(window);
        ASSERT_TRUE(
            xdotool("mousemove " + std::to_string(at.x + dx) + " " + std::to_string(at.y + dy)));
    }
    XDisplay x;
    TempFolder runtime;
    std::optional<std::string> savedRuntime;
    PluginFolder folder;
    std::unique_ptr<DetachedShell> shell;
};

// Both problems in one box; it closes by Return, Escape or a click on OK, and not by a click
// beside the button. The widget starts once it is closed. A command sent while it is up is
// answered busy, and runs once it is gone.
TEST_F(MessageBoxTest, TheSettingsProblemsOfAStartComeInOneBoxClosedByKeyOrClick) {
    for (const char *close : {"Return", "Escape", "click"}) {
        SCOPED_TRACE(close);
        folder.writeSettings(BAD_SETTINGS);
        startDetached(folder.folder().path().string());
        const xcb_window_t box = waitForBox();
        ASSERT_NE(box, 0u);
        const std::string text = x.text(box, "_VERDANTILE_MESSAGE");
        EXPECT_TRUE(contains(text, "Verdantile.rc:1: verdantile.x_num: \"many\"")) << text;
        EXPECT_TRUE(contains(text, "Verdantile.rc:2: verdantile.always_on_top: \"maybe\"")) << text;
        EXPECT_EQ(x.text(box, "WM_NAME"), "Verdantile");
        const Finished busy =
            runShell({"--plugin", folder.folder().path().string(), "--send", "status"});
        EXPECT_EQ(busy.status, 1);
        EXPECT_TRUE(contains(busy.err, "busy: a message box is open")) << busy.err;
        const XDisplay::Place at = x.place(box);
        pointAt(box, at.width / 2, at.height - 12 - 12); // the middle of OK
        if (std::string(close) == "click") {
            pointAt(box, 4, 4);
            ASSERT_TRUE(xdotool("click 1"));
            EXPECT_FALSE(eventually([&] { return x.findByClass("VerdantileMessage") == 0; }, 300ms))
                << "closed by a click beside OK";
            pointAt(box, at.width / 2, at.height - 12 - 12);
            ASSERT_TRUE(xdotool("click 1"));
        } else {
            ASSERT_TRUE(xdotool(std::string("key ") + close));
        }
        EXPECT_TRUE(eventually([&] { return x.findByClass("VerdantileMessage") == 0; }));
        EXPECT_TRUE(eventually([&] { return x.findByClass("Verdantile") != 0; }));
        const Finished after =
            runShell({"--plugin", folder.folder().path().string(), "--send", "status"});
        EXPECT_EQ(after.status, 0) << after.err;
        EXPECT_TRUE(contains(after.out, "shown")) << after.out;
        shell->signal(SIGTERM);
        ASSERT_TRUE(shell->exitWithin(5s));
        ASSERT_TRUE(eventually([&] { return x.findByClass("Verdantile") == 0; }));
    }
}

// A start the plug-in refuses: its own box, and the shell ends with status 1 once it is closed.
TEST_F(MessageBoxTest, AFailedStartShowsThePluginsBoxAndEndsOnceItIsClosed) {
    // A copy of the plug-in folder so deep that the settings file's path passes 259 characters.
    std::filesystem::path deep = folder.folder().path();
    while (deep.string().size() < 260)
        deep /= "deeper-and-deeper";
    std::filesystem::create_directories(deep);
    std::filesystem::copy(folder.folder().path() / "Verdantile.so", deep / "Verdantile.so");
    startDetached(deep.string());
    const xcb_window_t box = waitForBox();
    ASSERT_NE(box, 0u);
    EXPECT_EQ(x.text(box, "_VERDANTILE_MESSAGE"), "Plug-in path too long");
    EXPECT_TRUE(shell->running()) << "the box waits for the person";
    pointAt(box, 10, 10);
    ASSERT_TRUE(xdotool("key Return"));
    std::optional<Finished> end = shell->exitWithin(5s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 1);
    EXPECT_TRUE(contains(end->err, "Verdantile: Plug-in path too long")) << end->err;
}

// At a terminal the problems stay in the terminal and no box opens.
TEST_F(MessageBoxTest, AtATerminalNoBoxOpens) {
    folder.writeSettings(BAD_SETTINGS);
    PtySession session({"--plugin", folder.folder().path().string(), "--desktop"}, 100, 40,
                       {"DISPLAY=" + std::string(std::getenv("DISPLAY"))});
    EXPECT_TRUE(session.waitFor([&](const ScreenModel &) {
        return contains(session.output(), "verdantile.always_on_top: \"maybe\"");
    })) << session.output();
    EXPECT_TRUE(eventually([&] { return x.findByClass("Verdantile") != 0; }));
    EXPECT_EQ(x.findByClass("VerdantileMessage"), 0u);
    session.type("quit\r");
    EXPECT_EQ(session.finish(), 0);
}

} // namespace
