// Stop requests (Ctrl-C, termination, a closed terminal, a closed output pipe): the handler
// only sets a flag; the loop and every long piece of work look at it and stop the plug-in
// themselves, since the plug-in must never be entered from a signal handler.
#pragma once

#include <csignal>
#include <cstddef>

// After a stop request, the time all output together may still wait for a slow reader.
constexpr int STOP_OUTPUT_WAIT_MS = 250;

// SIGINT, SIGTERM, SIGHUP and SIGPIPE request a stop. A SIGINT or SIGHUP that was ignored when
// the program started (as under nohup, or in the background of a script) stays ignored.
void installStopSignals();
bool stopRequested();
// The flag itself, for code that must look at it without calling back into the shell (the
// stand-in cuts a long paint short with it).
const volatile std::sig_atomic_t *stopFlagAddress();

enum class WaitResult { Readable, TimedOut, Interrupted };
// Sleeps until fd is readable (fd < 0: never), timeoutMs passes (< 0: no limit) or a stop
// request arrives; a request that came just before it is never slept through.
WaitResult waitReadable(int fd, int timeoutMs);
// The same with a second input (otherFd < 0: none); otherReady says whether it woke the sleep.
WaitResult waitReadableEither(int fd, int otherFd, int timeoutMs, bool &otherReady);

// The same over up to four descriptors (each < 0: none); ready[i] says which woke the sleep.
WaitResult waitReadableAmong(const int *fds, int count, int timeoutMs, bool *ready);

// Writes it all to fd, waiting for room as long as the run goes on; after a stop request the
// wait is cut short (see STOP_OUTPUT_WAIT_MS) and the rest dropped. False when not all of it
// was written.
bool writeOutput(int fd, const char *data, std::size_t size);
