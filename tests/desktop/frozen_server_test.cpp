// A server that stops answering must not hold off a stop: with the shell's own Xvfb stopped
// (SIGSTOP) while the window ticks on it, SIGTERM and SIGINT still end the run at once and the
// settings are saved with the place the shell last knew, with shared-memory pictures (a round
// trip each) and without (requests that fill the socket). A display that accepts connections
// and never answers is given up after a few seconds with one line, or at once on a stop.
#include "plugin_folder.h"
#include "text_lines.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using namespace std::chrono_literals;

// The design target is 250 ms; the ceiling leaves room for a loaded machine.
constexpr auto STOP_CEILING = 2s;

// An Xvfb of the test's own, so stopping it disturbs no other case, and $DISPLAY pointed at it
// while the case runs.
class OwnServer {
  public:
    explicit OwnServer(bool sharedMemory) {
        const int number = freeDisplayNumber(300 + getpid() % 100);
        name_ = ":" + std::to_string(number);
        std::vector<std::string> args{"Xvfb",        name_,       "-screen", "0",
                                      "1024x768x24", "-nolisten", "tcp"};
        if (!sharedMemory)
            args.insert(args.end(), {"-extension", "MIT-SHM"});
        std::vector<char *> argv;
        for (std::string &arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(50ms);
        const char *old = std::getenv("DISPLAY");
        oldDisplay_ = old ? old : "";
        setenv("DISPLAY", name_.c_str(), 1);
    }
    ~OwnServer() {
        setenv("DISPLAY", oldDisplay_.c_str(), 1);
        if (pid_ > 0) {
            kill(pid_, SIGCONT);
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    void freeze() const { kill(pid_, SIGSTOP); }

  private:
    pid_t pid_ = -1;
    std::string name_, oldDisplay_;
};

std::pair<std::string, std::string> placeIn(const std::string &status) {
    const std::size_t at = status.find(" at ");
    const std::size_t comma = status.find(',', at);
    const std::size_t end = status.find(' ', comma);
    if (at == std::string::npos || comma == std::string::npos || end == std::string::npos)
        return {"?", "?"};
    return {status.substr(at + 4, comma - at - 4), status.substr(comma + 1, end - comma - 1)};
}

struct FrozenCase {
    const char *name;
    bool sharedMemory;
    int signal;
};

TEST(FrozenServerTest, AStopEndsTheRunAtOnceAndSavesThePlaceLastKnown) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the X server scripts/desktop_tests.sh provides";
    // clang-format off
    const FrozenCase cases[] = {
        // name                          shared memory  signal
        {"shared memory, SIGTERM",       true,          SIGTERM},
        {"shared memory, SIGINT",        true,          SIGINT},
        {"plain images, SIGTERM",        false,         SIGTERM},
    };
    // clang-format on
    for (const FrozenCase &c : cases) {
        SCOPED_TRACE(c.name);
        OwnServer server(c.sharedMemory);
        ASSERT_TRUE(server.started());
        XDisplay x;
        ASSERT_TRUE(x.connected());
        PluginFolder folder;
        // A tick every 10 ms in real time: each paints and sends its picture.
        folder.writeSettings("verdantile.step_interval: 10\n");
        ShellProcess shell({"--plugin", folder.folder().path().string(), "--desktop"});
        ASSERT_TRUE(eventually([&] { return x.findByClass("Verdantile") != 0; }));
        shell.send("drag 300 200\nstatus\n");
        const std::optional<std::string> status = shell.readLineWithin(5s);
        ASSERT_TRUE(status);
        server.freeze();
        std::this_thread::sleep_for(500ms); // the shell is waiting on the server by now
        shell.signal(c.signal);
        const auto signalled = std::chrono::steady_clock::now();
        const std::optional<Finished> run = shell.exitWithin(STOP_CEILING + 3s);
        ASSERT_TRUE(run) << "still running with the server stopped";
        EXPECT_LE(std::chrono::steady_clock::now() - signalled, STOP_CEILING);
        EXPECT_EQ(run->status, 0) << run->err;
        EXPECT_EQ(run->err, "");
        const auto [px, py] = placeIn(*status);
        EXPECT_EQ(settingValue(folder.readSettings(), "verdantile.x:"), px) << *status;
        EXPECT_EQ(settingValue(folder.readSettings(), "verdantile.y:"), py) << *status;
    }
}

TEST(SilentDisplayTest, ADisplayThatNeverAnswersIsGivenUpOrStoppedAt) {
    SilentDisplay silent;
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped while connecting" : "left to its limit");
        PluginFolder folder;
        std::vector<std::string> args{"--plugin", folder.folder().path().string(), "--desktop",
                                      "--virtual-time"};
        const char *old = std::getenv("DISPLAY");
        const std::string oldDisplay = old ? old : "";
        setenv("DISPLAY", silent.name().c_str(), 1);
        ShellProcess shell(args);
        setenv("DISPLAY", oldDisplay.c_str(), 1);
        if (stop) {
            std::this_thread::sleep_for(300ms);
            shell.signal(SIGTERM);
        }
        const std::optional<Finished> run = shell.exitWithin(stop ? STOP_CEILING : 10s);
        ASSERT_TRUE(run) << "still connecting";
        EXPECT_EQ(run->status, 2);
        const std::string line =
            stop ? "verdantile-shell: stopped while connecting to display " + silent.name() + "\n"
                 : "verdantile-shell: display " + silent.name() +
                       " did not answer within 3 seconds\n";
        EXPECT_EQ(run->err, line);
    }
}

} // namespace
