/*
 * Drives the command runner through a shell that is only a struct of flags, so its checks, calls
 * and messages show without a window system. The function table turns its void pointer back into
 * that struct; hooks that act append to one ordered log, and printed lines go to two lists, which
 * the tests compare. A fixture ties table, shell and runner together and is built anew for each
 * case, so no flag or log carries over. Single commands come first, then the loop that takes lines
 * from a feed until one ends the run.
 */
#include "hostkit/command_runner.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A shell whose window system is a few flags, writing down what the runner asked of it.
struct FakeShell {
    bool running = false;
    hostkit::WindowState window = hostkit::WindowState::Shown;
    bool startSucceeds = true, startShowsBox = false;
    // Only ever goes up: a start with startShowsBox adds one, which is how a failed start can be
    // told from one that already showed its reason.
    int boxes = 0;
    // No hook writes this. The runner has its address and changes it directly, while statusFacts
    // reads it back.
    bool paused = false;
    bool throwOnWait = false;
    // The log in done keeps the order of calls, "after" entries included, so a test can compare a
    // whole sequence at once.
    std::vector<std::string> out, err, done;
};

// The hooks capture nothing, so this pointer is their only way to the state; it must be the
// FakeShell the runner was given.
FakeShell &of(void *shell) {
    return *static_cast<FakeShell *>(shell);
}

hostkit::ShellOps fakeOps() {
    hostkit::ShellOps ops{};
    ops.printOut = [](void *s, const std::string &line) { of(s).out.push_back(line); };
    ops.printError = [](void *s, const std::string &line) { of(s).err.push_back(line); };
    ops.running = [](void *s) { return of(s).running; };
    // A stopped shell has no window, whatever the window flag says, so cases that are not running
    // may leave it at Shown.
    ops.window = [](void *s) { return of(s).running ? of(s).window : hostkit::WindowState::None; };
    ops.start = [](void *s) {
        of(s).done.push_back("start");
        of(s).boxes += of(s).startShowsBox;
        // Assigns and returns in one step: a refused start also leaves running false.
        return of(s).running = of(s).startSucceeds;
    };
    ops.stop = [](void *s) {
        of(s).done.push_back("stop");
        of(s).running = false;
    };
    ops.boxesShown = [](void *s) { return of(s).boxes; };
    // The flag tells whether a place was given: "click" logs "click 0 0 0", "click 3 4" logs
    // "click 1 3 4".
    ops.click = [](void *s, bool at, int x, int y) {
        of(s).done.push_back("click " + std::to_string(at) + " " + std::to_string(x) + " " +
                             std::to_string(y));
    };
    ops.drag = [](void *s, int dx, int dy) {
        of(s).done.push_back("drag " + std::to_string(dx) + " " + std::to_string(dy));
    };
    ops.broadcast = [](void *s, const std::string &text) { of(s).done.push_back(text); };
    ops.reconfigure = [](void *s) { of(s).done.push_back("reconfigure"); };
    ops.snapshot = [](void *s, const std::string &file, int, std::string &error) {
        of(s).done.push_back("snapshot " + file);
        // Set on success too, so the runner has to go by the return value: "snapshot a.png" must
        // print no error although this text is filled in.
        error = "disk full";
        return file != "full.png";
    };
    ops.wait = [](void *s, std::uint64_t ms) {
        // Throws before logging, so a wait that fails leaves no "wait" entry.
        if (of(s).throwOnWait)
            throw std::runtime_error("out of memory");
        of(s).done.push_back("wait " + std::to_string(ms));
    };
    ops.statusFacts = [](void *s) {
        hostkit::StatusFacts facts;
        // Only paused is copied; the other facts keep their defaults, whatever running says.
        facts.paused = of(s).paused;
        return facts;
    };
    ops.windowFacts = [](void *) {
        hostkit::WindowFacts facts;
        facts.className = "Verdantile";
        facts.rect = {0, 64, 72, 136};
        return facts;
    };
    ops.hitTest = [](void *, std::int32_t) { return 2LL; };
    // One field has a text and the others are null, which the info report has to print as an empty
    // value.
    ops.info = [](void *, int field) { return field == 1 ? "Verdantile" : nullptr; };
    ops.afterCommand = [](void *s) { of(s).done.push_back("after"); };
    return ops;
}

