// The terminal the shell is typed on: raw input for the line editor, its size, and putting it
// back as it was on every way out.
#pragma once

// Drawing hides the cursor while it writes and shows it again after.
inline constexpr char HIDE_CURSOR[] = "\x1b[?25l";
inline constexpr char SHOW_CURSOR[] = "\x1b[?25h";

struct TerminalSize {
    int columns = 0; // 0: unknown, no limit
    int rows = 0;
};

// The size of the terminal on standard output, zeros when it is not one.
TerminalSize terminalSize();

// Keys arrive one by one and are not echoed; Ctrl-C still raises SIGINT, and Ctrl-\ (SIGQUIT)
// puts the terminal back before its default action. False when fd is not a terminal or
// refuses the change. Call once; the old settings are kept for the restore.
bool enterRawMode(int fd);
// Puts the terminal back as enterRawMode found it; does nothing when it was not changed.
// Async-signal-safe, so a signal handler may call it; harmless to call again.
void restoreTerminal();

// A change of the terminal's size (SIGWINCH) wakes the loop's wait (waiter::wake), so the
// view follows it at once. Call after installStopSignals, which makes the waiter's pipe.
void watchTerminalSize();
