// The shell reads the script from a pipe, a line at a time. Before each gesture every line sent
// so far must have run: an unknown command is sent as a marker and its error line awaited on
// standard error (the markers are taken out of it at the end). The shell takes X events before
// the next line of input, so a gesture the server has carried out (the test waits until the
// pointer's buttons are as the gesture left them) is handled before whatever is sent after it.
// A hidden window cannot be clicked, so a click or drag then goes to the shell as a command,
// which refuses it as on the other hosts; so does a click at a point outside the window.
// With no terminal the shell shows the plug-in's message boxes as windows too (their text also
// goes to standard error, which the cases read): the host closes each one as a person would,
// with Return, and gives the shell a private runtime folder of its own for its socket.
#include "desktop_host.h"

#include "text_lines.h"
#include "x_display.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const char MARKER[] = "desktop-host-sync-";

class DesktopRun {
  public:
    DesktopRun(const std::vector<std::string> &args)
        : outFile_(scratchFile(".out")), errFile_(scratchFile(".err")) {
        char runtime[] = "/tmp/verdantile-runtime-XXXXXX";
        if (mkdtemp(runtime))
            runtime_ = runtime;
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            if (!runtime_.empty())
                setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
            dup2(pipeFds[0], 0);
            int out = open(outFile_.c_str(), O_WRONLY | O_TRUNC);
            int err = open(errFile_.c_str(), O_WRONLY | O_TRUNC);
            dup2(out, 1);
            dup2(err, 2);
            for (int fd : {pipeFds[0], pipeFds[1], out, err})
                close(fd);
            std::vector<char *> argv;
            for (const std::string &arg : args)
                argv.push_back(const_cast<char *>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeFds[0]);
        input_ = pipeFds[1];
        signal(SIGPIPE, SIG_IGN); // a shell gone early is seen at its exit
        closer_ = std::thread([this] {
            XDisplay own;
            while (!ending_) {
                if (const xcb_window_t box = own.findByClass("VerdantileMessage"))
                    xdotool("key --window " + std::to_string(box) + " Return");
                std::this_thread::sleep_for(50ms);
            }
        });
    }
    ~DesktopRun() {
        ending_ = true;
        if (closer_.joinable())
            closer_.join();
        if (!runtime_.empty())
            std::system(("rm -rf '" + runtime_ + "'").c_str());
        if (input_ >= 0)
            close(input_);
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        unlink(outFile_.c_str());
        unlink(errFile_.c_str());
    }
    bool started() const { return pid_ > 0; }
    void send(const std::string &line) {
        const std::string text = line + "\n";
        if (write(input_, text.data(), text.size()) < 0) {
        } // seen at its exit
    }
    // Every line sent so far has run.
    bool sync() {
        const std::string marker = MARKER + std::to_string(++markers_);
        send(marker);
        return eventually([&] { return wholeFile(errFile_).find(marker) != std::string::npos; },
                          10s);
    }
    Finished finish(int seconds) {
        close(input_);
        input_ = -1;
        int status = -1, raw = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
                pid_ = -1;
                break;
            }
            usleep(10000);
        }
        std::string err;
        for (const std::string &line : splitLines(wholeFile(errFile_)))
            if (line.find(MARKER) == std::string::npos)
                err += line + "\n";
        return Finished{status, wholeFile(outFile_), err};
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int markers_ = 0;
    std::string outFile_, errFile_;
    std::string runtime_;
    std::atomic<bool> ending_{false};
    std::thread closer_;
};

Picture scaledUp(const Picture &picture, int scale) {
    Picture out;
    out.width = picture.width * scale;
    out.height = picture.height * scale;
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[std::size_t(y) * out.width + x] = picture.at(x / scale, y / scale);
    return out;
}

// Presses and releases the left button, each awaited at the server.
bool press(XDisplay &x, bool down) {
    if (!xdotool(down ? "mousedown 1" : "mouseup 1"))
        return false;
    return eventually([&] { return ((x.buttonsHeld() & XCB_BUTTON_MASK_1) != 0) == down; });
}

bool moveTo(int px, int py) {
    return xdotool("mousemove " + std::to_string(px) + " " + std::to_string(py));
}

// A drag's press within the double-click time of a click would be a double click's second
// press, which starts no move; the script's drag is a drag, so it waits that time out.
constexpr auto DOUBLE_CLICK_TIME = 600ms; // the view's 500 ms and a margin

