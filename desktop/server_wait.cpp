// Waiting on the X server without ever holding off a stop. libxcb has no time-outs and its own
// waits go on after an interrupted call, so nothing here lets it wait: every answer is fetched
// after a fence, a request whose reply the waiter waits for (xcb_poll_for_reply between
// sleeps, a stop ending the sleep), after which every earlier answer is in XCB's queue and the
// ordinary reply calls return at once. What can still block inside libxcb is a write to a
// socket the server no longer reads, and the set-up exchange: for those the socket is cut
// (shutdown, which a signal handler may call) by a timer, armed STOP_CUT_MS after a stop
// request, or at the set-up's deadline; libxcb then fails and returns.
#include "display_state.h"

#include "waiter/waiter.h"

#include <xcb/xcbext.h>

#include <cstdlib>
#include <ctime>
#include <sys/socket.h>

namespace desktop::detail {

namespace {

volatile std::sig_atomic_t cutFd = -1;
volatile std::sig_atomic_t cutDone = 0;
timer_t cutTimer{};
bool timerMade = false;

void onCutTimer(int) {
    const int fd = cutFd;
    if (fd >= 0) {
        shutdown(fd, SHUT_RDWR);
        cutDone = 1;
    }
}

void armTimer(long milliseconds) {
    itimerspec when{};
    when.it_value.tv_sec = milliseconds / 1000;
    when.it_value.tv_nsec = (milliseconds % 1000) * 1000000L;
    timer_settime(cutTimer, 0, &when, nullptr); // async-signal-safe
}

// In the stop's signal handler: the loop has STOP_CUT_MS to end its waits on its own.
void onStop() {
    if (cutFd >= 0 && timerMade)
        armTimer(STOP_CUT_MS);
}

} // namespace

void watchForCut(int fd) {
    if (!timerMade) {
        struct sigaction action = {};
        action.sa_handler = onCutTimer;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, nullptr);
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        timerMade = timer_create(CLOCK_MONOTONIC, &event, &cutTimer) == 0;
    }
    cutDone = 0;
    cutFd = fd;
    waiter::setStopHook(onStop);
    if (waiter::stopRequested())
        onStop();
}

void cutAfter(int milliseconds) {
    if (timerMade && cutFd >= 0)
        armTimer(milliseconds > 0 ? milliseconds : 1);
}

void cancelCut() {
    if (!timerMade || waiter::stopRequested())
        return;
    armTimer(0); // zero disarms
    // A stop that came between the look and the disarm keeps its cut.
    if (waiter::stopRequested())
        armTimer(STOP_CUT_MS);
}

bool wasCut() {
    return cutDone != 0;
}

void stopWatchingForCut() {
    waiter::setStopHook(nullptr);
    cutFd = -1;
    if (timerMade)
        armTimer(0);
}

bool fence() {
    DisplayState &d = display();
    xcb_connection_t *c = d.connection;
    if (!c || xcb_connection_has_error(c))
        return false;
    const unsigned sequence = xcb_get_input_focus(c).sequence;
    xcb_flush(c);
    for (;;) {
        void *answer = nullptr;
        xcb_generic_error_t *error = nullptr;
        if (xcb_poll_for_reply(c, sequence, &answer, &error)) {
            std::free(answer);
            std::free(error);
            return !xcb_connection_has_error(c);
        }
        if (waiter::waitOn(xcb_get_file_descriptor(c), POLLIN, waiter::Deadline::never()) ==
            waiter::Woke::Stopped) {
            xcb_discard_reply(c, sequence);
            return false;
        }
    }
}

} // namespace desktop::detail
