#include "console.h"

#include "render.h"
#include "standin/control.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

Console *attached = nullptr;

int countLines(const std::string &text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

std::string pictureOf(const Session &session) {
    HWND window = pluginWindow();
    if (!session.running || !window)
        return "(plug-in stopped)\n";
    if (!standin::windowInfo(window).visible)
        return "(window hidden)\n";
    winsize size = {};
    int columns = 0, rows = 0;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        columns = size.ws_col;
        rows = size.ws_row > 2 ? size.ws_row - 2 : 1; // room for the status line and the cursor
    }
    return renderPixels(standin::surface(window), columns, rows);
}

} // namespace

void attachConsole(Console &console) {
    attached = &console;
    standin::setMessageBoxHook([](const standin::MessageBoxShown &box) {
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
        std::fflush(stderr);
        if (!attached)
            return;
        ++attached->boxesShown;
        if (isatty(STDERR_FILENO))
            forgetPicture(*attached);
    });
}

void printOut(Console &console, const std::string &line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    forgetPicture(console);
}

void printError(Console &console, const std::string &line) {
    std::fflush(stdout);
    std::fprintf(stderr, "verdantile-shell: %s\n", line.c_str());
    std::fflush(stderr);
    if (isatty(STDERR_FILENO))
        forgetPicture(console);
}

void forgetPicture(Console &console) {
    console.drawnLines = 0;
}

void refreshView(Console &console, const Session &session) {
    if (!console.render)
        return;
    // Built afresh each time: hiding or stopping changes the picture without any paint.
    std::string frame = pictureOf(session) + statusLine(session) + "\n";
    if (console.drawnLines > 0 && frame == console.lastFrame)
        return;
    std::string out;
    if (console.drawnLines > 0)
        out = "\x1b[" + std::to_string(console.drawnLines) + "F\x1b[J";
    out += frame;
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    console.drawnLines = countLines(frame);
    console.lastFrame = frame;
}
