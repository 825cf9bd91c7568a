// The command language both hosts parse alike: each takes every command there is, answers one it
// cannot carry out with an error line, and goes on with the run.
#include "end_to_end.h"

#include <iterator>

namespace {

TEST_P(EndToEnd, EveryHostTakesTheWholeCommandLanguage) {
    PluginCopy plugin(host());
    Finished run = plugin.run("help\nview plain\nstatus\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("unknown command"), std::string::npos) << run.err;
    const char *words[] = {"wait",        "click",    "drag",   "key",    "broadcast",
                           "reconfigure", "snapshot", "status", "window", "stop",
                           "start",       "info",     "view",   "help",   "quit"};
    std::vector<std::string> lines = splitLines(run.out);
    ASSERT_GE(lines.size(), std::size(words)) << run.out;
    for (std::size_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(lines[i].rfind(std::string(words[i]) + " ", 0), 0u) << lines[i];
    EXPECT_EQ(linesStartingWith(run.out, "time ").size(), 1u) << "the run went on\n" << run.out;
}

// Help lists the plug-in's broadcasts; its own are also taken typed alone, the rest of the line
// as the argument, and a shortcut used wrongly is an error line like any other command's.
TEST_P(EndToEnd, HelpListsTheBroadcastsAndTheirShortcutsRun) {
    PluginCopy plugin(host());
    plugin.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: -1\n");
    Finished run =
        plugin.run("help\npause\nspeed 250\nstatus\nresume\nstep\n" + snapshot(plugin, "s1.png") +
                   "init none\n" + snapshot(plugin, "none.png") + "reset\n" +
                   snapshot(plugin, "s0.png") + "status\npause now\ninit\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char *line : {"  @BBShowPlugins\n",
                             "  @Verdantile.init PATTERN  shortcut: init "
                             "PATTERN\n",
                             "  @Verdantile.speed MS      shortcut: speed MS\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    std::vector<std::string> status = linesStartingWith(run.out, "time ");
    ASSERT_EQ(status.size(), 2u) << run.out;
    EXPECT_NE(status[0].find("step every 250 ms, paused"), std::string::npos) << status[0];
    EXPECT_EQ(status[1].find("paused"), std::string::npos) << status[1];
    EXPECT_EQ(cellsOfColour(readPicture(plugin.folder().file("s1.png")), 16, 16, MENU_TITLE_COLOUR),
              afterGenerations(startingGlider(), 16, 16, 1));
    EXPECT_TRUE(
        cellsOfColour(readPicture(plugin.folder().file("none.png")), 16, 16, MENU_TITLE_COLOUR)
            .empty());
    EXPECT_EQ(cellsOfColour(readPicture(plugin.folder().file("s0.png")), 16, 16, MENU_TITLE_COLOUR),
              startingGlider());
    for (const char *error : {"pause: takes no arguments\n", "init: needs PATTERN\n"})
        EXPECT_NE(run.err.find(error), std::string::npos) << error << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 2u) << run.err;
}

} // namespace
