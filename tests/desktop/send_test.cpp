// verdantile-shell --send against a shell that runs the widget on the private Xvfb with no
// terminal, as the menu starts it: each command and its exit status, the commands refused, no
// shell, no runtime folder, a sender of another user refused, and clients that send too much
// or nothing, cut off while the widget ticks on.
#include "detached_shell.h"
#include "plugin_folder.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// A runtime folder of the test's own, XDG_RUNTIME_DIR for the shells it starts.
class SendTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || !x.connected())
            GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
        ASSERT_EQ(x.findByClass("Verdantile"), 0u) << "a window left from before";
        chmod(runtime.path().c_str(), 0700);
        const char *old = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime = old ? old : "";
        hadRuntime = old != nullptr;
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        folder.writeSettings("verdantile.init: file(glider.txt)\nverdantile.step_interval: 50\n");
    }
    void TearDown() override {
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    void startWidget(const std::vector<std::string> &env = {}) {
        shell = std::make_unique<DetachedShell>(
            std::vector<std::string>{"--plugin", folder.folder().path().string(), "--desktop"},
            DetachedShell::Input::DevNull, env);
        ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }));
        ASSERT_TRUE(eventually([this] { return x.viewable(window); }));
    }
    Finished send(const std::string &command) {
        return runShell({"--plugin", folder.folder().path().string(), "--send", command});
    }
    std::string socketPath() {
        for (const auto &entry : std::filesystem::directory_iterator(runtime.path() / "verdantile"))
            return entry.path().string();
        return "";
    }
    bool ticking() {
        const Picture first = x.picture(window);
        return eventually([&] { return x.picture(window).pixels != first.pixels; }, 3s);
    }
    XDisplay x;
    TempFolder runtime;
    std::string savedRuntime;
    bool hadRuntime = false;
    PluginFolder folder;
    std::unique_ptr<DetachedShell> shell;
    xcb_window_t window = 0;
};

// A connection of the test's own to the shell's socket.
int connectTo(const std::string &path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Everything until the shell closes the connection, within the limit.
std::string readToEnd(int fd, std::chrono::milliseconds limit, bool &closed) {
    std::string text;
    closed = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[512];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 50) <= 0)
            continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            closed = true;
            break;
        }
        text.append(buffer, std::size_t(got));
    }
    return text;
}

struct SentCase {
    const char *command;
    int status;
    const char *out; // a part of standard output, or null for none at all
    const char *err; // a part of standard error, or null for none at all
};

// clang-format off
const SentCase SENT_CASES[] = {
    // command                       status  output                          error
    {"status",                       0,      "at 0,64 size 72x72, shown",    nullptr},
    {"pause",                        0,      nullptr,                        nullptr},
    {"status",                       0,      "paused",                       nullptr},
    {"step",                         0,      nullptr,                        nullptr},
    {"resume",                       0,      nullptr,                        nullptr},
    {"speed 200",                    0,      nullptr,                        nullptr},
    {"status",                       0,      "step every 200 ms",            nullptr},
    {"reset",                        0,      nullptr,                        nullptr},
    {"init none",                    0,      nullptr,                        nullptr},
    {"broadcast @BBHidePlugins",     0,      nullptr,                        nullptr},
    {"status",                       0,      "hidden",                       nullptr},
    {"click",                        1,      nullptr,                        "click: the window is hidden"},
    {"broadcast @BBShowPlugins",     0,      nullptr,                        nullptr},
    {"reconfigure",                  0,      nullptr,                        nullptr},
    {"window",                       0,      "Verdantile",                   nullptr},
    {"info",                         0,      "Verdantile",                   nullptr},
    {"click",                        0,      nullptr,                        nullptr},
    {"click 3 3",                    0,      nullptr,                        nullptr},
    {"drag 100 50",                  0,      nullptr,                        nullptr},
    {"status",                       0,      "at 100,114",                   nullptr},
    {"key alt+f4",                   0,      nullptr,                        nullptr},
    {"help",                         0,      "snapshot FILE.png",            nullptr},
    {"view",                         1,      nullptr,                        "verdantile-shell: view cannot be sent: it belongs to a terminal or a script"},
    {"wait 100",                     1,      nullptr,                        "wait cannot be sent: it belongs to a terminal or a script (in real time)"},
    {"bogus",                        2,      nullptr,                        "verdantile-shell: unknown command \"bogus\""},
    {"stop",                         0,      nullptr,                        nullptr},
    {"status",                       0,      "stopped",                      nullptr},
    {"start",                        0,      nullptr,                        nullptr},
    {"start",                        1,      nullptr,                        "start: the plug-in is already running"},
};
// clang-format on

