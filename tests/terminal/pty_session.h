// verdantile-shell on a pseudo-terminal, as a person in a terminal runs it: its output is fed
// to a screen model the test reads, keys are written to it, and the terminal can be resized.
#pragma once

#include "screen_model.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>
#include <utility>
#include <vector>

class PtySession {
  public:
    // env: variables to set ("NAME=value") or to remove ("NAME") in the child, over the test
    // program's own (a colour terminal, tests/support/fixed_environment.cpp).
    PtySession(const std::vector<std::string> &args, int columns, int rows,
               const std::vector<std::string> &env = {});
    ~PtySession();
    PtySession(const PtySession &) = delete;
    PtySession &operator=(const PtySession &) = delete;

    // Writes keys, reading output meanwhile so neither side blocks on a full buffer.
    void type(const std::string &keys);
    // Reads output until the screen satisfies the condition; false if the shell ended, nothing
    // came for a long while or it never came in a minute of output (a failure, never a
    // measure), having printed the caller's line and the last screen. Each check sees the screen
    // after one read; eachRead is called the same way, to catch passing states.
    bool waitFor(const std::function<bool(const ScreenModel &)> &condition,
                 const std::function<void(const ScreenModel &)> &eachRead = {},
                 const char *file = __builtin_FILE(), int line = __builtin_LINE());
    // The terminal's settings as the shell left them.
    termios terminalSettings() const;
    void signal(int number);
    // Sets the terminal's size; the kernel sends SIGWINCH.
    void resize(int columns, int rows);
    const ScreenModel &screen() const { return screen_; }
    ScreenModel &screen() { return screen_; }
    // Everything the shell wrote so far, as written.
    const std::string &output() const { return output_; }
    // Reads to the end of output and waits for the exit: the status, -1 if not a normal exit.
    int finish();
    // The signal that ended the shell, 0 if it exited or still runs.
    int killedBy() const { return killedBy_; }
    // Closes the terminal, as closing its window does (the kernel sends SIGHUP), and waits for
    // the exit as finish does.
    int hangUp();

  private:
    bool readSome(int timeoutMs);
    int waitExit();

    pid_t pid_ = -1;
    int master_ = -1;
    ScreenModel screen_;
    std::string output_;
    int killedBy_ = 0;
};

// The line the cursor is on, where the prompt is.
std::string promptRow(const ScreenModel &screen);
