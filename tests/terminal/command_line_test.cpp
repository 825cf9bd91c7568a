// What the shell answers without a terminal: --version, help, --scale's checks, and command
// lines over the length limit, refused one by one while the run goes on.
#include "plugin_folder.h"

#include <gtest/gtest.h>

namespace {

// The full error text for one refused line; the number in it is LIMIT, 1 << 20 = 1048576.
const std::string TOO_LONG = "verdantile-shell: command line longer than 1048576 bytes: ignored\n";
constexpr std::size_t LIMIT = std::size_t(1) << 20;

TEST(CommandLineTest, VersionPrintsTheProjectVersion) {
    Finished run = runShell({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "verdantile-shell 0.0.0\n");
    EXPECT_EQ(run.err, "");
}

// The usage's short list holds what help lists, in lines that fit 80 columns.
TEST(CommandLineTest, HelpOptionListsEveryCommand) {
    Finished usage = runShell({"--help"});
    EXPECT_EQ(usage.status, 0);
    const std::size_t at = usage.out.find("commands: ");
    ASSERT_NE(at, std::string::npos) << usage.out;
    // Skips the ten characters of "commands: " and puts a blank in front, so the first command can
    // be found like the others, as a blank and then its usage. The blank also keeps a match from
    // starting inside a word.
    const std::string listed = " " + usage.out.substr(at + 10);
    for (const std::string &line : splitLines(usage.out.substr(at)))
        EXPECT_LE(line.size(), 80u) << line;
    PluginFolder plugin;
    Finished help = plugin.run("help\n");
    for (const std::string &line : splitLines(help.out)) {
        if (line.rfind("the plug-in's broadcasts", 0) == 0)
            break; // the commands end there
        // A usage ends at the first double blank, so the single blanks between its own words stay
        // in it.
        const std::string usageOf = line.substr(0, line.find("  "));
        EXPECT_NE(listed.find(" " + usageOf), std::string::npos) << usageOf << "\n" << usage.out;
    }
}

TEST(CommandLineTest, BadScaleIsRefused) {
    // 0 and 65 lie just outside the range; the others have trailing text, no digits at all, or a
    // minus sign.
    for (const char *scale : {"0", "65", "2x", "", "-1"}) {
        SCOPED_TRACE(scale);
        Finished run = runShell({"--scale", scale});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--scale needs a whole number from 1 to 64"), std::string::npos)
            << run.err;
    }
}

TEST(CommandLineTest, HelpListsEveryCommandOnALineOfItsOwn) {
    PluginFolder plugin;
    Finished run = plugin.run("help\n");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = splitLines(run.out);
    const char *words[] = {"wait",        "click",    "drag",   "key",    "broadcast",
                           "reconfigure", "snapshot", "status", "window", "stop",
                           "start",       "info",     "view",   "help",   "quit"};
    // This has to stop the test when it fails, because the loop indexes lines by position in
    // words. The order of the words is checked that way too.
    ASSERT_GT(lines.size(), std::size(words)) << run.out;
    for (std::size_t i = 0; i < std::size(words); ++i) {
        // The added blank makes the word match whole, not as the start of a longer one.
        EXPECT_EQ(lines[i].rfind(std::string(words[i]) + " ", 0), 0u) << lines[i];
        // The first non-blank after the usage's double blank is where the meaning starts, at index
        // 21 or later.
        EXPECT_GT(lines[i].find_first_not_of(' ', lines[i].find("  ")), 20u) << "a meaning";
    }
}

TEST(CommandLineTest, ViewCommandChecksItsArgument) {
    PluginFolder plugin;
    // Four of these are accepted and four refused. Shrink and colour are kept apart: "view plain"
    // after "view 2" still reports 1:2, and "view fit" after that is still plain.
    Finished run =
        plugin.run("view\nview 2\nview plain\nview fit\nview 0\nview 65\nview big\nview 1 2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "view: fit, colour (not drawn: --no-render or no terminal)\n"
                       "view: 1:2, colour (not drawn: --no-render or no terminal)\n"
                       "view: 1:2, plain (not drawn: --no-render or no terminal)\n"
                       "view: fit, plain (not drawn: --no-render or no terminal)\n");
    // One line for each of 0, 65, big and "1 2".
    EXPECT_EQ(splitLines(run.err).size(), 4u) << run.err;
    // The message follows the 18 characters of "verdantile-shell: ".
    EXPECT_EQ(run.err.find("view: takes one of fit, a shrink 1 to 64, plain, colour"), 18u)
        << run.err;
}

TEST(CommandLineTest, LinesOverTheLimitAreRefusedOneByOneAndTheRunGoesOn) {
    // A comment of exactly the limit is taken (and does nothing); one byte more is refused,
    // wherever it ends: at a line end, a CR LF, or the end of input.
    const std::string atLimit = "#" + std::string(LIMIT - 1, 'x');
    const std::string overLimit = atLimit + "x";
    struct Case {
        const char *name;
        std::string script;
        int refused;
    };
    // The line end does not count towards the limit, so CR LF after a full line changes nothing.
    // Each script holds two status commands, placed around the long line except where that line
    // must be the last input.
    const Case cases[] = {
        {"at the limit", "status\n" + atLimit + "\nstatus\n", 0},
        {"at the limit, CR LF", "status\r\n" + atLimit + "\r\nstatus\r\n", 0},
        {"one byte over", "status\n" + overLimit + "\nstatus\n", 1},
        {"far over", "status\n" + std::string(9 * LIMIT + 3, 'y') + "\nstatus\n", 1},
        {"two in a row", "status\n" + overLimit + "\n" + overLimit + "\nstatus\n", 2},
        {"over at the end of input", "status\nstatus\n" + overLimit, 1},
    };
    PluginFolder plugin;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Finished run = plugin.run(c.script);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(splitLines(run.out).size(), 2u) << "both status lines ran";
        std::string expected;
        for (int i = 0; i < c.refused; ++i)
            expected += TOO_LONG;
        // Comparing the whole error text shows that a line of 9 * LIMIT + 3 bytes is reported
        // once, not once for each LIMIT bytes read.
        EXPECT_EQ(run.err, expected);
    }
}

} // namespace