TEST_F(SendTest, EachCommandRunsInTheWidgetsShellWithItsStatus) {
    startWidget();
    for (const SentCase &c : SENT_CASES) {
        SCOPED_TRACE(c.command);
        const Finished run = send(c.command);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.out)
            EXPECT_TRUE(contains(run.out, c.out)) << run.out;
        else
            EXPECT_EQ(run.out, "");
        if (c.err)
            EXPECT_TRUE(contains(run.err, c.err)) << run.err;
        else
            EXPECT_EQ(run.err, "");
    }
    // A relative file is the sender's: written in the sender's folder, not the shell's.
    TempFolder elsewhere;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    const Finished snap = send("snapshot board.png 2");
    std::filesystem::current_path(before);
    EXPECT_EQ(snap.status, 0) << snap.err;
    EXPECT_EQ(readPicture(elsewhere.file("board.png")).width, 144);
    EXPECT_TRUE(shell->running());
    ASSERT_TRUE(eventually([this] { return (window = x.findByClass("Verdantile")) != 0; }))
        << "the window of the start";
    EXPECT_TRUE(ticking());
    send("drag 50 0");

    const Finished quit = send("quit");
    EXPECT_EQ(quit.status, 0) << quit.err;
    EXPECT_TRUE(contains(folder.readSettings(), "verdantile.x: 150\n"))
        << "saved before quit answered: " << folder.readSettings();
    std::optional<Finished> end = shell->exitWithin(5s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0) << end->err;
    EXPECT_EQ(end->err, "");
    EXPECT_EQ(socketPath(), "") << "the socket is removed at exit";

    const Finished none = send("status");
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.err, "verdantile-shell: no verdantile-shell runs for the plug-in folder " +
                            folder.folder().path().string() + "\n");
}

// Without a runtime folder the widget runs without the socket, saying so once, and a sender
// without one cannot reach it.
TEST_F(SendTest, NoRuntimeFolderMeansNoSocketAndTheWidgetRunsOn) {
    unsetenv("XDG_RUNTIME_DIR");
    startWidget();
    EXPECT_TRUE(ticking());
    const Finished run = send("status");
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, "XDG_RUNTIME_DIR is not set")) << run.err;
    shell->signal(SIGTERM);
    std::optional<Finished> end = shell->exitWithin(5s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->err, "verdantile-shell: XDG_RUNTIME_DIR is not set; running without the "
                        "control socket (--send cannot reach this shell)\n");
}

// A stale socket left by a killed shell is replaced by the next one, which holds the lock.
TEST_F(SendTest, AStaleSocketIsReplacedAndAForeignFolderRefused) {
    startWidget();
    const std::string path = socketPath();
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(stat((runtime.path() / "verdantile").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    shell.reset(); // killed: the socket stays
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(eventually([&] { return x.findByClass("Verdantile") == 0; }));
    startWidget();
    EXPECT_EQ(send("status").status, 0);
    shell.reset();
    // A runtime folder others may enter is not used.
    std::filesystem::remove(path);
    chmod((runtime.path() / "verdantile").c_str(), 0755);
    ASSERT_TRUE(eventually([&] { return x.findByClass("Verdantile") == 0; }));
    startWidget();
    EXPECT_EQ(send("status").status, 3);
    shell->signal(SIGTERM);
    std::optional<Finished> end = shell->exitWithin(5s);
    ASSERT_TRUE(end);
    EXPECT_TRUE(contains(end->err, "is not a folder of this user's that only this user may enter"))
        << end->err;
}

// One client that never sends, one that sends without end and one that never reads: each is cut
// within the time limit, the line limit holds, and the widget ticks and answers meanwhile.
TEST_F(SendTest, SlowAndEndlessClientsAreCutWhileTheWidgetTicks) {
    startWidget();
    const std::string path = socketPath();
    const int silent = connectTo(path);
    const int endless = connectTo(path);
    ASSERT_GE(silent, 0);
    ASSERT_GE(endless, 0);
    const std::string chunk(4096, 'a');
    std::size_t sent = 0;
    for (int i = 0; i < 64; ++i) {
        const ssize_t put =
            ::send(endless, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put <= 0)
            break;
        sent += std::size_t(put);
    }
    EXPECT_TRUE(ticking());
    const Finished status = send("status");
    EXPECT_EQ(status.status, 0) << "answered while the others hang on";
    bool closed = false;
    const std::string cut = readToEnd(endless, 3s, closed);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(contains(cut, "command line longer than 8191 bytes")) << cut;
    EXPECT_LT(sent, std::size_t(64 * 4096)) << "it read without bound";
    const auto start = std::chrono::steady_clock::now();
    const std::string nothing = readToEnd(silent, 4s, closed);
    EXPECT_TRUE(closed) << "a client that never sends is cut";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(nothing, "");
    close(silent);
    close(endless);
    EXPECT_TRUE(ticking());
    EXPECT_TRUE(shell->running());
}

// A sender of another user: the test forks a child that takes the uid of nobody, keeping only
// the right to pass file permissions (so it reaches the private socket), and sends status.
TEST_F(SendTest, AnotherUserIsRefused) {
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    startWidget();
    const std::string path = socketPath();
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        prctl(PR_SET_KEEPCAPS, 1);
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            _exit(10);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        data[0].effective = data[0].permitted = 1u << CAP_DAC_OVERRIDE;
        if (syscall(SYS_capset, &header, data) != 0)
            _exit(11);
        const int fd = connectTo(path);
        if (fd < 0)
            _exit(12);
        // The refusal may come, and the shell close its end, before the request is written.
        const char request[] = "status\n";
        [[maybe_unused]] ssize_t put = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
        bool closed = false;
        const std::string got = readToEnd(fd, 3s, closed);
        if (write(answer[1], got.data(), got.size()) < 0)
            _exit(14);
        _exit(0);
    }
    close(answer[1]);
    bool closed = false;
    const std::string got = readToEnd(answer[0], 5s, closed);
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(got, "2 verdantile-shell: refused: another user's shell\n= 1\n");
    EXPECT_TRUE(contains(send("status").out, "shown")) << "its own user still may";
}

} // namespace