struct Fixture {
    hostkit::ShellOps ops = fakeOps();
    FakeShell shell;
    // The runner keeps pointers to the members above, so a Fixture must not be copied: the copy's
    // runner would still work on the first one's shell.
    hostkit::CommandRunner runner{&ops, &shell, &shell.paused};
    hostkit::Outcome run(const std::string &line) { return hostkit::runLine(runner, line); }
};

TEST(CommandRunnerTest, CommandsThatNeedTheWindowSayWhatIsMissing) {
    struct Case {
        const char *line;
        bool running;
        hostkit::WindowState window;
        const char *error; // null: the shell is asked to act
    };
    using hostkit::WindowState;
    // clang-format off
    //   line                  running  window               error
    const Case cases[] = {
        {"click",              false,   WindowState::Shown,  "click: the plug-in is not running"},
        {"click",              true,    WindowState::Hidden, "click: the window is hidden"},
        {"click 3 4",          true,    WindowState::Shown,  nullptr},
        {"drag 10 -5",         true,    WindowState::Hidden, "drag: the window is hidden"},
        {"drag 10 -5",         true,    WindowState::Shown,  nullptr},
        {"snapshot a.png",     false,   WindowState::Shown,  "snapshot: the plug-in is not running"},
        {"snapshot a.png",     true,    WindowState::Hidden, nullptr},
        {"snapshot full.png",  true,    WindowState::Shown,  "snapshot: disk full"},
        {"window",             false,   WindowState::Shown,  "window: the plug-in is not running"},
        {"stop",               false,   WindowState::Shown,  "stop: the plug-in is not running"},
        {"start",              true,    WindowState::Shown,  "start: the plug-in is already running"},
        {"view plain",         true,    WindowState::Shown,  "view: this shell draws no view"},
        {"frobnicate",         true,    WindowState::Shown,  "unknown command \"frobnicate\""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Fixture f;
        f.shell.running = c.running;
        f.shell.window = c.window;
        // A refused or unknown command does not end the run; every row expects Continue.
        EXPECT_EQ(f.run(c.line), hostkit::Outcome::Continue);
        if (c.error) {
            // Stops the test here if nothing was printed, since back() on an empty vector is
            // undefined.
            ASSERT_FALSE(f.shell.err.empty());
            // Compares only the start of the message, so the runner may add a hint after it.
            EXPECT_EQ(f.shell.err.back().rfind(c.error, 0), 0u) << f.shell.err.back();
        } else {
            // The message is evaluated only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(f.shell.err.empty()) << f.shell.err.front();
        }
    }
}

TEST(CommandRunnerTest, TheShellActsOnlyOnceTheChecksPass) {
    Fixture f;
    f.shell.running = true;
    for (const char *line :
         {"click", "click 3 4", "drag 10 -5", "wait 250", "reconfigure", "stop", "stop", "start"})
        f.run(line);
    // The second stop is refused, so it leaves no "stop" entry, yet its "after" is there: the hook
    // follows refused commands as well. The start then passes because the first stop cleared
    // running.
    const std::vector<std::string> expected = {
        "click 0 0 0", "after", "click 1 3 4", "after", "drag 10 -5", "after", "wait 250", "after",
        "reconfigure", "after", "stop",        "after", "after",      "start", "after"};
    EXPECT_EQ(f.shell.done, expected);
    EXPECT_EQ(f.shell.err, std::vector<std::string>{"stop: the plug-in is not running"});
}

TEST(CommandRunnerTest, PauseFollowsBroadcastsWhileRunningAndAStartClearsIt) {
    Fixture f;
    f.run("broadcast @Verdantile.pause");
    EXPECT_FALSE(f.shell.paused) << "a stopped plug-in hears nothing";
    f.shell.running = true;
    f.run("broadcast @Verdantile.pause");
    EXPECT_TRUE(f.shell.paused);
    f.run("status");
    // Reads "stopped" although running is true, because the fake's status facts carry only the
    // pause flag.
    EXPECT_EQ(f.shell.out.back(), "time 0.000 s, ticks 0, stopped");
    f.run("stop");
    f.run("start");
    EXPECT_FALSE(f.shell.paused);
}

TEST(CommandRunnerTest, AFailedStartIsReportedUnlessItsBoxSaidSo) {
    for (bool box : {false, true}) {
        SCOPED_TRACE(box ? "box shown" : "no box");
        Fixture f;
        f.shell.startSucceeds = false;
        f.shell.startShowsBox = box;
        // The outcome is the same with and without a box; only the printed line differs.
        EXPECT_EQ(f.run("start"), hostkit::Outcome::StartFailed);
        const std::vector<std::string> said =
            box ? std::vector<std::string>{}
                : std::vector<std::string>{"the plug-in did not start"};
        EXPECT_EQ(f.shell.err, said);
    }
}

TEST(CommandRunnerTest, AnExceptionIsAnErrorLineAndTheShellGoesOn) {
    Fixture f;
    f.shell.throwOnWait = true;
    EXPECT_EQ(f.run("wait 10"), hostkit::Outcome::Continue);
    EXPECT_EQ(f.shell.err, std::vector<std::string>{"command failed: out of memory"});
    EXPECT_EQ(f.run("quit"), hostkit::Outcome::Quit);
}

TEST(CommandRunnerTest, ReportsComeFromTheShellsFacts) {
    Fixture f;
    f.shell.running = true;
    f.run("window");
    f.run("info");
    // One line for the window and one for each info field; a wrong count ends the test before the
    // lines are indexed.
    ASSERT_EQ(f.shell.out.size(), 1u + hostkit::INFO_FIELDS);
    EXPECT_EQ(f.shell.out[0], "window class Verdantile, style 0x00000000, exstyle 0x00000000, "
                              "not sticky, messages, hit 2 2 2 2 2 2");
    EXPECT_EQ(f.shell.out[1], "name: Verdantile");
    EXPECT_EQ(f.shell.out[2], "version: ");
}

} // namespace

