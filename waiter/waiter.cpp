// Every wait is one poll over the descriptors it serves plus the stop pipe, with the deadline
// as its timeout. A source that reports pending work makes the poll not sleep (timeout 0), but
// the poll still runs, so the other sources ready at that moment are served in the same round:
// a source that always has more (an exposure flood) cannot starve input or timers, which the
// caller serves between rounds. A stop is looked at before the poll, so one requested just
// before a wait is never slept through, and the pipe's byte ends a poll already asleep.
// Interrupted polls go round again with what is left of the deadline.
#include "waiter/waiter.h"

#include <cerrno>
#include <climits>
#include <vector>

namespace waiter {

Deadline Deadline::at(Clock::time_point when) {
    Deadline deadline;
    deadline.when_ = when;
    return deadline;
}

Deadline Deadline::after(std::chrono::milliseconds span) {
    return at(Clock::now() + span);
}

Deadline Deadline::afterMs(long long milliseconds) {
    return milliseconds < 0 ? never() : after(std::chrono::milliseconds(milliseconds));
}

bool Deadline::passed() const {
    return when_ && Clock::now() >= *when_;
}

int Deadline::pollTimeoutMs() const {
    if (!when_)
        return -1;
    const auto left = *when_ - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    // Rounded up: a poll that woke a moment early would find the deadline not yet passed.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : int(ms);
}

Deadline Deadline::sooner(const Deadline &other) const {
    if (!when_)
        return other;
    if (!other.when_)
        return *this;
    return *when_ <= *other.when_ ? *this : other;
}

Waiter::Id Waiter::add(Source source) {
    const Id id = next_++;
    sources_.emplace(id, std::move(source));
    return id;
}

void Waiter::remove(Id id) {
    sources_.erase(id);
}

void Waiter::setFd(Id id, int fd) {
    auto found = sources_.find(id);
    if (found != sources_.end())
        found->second.fd = fd;
}

Woke Waiter::wait(Deadline deadline, Serve serving) {
    std::vector<Id> ids;
    std::vector<pollfd> watched;
    bool pending = false;
    for (auto &[id, source] : sources_) {
        if (serving == Serve::Always && source.serve != Serve::Always)
            continue;
        ids.push_back(id);
        watched.push_back(pollfd{source.fd, source.events, 0});
        pending = pending || (source.pending && source.pending());
    }
    const std::size_t stopSlot = watched.size();
    watched.push_back(pollfd{detail::wakeFd(), POLLIN, 0});
    for (;;) {
        if (stopRequested())
            return Woke::Stopped;
        if (detail::takeWakeRequest()) {
            detail::drainWakes();
            return Woke::Woken;
        }
        const int timeout = pending ? 0 : deadline.pollTimeoutMs();
        // Negative descriptors are skipped by poll.
        const int ready = poll(watched.data(), nfds_t(watched.size()), timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return Woke::TimedOut; // nothing to watch that poll accepts: as a bounded sleep
        }
        if (watched[stopSlot].revents) {
            detail::drainWakes();
            watched[stopSlot].revents = 0;
            if (stopRequested())
                return Woke::Stopped;
            if (detail::takeWakeRequest())
                return Woke::Woken;
        }
        bool served = false;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto found = sources_.find(ids[i]);
            if (found == sources_.end())
                continue; // removed by an earlier handler of this round
            Source &source = found->second;
            const short revents = watched[i].revents;
            if (!revents && !(source.pending && source.pending()))
                continue;
            served = true;
            if (source.onReady)
                source.onReady(revents);
        }
        if (served)
            return Woke::Ready;
        if (deadline.passed())
            return Woke::TimedOut;
        pending = false; // what was pending was taken meanwhile: sleep on
    }
}

Woke waitOn(int fd, short events, Deadline deadline, OnStop onStop, short *revents) {
    pollfd watched[2] = {{fd, events, 0}, {-1, POLLIN, 0}};
    if (onStop == OnStop::Ends)
        watched[1].fd = detail::wakeFd();
    for (;;) {
        if (onStop == OnStop::Ends && stopRequested())
            return Woke::Stopped;
        watched[0].revents = watched[1].revents = 0;
        const int ready = poll(watched, 2, deadline.pollTimeoutMs());
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Woke::TimedOut;
        if (watched[1].revents) {
            detail::drainWakes(); // a wake() stays noted for the loop
            if (stopRequested())
                return Woke::Stopped;
        }
        if (watched[0].revents) {
            if (revents)
                *revents = watched[0].revents;
            return Woke::Ready;
        }
        if (deadline.passed())
            return Woke::TimedOut;
    }
}

} // namespace waiter
