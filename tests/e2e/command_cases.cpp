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

} // namespace