namespace {

// The loop both shells run: every line ready, in order, until one ends the run; the lines after
// it are left untaken.
TEST(CommandRunnerTest, RunLinesTakesLinesUntilOneEndsTheRun) {
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        bool startFails;
        int breakAfter; // afterLine answers false after this many lines; 0: never
        hostkit::LinesEnd end;
        std::size_t taken;
    };
    using hostkit::LinesEnd;
    // clang-format off
    const Case cases[] = {
        // name             lines                            start fails  break  end                     taken
        {"drained",         {"status", "window"},            false,       0,     LinesEnd::Drained,      2},
        {"quit",            {"status", "quit", "status"},    false,       0,     LinesEnd::Quit,         2},
        {"failed start",    {"stop", "start", "status"},     true,        0,     LinesEnd::StartFailed,  2},
        {"broken after",    {"status", "status", "status"},  false,       2,     LinesEnd::Broken,       2},
        {"nothing ready",   {},                              false,       0,     LinesEnd::Drained,      0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.shell.running = true;
        // The failed start case stops first, because a start while running is refused before it
        // reaches the hook and would not end the run.
        f.shell.startSucceeds = !c.startFails;
        std::size_t taken = 0;
        const hostkit::LineFeed feed{
            [&]() -> std::optional<std::string> {
                // Having no line ready is not an error: the loop ends as Drained. An empty list
                // ends so at once, with nothing taken.
                if (taken == c.lines.size())
                    return std::nullopt;
                return c.lines[taken++];
            },
            [&] { return c.breakAfter == 0 || int(taken) < c.breakAfter; }};
        EXPECT_EQ(hostkit::runLines(f.runner, feed), c.end);
        // The line that ends the run counts as taken: "status", "quit", "status" gives 2. With
        // breakAfter 2, the check after the first line passes (1 < 2) and the one after the second
        // fails, so the third stays.
        EXPECT_EQ(taken, c.taken);
    }
}

} // namespace
