// Ctrl-C and termination requests: the handler only sets a flag; the loop notices it and stops
// the plug-in itself, since the plug-in must never be entered from a signal handler.
#pragma once

// Blocks SIGINT and SIGTERM everywhere but inside waitReadable, so a request can never slip in
// between checking the flag and going to sleep.
void installStopSignals();
bool stopRequested();

enum class WaitResult { Readable, TimedOut, Interrupted };
// Sleeps until fd is readable (fd < 0: never), timeoutMs passes (< 0: no limit) or a stop
// request arrives.
WaitResult waitReadable(int fd, int timeoutMs);
