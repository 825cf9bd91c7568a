// The waiter over pipes of the test's own: which sources a wait serves, that a source with
// work pending neither sleeps nor starves the others, deadlines, and the stop request and
// wake that end a sleep from another thread as a signal handler would.
#include "waiter/waiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A pipe whose reading end a source watches; readable once written to.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0); }
    ~Pipe() {
        close(ends[0]);
        close(ends[1]);
    }
    void put() { EXPECT_EQ(write(ends[1], "x", 1), 1); }
    void take() {
        char byte;
        while (read(ends[0], &byte, 1) == 1) {
        }
    }
    int in() const { return ends[0]; }
};

waiter::Source source(int fd, std::function<void(short)> onReady,
                      waiter::Serve serve = waiter::Serve::BetweenCommands,
                      std::function<bool()> pending = {}) {
    return waiter::Source{fd, POLLIN, std::move(onReady), std::move(pending), serve};
}

class WaiterTest : public testing::Test {
  protected:
    void SetUp() override { waiter::prepareStopRequests(); }
    void TearDown() override { waiter::clearStopRequest(); }
};

TEST_F(WaiterTest, ServesEveryReadySourceOnceARoundInOrder) {
    Pipe input, display, idle;
    std::vector<std::string> served;
    waiter::Waiter w;
    w.add(source(input.in(), [&](short) { served.push_back("input"), input.take(); }));
    w.add(source(
        display.in(), [&](short) { served.push_back("display"), display.take(); },
        waiter::Serve::Always));
    w.add(source(
        idle.in(), [&](short) { served.push_back("idle"); }, waiter::Serve::Always));
    input.put();
    display.put();
    EXPECT_EQ(w.wait(waiter::Deadline::never()), waiter::Woke::Ready);
    EXPECT_EQ(served, (std::vector<std::string>{"input", "display"}));

    // Inside a command only the sources served always are: typed input waits for the loop.
    served.clear();
    input.put();
    display.put();
    EXPECT_EQ(w.wait(waiter::Deadline::never(), waiter::Serve::Always), waiter::Woke::Ready);
    EXPECT_EQ(served, (std::vector<std::string>{"display"}));
    EXPECT_EQ(w.wait(waiter::Deadline::afterMs(0)), waiter::Woke::Ready);
    EXPECT_EQ(served, (std::vector<std::string>{"display", "input"}));
}

// An event stream that never runs dry: every round serves it without sleeping, and input that
// comes meanwhile is served in the next round, beside it.
TEST_F(WaiterTest, ASourceWithWorkPendingNeitherSleepsNorStarvesTheOthers) {
    Pipe input, display;
    int batches = 0, lines = 0;
    waiter::Waiter w;
    w.add(source(
        display.in(), [&](short) { ++batches; }, waiter::Serve::Always, [] { return true; }));
    const waiter::Waiter::Id typed = w.add(source(input.in(), [&](short) {
        ++lines;
        input.take();
    }));
    for (int round = 0; round < 3; ++round) {
        if (round == 1)
            input.put();
        // A deadline far off: a round that slept on it would hang the test.
        EXPECT_EQ(w.wait(waiter::Deadline::afterMs(3600 * 1000)), waiter::Woke::Ready);
    }
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(lines, 1);
    // A removed source is no longer watched, nor is one whose descriptor was taken away.
    input.put();
    w.setFd(typed, -1);
    EXPECT_EQ(w.wait(waiter::Deadline::afterMs(0)), waiter::Woke::Ready);
    EXPECT_EQ(lines, 1);
}

TEST_F(WaiterTest, ADeadlineEndsAWaitNoSooner) {
    Pipe quiet;
    waiter::Waiter w;
    w.add(source(quiet.in(), [](short) { ADD_FAILURE() << "nothing was ready"; }));
    for (auto bound : {0ms, 30ms}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(w.wait(waiter::Deadline::after(bound)), waiter::Woke::TimedOut);
        EXPECT_EQ(waiter::waitOn(quiet.in(), POLLIN, waiter::Deadline::after(bound)),
                  waiter::Woke::TimedOut);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * bound);
    }
}

struct StopCase {
    const char *name;
    bool before; // requested before the wait begins (else while it sleeps)
    bool nested; // the wait is waitOn, as inside a handler
};

TEST_F(WaiterTest, AStopEndsAWaitWheneverItCame) {
    // clang-format off
    const StopCase cases[] = {
        // name                        before  nested
        {"before the loop's wait",     true,   false},
        {"during the loop's wait",     false,  false},
        {"before a nested wait",       true,   true},
        {"during a nested wait",       false,  true},
    };
    // clang-format on
    for (const StopCase &c : cases) {
        SCOPED_TRACE(c.name);
        Pipe quiet;
        waiter::Waiter w;
        w.add(source(quiet.in(), [](short) {}));
        if (c.before)
            waiter::requestStop();
        std::thread stopper([&] {
            if (!c.before) {
                std::this_thread::sleep_for(50ms);
                waiter::requestStop();
            }
        });
        // Bounded only so that a fault fails the test instead of hanging it.
        const waiter::Deadline bound = waiter::Deadline::after(10s);
        const waiter::Woke woke =
            c.nested ? waiter::waitOn(quiet.in(), POLLIN, bound) : w.wait(bound);
        stopper.join();
        EXPECT_EQ(woke, waiter::Woke::Stopped);
        EXPECT_TRUE(waiter::stopRequested());
        // Output still owed after a stop waits out its own bound instead.
        EXPECT_EQ(waiter::waitOn(quiet.in(), POLLIN, waiter::Deadline::after(20ms),
                                 waiter::OnStop::Ignored),
                  waiter::Woke::TimedOut);
        waiter::clearStopRequest();
    }
}

TEST_F(WaiterTest, AWakeEndsTheLoopsWaitEvenWhenANestedWaitSawItFirst) {
    Pipe quiet;
    waiter::Waiter w;
    w.add(source(quiet.in(), [](short) {}));
    waiter::wake();
    EXPECT_EQ(w.wait(waiter::Deadline::after(10s)), waiter::Woke::Woken);
    // Taken once.
    EXPECT_EQ(w.wait(waiter::Deadline::afterMs(0)), waiter::Woke::TimedOut);

    std::thread waker([] {
        std::this_thread::sleep_for(20ms);
        waiter::wake();
    });
    // The nested wait goes on to its deadline; the loop's next wait answers the wake.
    EXPECT_EQ(waiter::waitOn(quiet.in(), POLLIN, waiter::Deadline::after(100ms)),
              waiter::Woke::TimedOut);
    waker.join();
    EXPECT_EQ(w.wait(waiter::Deadline::after(10s)), waiter::Woke::Woken);
}

} // namespace
