// Running with or without a person at a terminal. One rule decides it everywhere: standard
// input is a terminal. A menu entry or a session's autostart starts the shell with standard
// input at /dev/null (or closed), and that input's end then is no quit.
#pragma once

// Puts /dev/null on standard input, output and error where one is closed, so no descriptor the
// shell opens later (the display's connection, a socket) is taken for one of them.
void claimStandardStreams();
// Standard input is a terminal.
bool atTerminal();
// The descriptor reads /dev/null: it holds no commands, and its end is no quit.
bool readsNothing(int fd);