// A click at the client point, or a drag by (dx, dy) from the middle, in steps as a hand moves.
bool gesture(XDisplay &x, xcb_window_t window, const std::vector<std::string> &words) {
    static std::chrono::steady_clock::time_point lastClick;
    const XDisplay::Place at = x.place(window);
    if (words[0] == "click") {
        lastClick = std::chrono::steady_clock::now();
        const int cx = words.size() == 3 ? std::atoi(words[1].c_str()) : at.width / 2;
        const int cy = words.size() == 3 ? std::atoi(words[2].c_str()) : at.height / 2;
        return moveTo(at.x + cx, at.y + cy) && press(x, true) && press(x, false);
    }
    std::this_thread::sleep_until(lastClick + DOUBLE_CLICK_TIME);
    const int dx = std::atoi(words[1].c_str()), dy = std::atoi(words[2].c_str());
    const int fromX = at.x + at.width / 2, fromY = at.y + at.height / 2;
    if (!moveTo(fromX, fromY) || !press(x, true))
        return false;
    // In 64 bits, a drag may be as long as an int holds; the server stops the pointer at the
    // screen's edge, so the step is given as a point the root's coordinates hold (xdotool
    // would take a negative number for an option).
    auto along = [](int from, int distance, int step) {
        const long long to = from + static_cast<long long>(distance) * step / 4;
        return int(std::clamp<long long>(to, 0, 32767));
    };
    for (int i = 1; i <= 4; ++i)
        if (!moveTo(along(fromX, dx, i), along(fromY, dy, i)))
            return false;
    return press(x, false);
}

// A click at a point outside the window would land on no window of the shell's: it goes to the
// shell as a command, which refuses it as on the other hosts.
bool outside(XDisplay &x, xcb_window_t window, const std::vector<std::string> &words) {
    if (words[0] != "click" || words.size() != 3)
        return false;
    const XDisplay::Place at = x.place(window);
    const int cx = std::atoi(words[1].c_str()), cy = std::atoi(words[2].c_str());
    return cx < 0 || cy < 0 || cx >= at.width || cy >= at.height;
}

// The X window shows the picture the shell's snapshot wrote, at the snapshot's scale.
bool showsSnapshot(XDisplay &x, xcb_window_t window, const std::vector<std::string> &words) {
    const Picture written = readPicture(words[1]);
    if (written.width == 0)
        return true; // the snapshot failed, as the shell has said
    const int scale = words.size() > 2 ? std::atoi(words[2].c_str()) : 1;
    return eventually(
        [&] {
            Picture shown = scaledUp(x.picture(window), scale < 1 ? 1 : scale);
            return shown.width == written.width && shown.pixels == written.pixels;
        },
        3s);
}

std::vector<std::string> wordsOf(const std::string &line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

bool desktopReachable() {
    const char *display = std::getenv("DISPLAY");
    return display && *display && XDisplay().connected();
}

Finished runOnDesktop(const std::vector<std::string> &args, const std::string &script,
                      int timeLimitSeconds) {
    XDisplay x;
    DesktopRun run(args);
    std::string faults;
    if (!x.connected() || !run.started())
        return Finished{-1, "", "desktop host: no display or no shell\n"};
    for (const std::string &line : splitLines(script)) {
        const std::vector<std::string> words = wordsOf(line);
        const bool isGesture = !words.empty() && ((words[0] == "click" && words.size() != 2) ||
                                                  (words[0] == "drag" && words.size() == 3));
        if (isGesture && run.sync()) {
            xcb_window_t window = x.findByClass("Verdantile");
            if (window && x.viewable(window) && !outside(x, window, words)) {
                if (!gesture(x, window, words))
                    faults += "desktop host: xdotool failed at: " + line + "\n";
                continue;
            }
        }
        run.send(line);
        if (!words.empty() && words[0] == "snapshot" && words.size() >= 2 && run.sync()) {
            xcb_window_t window = x.findByClass("Verdantile");
            if (window && x.viewable(window) && !showsSnapshot(x, window, words))
                faults += "desktop host: the X window does not show " + words[1] + "\n";
        }
    }
    Finished finished = run.finish(timeLimitSeconds);
    if (!faults.empty()) {
        finished.err += faults;
        finished.status = 1;
    }
    return finished;
}
