// This shell's operations for the host kit's command runner (hostkit/command_runner.h).
#pragma once

#include "clock.h"
#include "console.h"
#include "hostkit/command_runner.h"
#include "session.h"
#include "waiter/waiter.h"

struct Shell {
    waiter::Waiter waiter; // every source the loop sleeps on
    Session session;
    Clock clock;
    Console console;
};

// The runner over this shell, its stand-in and its console.
hostkit::CommandRunner runnerOf(Shell &shell);

// What a message loop does whenever its queue runs dry: paint, then show the result.
void idle(Shell &shell);
