// This shell's operations for the host kit's command runner (hostkit/command_runner.h).
#pragma once

#include "clock.h"
#include "console.h"
#include "control_socket.h"
#include "hostkit/command_runner.h"
#include "session.h"
#include "waiter/waiter.h"

struct Shell {
    waiter::Waiter waiter; // every source the loop sleeps on
    Session session;
    Clock clock;
    Console console;
    // A quit asked from outside the command lines (the window manager's close without a
    // terminal): the loop ends at its next turn, as after `quit`.
    bool quitAsked = false;
    // The control socket: its descriptor, one more input of the loop's sleep, and what to do
    // when it is readable.
    int controlFd = -1;
    std::function<void()> onControl;
    // Set while a command sent from outside runs: its output goes to the answer.
    ControlAnswer *capture = nullptr;
};

// The runner over this shell, its stand-in and its console.
hostkit::CommandRunner runnerOf(Shell &shell);

// What a message loop does whenever its queue runs dry: paint, then show the result.
void idle(Shell &shell);
