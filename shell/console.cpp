// The region the console owns is the last lines of output: the picture, the status line and,
// when typed on a terminal, the prompt line with the cursor on it. A redraw of the same number
// of lines overwrites them from the top, clearing each to its end, and leaves the prompt line
// alone; a redraw of another shape, or output, erases the region first. Every drawing is one
// write with the cursor hidden, so no half-drawn picture is ever seen. Output goes straight to
// the descriptors, unbuffered, through writeOutput: a reader that stops reading cannot hold a
// stop request.
#include "console.h"
#include "hostkit/quoted.h"

#include "hostkit/report_lines.h"
#include "output.h"
#include "standin/recording.h"
#include "standin/screen.h"

#include <algorithm>
#include <unistd.h>

namespace {

Console *attached = nullptr;

int countLines(const std::string &text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

std::string cursorUp(int lines) {
    return lines > 0 ? "\x1b[" + std::to_string(lines) + "A" : std::string();
}

// Each line cleared to its end, so a shorter line leaves nothing of the longer one before it.
std::string clearingLineEnds(const std::string &frame) {
    std::string out;
    out.reserve(frame.size() + frame.size() / 8);
    for (char c : frame) {
        if (c == '\n')
            out += "\x1b[K";
        out += c;
    }
    return out;
}

std::string promptText(const Console &console, int columns) {
    PromptLine prompt = promptLine(console.editor, columns);
    std::string out = "\r" + prompt.text + "\x1b[K\r";
    if (prompt.cursorColumn > 0)
        out += "\x1b[" + std::to_string(prompt.cursorColumn) + "C";
    return out;
}

void writeOut(const std::string &text) {
    writeOutput(STDOUT_FILENO, text.data(), text.size());
}

void writeErr(const std::string &text) {
    writeOutput(STDERR_FILENO, text.data(), text.size());
}

// Before output to fd: the region is taken off the screen when that output would land in it.
void beginOutput(Console &console, int fd) {
    if (!console.shown)
        return;
    if (!console.interactive) {
        if (fd == STDOUT_FILENO || isatty(fd))
            forgetPicture(console);
        return;
    }
    if (!isatty(fd))
        return;
    writeOut("\r" + cursorUp(console.drawnLines) + "\x1b[J");
    forgetPicture(console);
}

// Room for the picture: the status lines and the prompt (or the cursor's line) take their rows,
// and the last column stays free, where a character would make the terminal wrap.
TerminalSize pictureRoom(TerminalSize size, int statusRows) {
    if (size.columns <= 0 || size.rows <= 0)
        return {};
    return {size.columns - 1, size.rows - 1 - statusRows};
}

std::string pictureOf(const Console &console, const Session &session, TerminalSize room) {
    HWND window = pluginWindow();
    if (!session.running || !window)
        return console.keepLastPicture && !console.lastPicture.empty() ? console.lastPicture
                                                                       : "(plug-in stopped)\n";
    if (!standin::windowInfo(window).visible)
        return "(window hidden)\n";
    return viewText(standin::surface(window), console.view, room);
}

std::string frameOf(Console &console, const Session &session, TerminalSize size) {
    const bool statusAlone = !console.render && console.statusAlone && console.interactive;
    if (!console.render && !statusAlone)
        return std::string();
    const std::vector<std::string> status =
        hostkit::fitToWidth(statusLine(session), size.columns > 0 ? size.columns - 1 : 0);
    if (statusAlone) {
        std::string lines;
        for (const std::string &line : status)
            lines += line + "\n";
        return lines;
    }
    const TerminalSize room = pictureRoom(size, int(status.size()));
    std::string picture = pictureOf(console, session, room);
    if (session.running)
        console.lastPicture = picture;
    for (const std::string &line : status)
        picture += line + "\n";
    return picture;
}

// As it always was without a prompt: up to the picture's first line, clear, draw.
void redrawPlain(Console &console, const std::string &frame) {
    std::string out;
    if (console.shown && console.drawnLines > 0 && !console.dumb)
        out = "\x1b[" + std::to_string(console.drawnLines) + "F\x1b[J";
    writeOut(out + frame);
}

void redrawWithPrompt(Console &console, const std::string &frame, TerminalSize size) {
    std::string out = HIDE_CURSOR;
    out += "\r" + cursorUp(console.drawnLines);
    const int lines = countLines(frame);
    if (!console.shown && size.rows > lines + 1) {
        // Drawn afresh at the bottom, below whatever is on screen: newlines make the room
        // (scrolling only what must go), then the picture's first row is taken absolutely.
        out += std::string(std::size_t(lines), '\n');
        out += "\x1b[" + std::to_string(size.rows - lines) + ";1H";
    }
    if (!console.shown || lines != console.drawnLines) {
        out += "\x1b[J";
        // A smaller picture keeps its bottom where it was, over rows that are on screen.
        if (console.shown && lines < console.drawnLines)
            out += "\x1b[" + std::to_string(console.drawnLines - lines) + "B";
        out += clearingLineEnds(frame) + promptText(console, size.columns);
    } else
        out += clearingLineEnds(frame) + promptText(console, size.columns);
    out += SHOW_CURSOR;
    writeOut(out);
}

} // namespace

void attachConsole(Console &console) {
    attached = &console;
    standin::setMessageBoxHook([](const standin::MessageBoxShown &box) {
        if (attached)
            beginOutput(*attached, STDERR_FILENO);
        writeErr(hostkit::spelledOut(box.caption) + ": " + hostkit::spelledOut(box.text) + "\n");
        if (attached)
            ++attached->boxesShown;
        if (attached && attached->showBox)
            attached->showBox(box.caption, box.text);
    });
    // A person pressing Alt+F4 at a prompt would otherwise see nothing happen.
    standin::setCloseKeptHook([] {
        if (attached && attached->interactive)
            printOut(*attached,
                     "Alt+F4: the plug-in keeps its window; type quit or press Ctrl-C to stop it");
    });
}

bool startInteractive(Console &console, int inputFd) {
    if (console.dumb || !isatty(STDOUT_FILENO) || !enterRawMode(inputFd))
        return false;
    console.interactive = true;
    return true;
}

void closeConsole(Console &console) {
    if (!console.interactive)
        return;
    // The prompt line goes; the last picture and status stay.
    if (console.shown)
        writeOut("\r\x1b[K");
    writeOut(SHOW_CURSOR);
    forgetPicture(console);
    console.interactive = false;
    restoreTerminal();
}

void printOut(Console &console, const std::string &line) {
    beginOutput(console, STDOUT_FILENO);
    writeOut(hostkit::spelledOut(line) + "\n");
}

void printError(Console &console, const std::string &line) {
    beginOutput(console, STDERR_FILENO);
    writeErr("verdantile-shell: " + hostkit::spelledOut(line) + "\n");
}

void forgetPicture(Console &console) {
    console.shown = false;
    console.drawnLines = 0;
}

void echoCommand(Console &console, const std::string &line) {
    if (!console.interactive) {
        forgetPicture(console); // the terminal echoed the line below the picture
        return;
    }
    printOut(console, "> " + line);
}

void refreshView(Console &console, const Session &session) {
    if (!console.render && !console.interactive)
        return;
    const TerminalSize size = terminalSize();
    // Built afresh each time: hiding or stopping changes the picture without any paint.
    std::string frame = frameOf(console, session, size);
    if (console.shown && console.interactive &&
        (size.columns != console.lastSize.columns || size.rows != console.lastSize.rows)) {
        // A terminal may rewrap its lines on a resize: nothing on screen is where it was.
        clearScreen(console);
    }
    if (console.shown && frame == console.lastFrame)
        return;
    if (console.interactive)
        redrawWithPrompt(console, frame, size);
    else
        redrawPlain(console, frame);
    console.shown = true;
    console.drawnLines = countLines(frame);
    console.lastFrame = frame;
    console.lastSize = size;
}

void refreshPrompt(Console &console) {
    if (!console.interactive)
        return;
    const TerminalSize size = terminalSize();
    if (!console.shown) {
        // No picture under it yet: the prompt alone, until the next refreshView.
        console.lastFrame.clear();
        console.drawnLines = 0;
        console.shown = true;
        console.lastSize = size;
    }
    writeOut(HIDE_CURSOR + promptText(console, size.columns) + SHOW_CURSOR);
}

void clearScreen(Console &console) {
    writeOut("\x1b[H\x1b[2J");
    forgetPicture(console);
}
