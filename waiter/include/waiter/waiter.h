// One waiter for every wait of the program, as one select loop serves a terminal program: a
// set of descriptors, each with its handler, a deadline, and the stop request, which ends any
// wait. The loop registers its sources once (the input, a display's connection; a control
// socket or a second display is one more registration) and sleeps in wait(); code inside a
// handler that must wait for one descriptor (the server's answer, room for output, the rest of
// a key, a drag's next move) sleeps in waitOn(), which serves no handler.
#pragma once

#include "waiter/stop_request.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>

namespace waiter {

using Clock = std::chrono::steady_clock;

// When a wait ends at the latest; never() for no bound.
class Deadline {
  public:
    static Deadline never() { return Deadline(); }
    static Deadline at(Clock::time_point when);
    static Deadline after(std::chrono::milliseconds span);
    // Milliseconds from now; negative for no bound (a poll timeout's convention).
    static Deadline afterMs(long long milliseconds);
    bool bounded() const { return when_.has_value(); }
    bool passed() const;
    // What a poll may sleep: -1 without a bound, 0 once passed, else rounded up so the wait
    // never ends before the deadline.
    int pollTimeoutMs() const;
    Deadline sooner(const Deadline &other) const;

  private:
    std::optional<Clock::time_point> when_;
};

enum class Woke {
    Ready,    // a descriptor was ready; in wait(), or a source pending, and the handlers ran
    TimedOut, // the deadline passed
    Woken,    // wake() was called
    Stopped,  // a stop was requested
};

// Which waits serve a source: the loop's between commands only (typed input waits while a
// command runs), or every wait of the waiter (a display's events, served during `wait` too).
enum class Serve { BetweenCommands, Always };

struct Source {
    int fd = -1; // negative: not watched for now
    short events = POLLIN;
    // Runs once per wait that finds the descriptor ready, or the source pending; revents as
    // poll reported them (0 when only pending).
    std::function<void(short revents)> onReady;
    // Work the source holds already that no poll would show (events a library read ahead): a
    // wait that finds it does not sleep. Null: never.
    std::function<bool()> pending;
    Serve serve = Serve::BetweenCommands;
};

class Waiter {
  public:
    using Id = int;
    Id add(Source source);
    void remove(Id id);
    // The source's descriptor from now on (negative: no longer watched, as for ended input).
    void setFd(Id id, int fd);

    // Sleeps until a source is ready or pending, the deadline passes, wake() is called or a
    // stop is requested; then runs the handler of every source found ready, in the order they
    // were added, once each, so no source starves another. A stop requested before the call
    // answers at once. `serving`: Serve::Always inside a command, which serves only such
    // sources.
    Woke wait(Deadline deadline, Serve serving = Serve::BetweenCommands);

  private:
    std::map<Id, Source> sources_;
    Id next_ = 1;
};

// How a stop request bears on waitOn: it ends the wait, or (for what must still be done after
// one, such as writing the last output within its own deadline) it is not watched.
enum class OnStop { Ends, Ignored };

// Sleeps until fd is ready for `events` (fd negative: never), the deadline passes or a stop is
// requested. Runs no handler; a wake() is kept for the loop's next wait. revents, when given,
// receives what poll reported.
Woke waitOn(int fd, short events, Deadline deadline, OnStop onStop = OnStop::Ends,
            short *revents = nullptr);

} // namespace waiter
