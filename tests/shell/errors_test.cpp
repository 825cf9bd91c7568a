// The ways a run fails: the exit statuses and messages of a module that cannot be used or a
// plug-in that refuses to start, and commands that are reported without ending the run.
#include "plugin_folder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ShellErrorsTest, UnusableModuleOrFailedStartEndsTheRun) {
    PluginFolder plugin;
    TempFolder emptyFolder;
    const std::string missing = plugin.folder().file("Missing.so");
    // A module whose settings path would not fit the plug-in's 260-byte buffer.
    TempFolder deep;
    std::filesystem::path deepFolder = deep.path();
    while (deepFolder.string().size() + std::strlen("/Verdantile.rc") <= 259)
        deepFolder /= "folder";
    std::filesystem::create_directories(deepFolder);
    std::filesystem::copy(plugin.folder().path() / "Verdantile.so", deepFolder);
    struct Case {
        const char *name;
        std::string module;
        std::string settings; // empty: none written
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"missing module", missing, "", 2, missing},
        {"folder without a module", emptyFolder.path().string(), "", 2,
         (emptyFolder.path() / "Verdantile.so").string()},
        {"module without the exports", NO_EXPORTS_MODULE, "", 2,
         std::string(NO_EXPORTS_MODULE) + " does not export beginPlugin"},
        {"path too long for the plug-in", (deepFolder / "Verdantile.so").string(), "", 1,
         "Plug-in path too long"},
        {"board too large to allocate", plugin.folder().path().string(),
         "verdantile.x_num: 2147483647\n", 1, "Out of memory"},
        {"board beyond 2^31-1 bytes", plugin.folder().path().string(),
         "verdantile.x_num: 46341\nverdantile.y_num: 46341\n", 1, "Out of memory"},
        {"counts beyond 2^31-1 bytes, board within", plugin.folder().path().string(),
         "verdantile.x_num: 46340\nverdantile.y_num: 46340\n", 1, "Out of memory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(plugin.settingsFile());
        if (!c.settings.empty())
            plugin.writeSettings(c.settings);
        Finished run = runShell(
            {"--plugin", c.module, "--virtual-time", "--no-render", "--script", "/dev/null"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        // Nothing ran, so nothing was saved over what was there.
        if (!c.settings.empty()) {
            EXPECT_EQ(plugin.readSettings(), c.settings);
        }
    }
}

TEST(ShellErrorsTest, BadCommandsAreReportedAndTheRunGoesOn) {
    const std::string longWord(2000, 'b');
    struct Case {
        const char *line;
        const char *error; // names the command
    };
    const Case cases[] = {
        {"frobnicate", "unknown command \"frobnicate\""},
        {"Quit", "unknown command \"Quit\""},
        // Quoted short, and with control bytes spelled out: one readable line whatever was typed.
        {"\x1b[2Jwipe", "unknown command \"\\x1B[2Jwipe\""},
        {"\xc2\x9b"
         "2Jwipe\x9b",
         "unknown command \"\\u009B2Jwipe\\x9B\""},
        {longWord.c_str(), "unknown command \"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\"..."},
        {"wait", "wait: "},
        {"wait -5", "wait: "},
        {"wait soon", "wait: "},
        {"wait 99999999999999999999", "wait: "},
        {"drag 1", "drag: "},
        {"drag a b", "drag: "},
        {"drag 1 2147483648", "drag: "},
        {"click 5", "click: "},
        {"snapshot", "snapshot: "},
        {"snapshot x.png 0", "snapshot: "},
        {"snapshot /nonexistent-folder/x.png", "snapshot: "},
        {"snapshot /nonexistent-folder/\x1b]0;pwned\x07.png",
         "snapshot: cannot write /nonexistent-folder/\\x1B]0;pwned\\x07.png: "},
        {"start", "start: the plug-in is already running"},
        {"stop", ""}, // fine: what follows needs a running plug-in
        {"stop", "stop: the plug-in is not running"},
        {"click", "click: the plug-in is not running"},
        {"drag 1 1", "drag: the plug-in is not running"},
        {"snapshot stopped.png", "snapshot: the plug-in is not running"},
        {"start", ""},
        {"quit now", "quit: takes no arguments"},
    };
    PluginFolder plugin;
    std::string script;
    for (const Case &c : cases)
        script += std::string(c.line) + "\n";
    Finished run = plugin.run(script + "status\nquit\n");
    EXPECT_EQ(run.status, 0);

    std::vector<std::string> errors = splitLines(run.err);
    std::size_t next = 0;
    for (const Case &c : cases) {
        if (!*c.error)
            continue;
        SCOPED_TRACE(c.line);
        ASSERT_LT(next, errors.size()) << run.err;
        const std::string &error = errors[next++];
        EXPECT_EQ(error.rfind("verdantile-shell: " + std::string(c.error), 0), 0u) << error;
    }
    EXPECT_EQ(next, errors.size()) << run.err;
    // Nothing typed reached the terminal as a control: no C0 but the line ends, no C1.
    for (std::size_t i = 0; i < run.err.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(run.err[i]);
        EXPECT_FALSE((c < 0x20 && c != '\n') || c == 0x7F || (c >= 0x80 && c <= 0x9F))
            << "byte " << int(c) << " at " << i;
    }
    // The loop went on to the end: the plug-in was started again and the status printed.
    EXPECT_NE(run.out.find(", shown, topmost"), std::string::npos) << run.out;
}

TEST(ShellErrorsTest, ABadCommandLineGetsTheErrorAndAPointerToHelp) {
    const struct {
        std::vector<std::string> args;
        const char *error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale needs a whole number from 1 to 64"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.front());
        PluginFolder plugin;
        std::vector<std::string> args = plugin.shellArgs("quit\n");
        args.insert(args.end(), c.args.begin(), c.args.end());
        Finished run = runShell(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("verdantile-shell: ") + c.error +
                               "\nTry 'verdantile-shell --help' for the options.\n");
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
