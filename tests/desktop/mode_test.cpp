// How verdantile-shell picks its view when run on a terminal (a pseudo-terminal here): the X
// window when a display is reachable and no option says otherwise, the terminal's picture
// without a display, with one that cannot be opened (after a line saying so) and under
// --terminal. The display reachable is the private Xvfb scripts/desktop_tests.sh starts.
#include "plugin_folder.h"
#include "pty_session.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string BLOCK = "\xe2\x96\x80"; // the upper half block of the colour view

bool pictureShown(const ScreenModel &screen) {
    for (int y = 0; y < screen.rows(); ++y)
        if (screen.row(y).find(BLOCK) != std::string::npos)
            return true;
    return false;
}

bool statusShown(const ScreenModel &screen) {
    for (int y = 0; y < screen.rows(); ++y)
        if (screen.row(y).rfind("time ", 0) == 0)
            return true;
    return false;
}

struct ModeCase {
    const char *name;
    const char *display; // "own": the test's display; "silent": one that never answers;
                         // null: unset
    bool terminalOption;
    bool window;         // opens the X window (else the terminal's picture)
    const char *warning; // in the output, or null for none
};

// clang-format off
const ModeCase MODE_CASES[] = {
    // name                 display  --terminal  window  warning
    {"DisplayReachable",    "own",   false,      true,   nullptr},
    {"NoDisplay",           nullptr, false,      false,  nullptr},
    {"DisplayNotThere",     ":987",  false,      false,  "cannot open display :987: the server refused or is not there; showing the window in the terminal"},
    {"TerminalOption",      "own",   true,       false,  nullptr},
    {"DisplayNeverAnswers", "silent",false,      false,  "display SILENT did not answer within 3 seconds; showing the window in the terminal"},
};
// clang-format on

class ModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, PicksTheViewFromTheDisplayAndTheOptions) {
    const ModeCase &c = GetParam();
    const char *own = std::getenv("DISPLAY");
    XDisplay x;
    if (!own || !x.connected())
        GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
    ASSERT_EQ(x.findByClass("Verdantile"), 0u) << "a window left from before";
    PluginFolder plugin;
    std::vector<std::string> args{"--plugin", plugin.folder().path().string(), "--virtual-time"};
    if (c.terminalOption)
        args.push_back("--terminal");
    SilentDisplay silent;
    const std::string named = !c.display                           ? ""
                              : std::string(c.display) == "own"    ? own
                              : std::string(c.display) == "silent" ? silent.name()
                                                                   : c.display;
    const std::string display = !c.display ? "DISPLAY" : "DISPLAY=" + named;
    PtySession shell(args, 100, 60, {display});

    shell.type("status\r");
    ASSERT_TRUE(shell.waitFor(statusShown)) << shell.screen().text();
    if (c.window) {
        EXPECT_TRUE(eventually([&] { return x.findByClass("Verdantile") != 0; }));
        EXPECT_FALSE(pictureShown(shell.screen())) << shell.screen().text();
    } else {
        EXPECT_TRUE(shell.waitFor(pictureShown)) << shell.screen().text();
        EXPECT_EQ(x.findByClass("Verdantile"), 0u);
    }
    if (c.warning) {
        std::string warning = c.warning;
        if (const std::size_t at = warning.find("SILENT"); at != std::string::npos)
            warning.replace(at, 6, silent.name());
        EXPECT_NE(shell.output().find("verdantile-shell: " + warning + "\r\n"), std::string::npos)
            << shell.output();
    } else {
        EXPECT_EQ(shell.output().find("display"), std::string::npos) << shell.output();
    }
    shell.type("quit\r");
    EXPECT_EQ(shell.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, testing::ValuesIn(MODE_CASES),
                         [](const testing::TestParamInfo<ModeCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
