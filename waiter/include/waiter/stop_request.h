// The stop request (Ctrl-C, termination, a closed terminal or output pipe): a flag and a
// self-pipe. A signal handler sets both; every wait of the waiter watches the pipe, so a
// request ends a sleep at once however it began, and one that came before a sleep is never
// slept through. The plug-in is never entered from the handler: the loop and long work look at
// the flag and stop it themselves.
#pragma once

#include <csignal>

namespace waiter {

// Makes the pipe; call once before installing handlers that request stops. Without it, waits
// still work but only the flag tells of a stop.
void prepareStopRequests();

// Async-signal-safe: sets the flag, wakes the wait in progress, then runs the stop hook.
void requestStop();
bool stopRequested();
// The flag itself, for code that must look at it without calling in here (the stand-in cuts a
// long paint short with it).
const volatile std::sig_atomic_t *stopFlagAddress();

// Async-signal-safe: run by requestStop after the flag is set, in the signal handler's context
// (the desktop view arms the cut of a server that does not answer). One hook; null for none.
void setStopHook(void (*hook)());

// Async-signal-safe: ends the loop's wait without a stop (a resized terminal), which then
// answers Woke::Woken. A wait nested inside a handler goes on; the loop's next wait answers.
void wake();

// For tests that request stops in-process: the flag down again.
void clearStopRequest();

namespace detail {
int wakeFd();           // the pipe's reading end; -1 before prepareStopRequests
void drainWakes();      // empties the pipe
bool takeWakeRequest(); // true once after wake()
} // namespace detail

} // namespace waiter
