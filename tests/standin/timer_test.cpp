/*
 * Checks the timers against a clock the tests advance by hand, so that each tick has an exact
 * time. The fixture's WM_TIMER reaction logs time and id into ticks, and several tests compare
 * that list with a worked sequence. Two tests replace the reaction to kill a timer or destroy the
 * window from inside a tick, a third to watch the painting in between.
 */
#include "standin/clock.h"
#include "standin/screen.h"
#include "test_window.h"

#include <limits>
#include <utility>

namespace {

class TimerTest : public StandinTest {
  protected:
    void SetUp() override {
        StandinTest::SetUp();
        window = createWindow();
        // The clock is read inside the tick, so a late delivery is logged with the late time and
        // not with the one it was due at.
        react(WM_TIMER, [this](HWND, WPARAM id, LPARAM) -> LRESULT {
            ticks.emplace_back(standin::now(), id);
            return 0;
        });
    }
    HWND window = nullptr;
    std::vector<std::pair<std::uint64_t, WPARAM>> ticks;
};

using Ticks = std::vector<std::pair<std::uint64_t, WPARAM>>;

} // namespace

// At 60 both timers are due and 2 goes first, as it was set first. Splitting the 60 into 25 and 35
// shows that the time left to a timer carries over between advances.
TEST_F(TimerTest, FiresOncePerPeriodInDueOrderTiesInSettingOrder) {
    SetTimer(window, 2, 30, nullptr);
    SetTimer(window, 1, 20, nullptr);
    standin::advance(25);
    standin::advance(35);
    EXPECT_EQ(ticks, (Ticks{{20, 1}, {30, 2}, {40, 1}, {60, 2}, {60, 1}}));
    EXPECT_EQ(standin::now(), 60u);
    EXPECT_EQ(standin::nextTimerDue(), 80u);
}

TEST_F(TimerTest, PeriodsAreClamped) {
    struct Case {
        UINT period;
        std::uint64_t firstDue;
    };
    const Case cases[] = {{0, 10},
                          {1, 10},
                          {9, 10},
                          {10, 10},
                          {11, 11},
                          {0x7FFFFFFF, 0x7FFFFFFF},
                          {0x80000000u, 0x7FFFFFFF},
                          {0xFFFFFFFFu, 0x7FFFFFFF}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        // The id stays the same, so each call replaces the last timer and nextTimerDue has only
        // this one to report.
        SetTimer(window, 1, c.period, nullptr);
        EXPECT_EQ(standin::nextTimerDue(), standin::now() + c.firstDue);
    }
}

TEST_F(TimerTest, SettingTheSameIdAgainReplacesTheTimer) {
    SetTimer(window, 1, 100, nullptr);
    standin::advance(50);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 1u);
    // Replaced at 50, the timer is due at 150, not 100; the clock stops at 170, before the next
    // tick at 250.
    standin::advance(120);
    EXPECT_EQ(ticks, (Ticks{{150, 1}}));
}

TEST_F(TimerTest, KillingStopsAtOnceEvenInsideAnAdvance) {
    SetTimer(window, 1, 10, nullptr);
    SetTimer(window, 2, 10, nullptr);
    react(WM_TIMER, [this](HWND w, WPARAM id, LPARAM) -> LRESULT {
        ticks.emplace_back(standin::now(), id);
        // The third tick is timer 1 at 20. Timer 2 is due at that same moment, yet its tick no
        // longer comes.
        if (ticks.size() == 3)
            KillTimer(w, 2);
        return 0;
    });
    standin::advance(50);
    EXPECT_EQ(ticks, (Ticks{{10, 1}, {10, 2}, {20, 1}, {30, 1}, {40, 1}, {50, 1}}));
    EXPECT_FALSE(KillTimer(window, 2));
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(standin::nextTimerDue());
}

TEST_F(TimerTest, DestroyingTheWindowInsideItsTickStopsTheTimers) {
    SetTimer(window, 1, 10, nullptr);
    react(WM_TIMER, [this](HWND w, WPARAM id, LPARAM) -> LRESULT {
        ticks.emplace_back(standin::now(), id);
        DestroyWindow(w);
        return 0;
    });
    standin::advance(100);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerTest, PaintsArePumpedAfterEachTick) {
    std::vector<std::string> events;
    react(WM_TIMER, [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        events.push_back("tick");
        InvalidateRect(w, nullptr, TRUE);
        // Two invalidations before the next pump merge into one paint. The leading paint in the
        // expected list is the one the new window still had pending.
        InvalidateRect(w, nullptr, TRUE);
        return 0;
    });
    react(WM_PAINT, [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        events.push_back("paint");
        PAINTSTRUCT paint;
        BeginPaint(w, &paint);
        EndPaint(w, &paint);
        return 0;
    });
    SetTimer(window, 1, 10, nullptr);
    standin::advance(30);
    EXPECT_EQ(events, (std::vector<std::string>{"paint", "tick", "paint", "tick", "paint", "tick",
                                                "paint"}));
}

TEST_F(TimerTest, TheClockSaturatesInsteadOfWrapping) {
    SetTimer(window, 1, 0x7FFFFFFF, nullptr);
    KillTimer(window, 1);
    // The clock is now 5 short of its maximum, so a due time of now + 10 would come out as 4 and
    // look long overdue if the sum wrapped.
    standin::advance(std::numeric_limits<std::uint64_t>::max() - 5);
    SetTimer(window, 1, 10, nullptr); // due past the end of the clock: never
    EXPECT_FALSE(standin::nextTimerDue());
    standin::advance(100);
    EXPECT_EQ(standin::now(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(ticks.empty());
}

// A loop that pumps late gets one WM_TIMER per timer, however many periods passed, and the
// timers go on from their own grid.
TEST_F(TimerTest, ALatePumpGetsOneMessagePerTimer) {
    SetTimer(window, 1, 100, nullptr);
    SetTimer(window, 2, 30, nullptr);
    standin::advanceLate(350);
    EXPECT_EQ(ticks, (Ticks{{350, 2}, {350, 1}})) << "earliest due first";
    EXPECT_EQ(standin::windowInfo(window).timerMessages, 2);
    // Timer 2 keeps to multiples of 30 and timer 1 to multiples of 100, so after 350 they are due
    // at 360 and 400.
    EXPECT_EQ(standin::nextTimerDue(), 360u);
    ticks.clear();
    standin::advance(100);
    EXPECT_EQ(ticks, (Ticks{{360, 2}, {390, 2}, {400, 1}, {420, 2}, {450, 2}}));
    EXPECT_EQ(standin::windowInfo(window).timerMessages, 7);
    ticks.clear();
    standin::advanceLate(9);
    EXPECT_TRUE(ticks.empty()) << "nothing due yet";
}

TEST_F(TimerTest, CallbacksAreRefused) {
    EXPECT_EQ(SetTimer(window, 7, 10, [](HWND, UINT, UINT_PTR, DWORD) {}), 0u);
    EXPECT_FALSE(standin::nextTimerDue());
}
