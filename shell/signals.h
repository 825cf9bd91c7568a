// Stop requests (Ctrl-C, termination, a closed terminal, a closed output pipe): the handler
// only requests a stop of the waiter (waiter/stop_request.h); the loop and every long piece of
// work look at it and stop the plug-in themselves, since the plug-in must never be entered
// from a signal handler.
#pragma once

// SIGINT, SIGTERM, SIGHUP and SIGPIPE request a stop. A SIGINT or SIGHUP that was ignored when
// the program started (as under nohup, or in the background of a script) stays ignored.
void installStopSignals();
