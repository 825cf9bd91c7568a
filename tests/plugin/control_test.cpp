// Control while running: pause, resume, step and speed, for this run only.

#include "plugin_fixture.h"
#include "standin/clock.h"
#include "standin/input.h"
#include "standin/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace {

// The tests drive a running plug-in by broadcasts, clicks and a clock that moves only when told
// to, and read the result from the painted cells, the timer's period and the call log. A blinker
// flips between lying and upright with each generation, so the painted shape tells whether an odd
// or an even number of steps was made. The board starts lying, with no clock time passed.
const Cells horizontalBlinker = {{8, 7}, {8, 8}, {8, 9}};
const Cells verticalBlinker = {{7, 8}, {8, 8}, {9, 8}};

class ControlTest : public PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        folder.write("blinker.txt", "3 1\n###\n");
        writeSettings("verdantile.init: file(blinker.txt)\n");
        start();
        standin::pump();
        ASSERT_EQ(paintedCells(), horizontalBlinker);
    }

    // An empty optional equals no number, so a missing timer fails the comparisons too.
    std::optional<std::uint64_t> period() const { return standin::timerPeriod(window(), 1); }

    // Gives the arguments in call order, from everything logged since the last clearCalls; tests
    // clear the log first, or the calls made by the start would count.
    static std::vector<std::string> callsOf(const std::string &function) {
        std::vector<std::string> arguments;
        for (const standin::Call &call : standin::calls())
            if (call.function == function)
                arguments.push_back(call.arguments);
        return arguments;
    }
};

TEST_F(ControlTest, PausedTicksStepNothingWhileClicksAndStepDo) {
    standin::broadcast("@Verdantile.pause");
    standin::advance(10000);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    // The timer runs on, unchanged: pausing kills nothing.
    EXPECT_EQ(period(), 1000u);
    standin::click(window(), 20, 20);
    EXPECT_EQ(paintedCells(), verticalBlinker);
    standin::broadcast("@Verdantile.step");
    EXPECT_EQ(paintedCells(), horizontalBlinker);
    // Pausing while paused must not resume: a toggle would let the next tick turn the blinker
    // upright.
    standin::broadcast("@Verdantile.pause");
    standin::advance(1000);
    EXPECT_EQ(paintedCells(), horizontalBlinker);

    standin::broadcast("@Verdantile.resume");
    standin::advance(1000);
    EXPECT_EQ(paintedCells(), verticalBlinker);
    // Likewise a second resume must not pause, or the blinker would stay upright.
    standin::broadcast("@Verdantile.resume");
    standin::advance(1000);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
}

TEST_F(ControlTest, StepWhileRunningAddsAGeneration) {
    // The step comes 1 ms before the tick is due, and the tick still comes on time: a step neither
    // replaces it nor restarts the timer.
    standin::advance(999);
    standin::broadcast("@Verdantile.step");
    EXPECT_EQ(paintedCells(), verticalBlinker);
    standin::advance(1);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
}

TEST_F(ControlTest, SpeedSetsTheOneTimerWithTheWindowSystemsClamping) {
    struct Case {
        const char *milliseconds;
        std::uint64_t period;
    };
    // clang-format off
    const Case cases[] = {
        // command     period after clamping
        {"250",        250},
        {"0050",       50},
        {"10",         10},
        {"9",          10},
        {"0",          10},
        {"2147483647", 0x7FFFFFFF},
        {"1000",       1000},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.milliseconds);
        standin::clearCalls();
        standin::broadcast(std::string("@Verdantile.speed ") + c.milliseconds);
        // The log shows the number as the plug-in passed it, before clamping: "0050" is logged as
        // 50, and "9" as 9 although the period becomes 10. Comparing the whole list also proves
        // that SetTimer was called exactly once.
        const std::string expected =
            "W1, 1, " + std::to_string(std::stoull(c.milliseconds)) + ", null";
        EXPECT_EQ(callsOf("SetTimer"), std::vector<std::string>{expected});
        EXPECT_EQ(period(), c.period);
    }
    standin::broadcast("@Verdantile.speed 250");
    // Drops the calls made by the command itself, so that an InvalidateRect found after 249 ms
    // could only come from an early tick.
    standin::clearCalls();
    standin::advance(249);
    EXPECT_TRUE(callsOf("InvalidateRect").empty());
    standin::advance(1);
    EXPECT_EQ(paintedCells(), verticalBlinker);
    standin::advance(250);
    EXPECT_EQ(paintedCells(), horizontalBlinker);
}

TEST_F(ControlTest, NearMissesAndBadNumbersAreIgnored) {
    // The large numbers are refused, not clamped or wrapped: 2147483648 is one above the greatest
    // period, 4294967296 would become 0 in 32 bits, and the longest does not fit in 64 bits.
    const char *texts[] = {
        "@Verdantile.pause ",
        "@Verdantile.Pause",
        "@Verdantile.PAUSE",
        "@Verdantile.paused",
        "@Verdantile.step ",
        "@Verdantile.steps",
        "@Verdantile.speed",
        "@Verdantile.speed ",
        "@Verdantile.speed  100",
        "@Verdantile.speed\t100",
        "@Verdantile.speed100",
        "@Verdantile.speed x",
        "@Verdantile.speed 12x",
        "@Verdantile.speed 100 ",
        "@Verdantile.speed -5",
        "@Verdantile.speed +5",
        "@Verdantile.speed 1e3",
        "@Verdantile.speed 0x10",
        "@Verdantile.speed 2147483648",
        "@Verdantile.speed 4294967296",
        "@Verdantile.speed 99999999999999999999999999",
        "@Verdantile.SPEED 100",
        "@verdantile.pause",
        "Verdantile.pause",
        "pause",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        standin::clearCalls();
        standin::broadcast(text);
        EXPECT_TRUE(callsOf("SetTimer").empty());
        EXPECT_EQ(period(), 1000u);
    }
    // Not paused, not stepped: the next tick is the first generation.
    standin::advance(999);
    EXPECT_TRUE(callsOf("InvalidateRect").empty());
    standin::advance(1);
    // Upright means exactly one generation here; a single step let through by the loop would have
    // made this tick lay the blinker flat again.
    EXPECT_EQ(paintedCells(), verticalBlinker);
}

// Random texts, mostly digits: a number of digits alone up to 2147483647 sets the period, and
// nothing else changes it.
TEST_F(ControlTest, SpeedWithAnyTextSetsAValidPeriodOrNothing) {
    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 generator(14);
    const std::string digits = "0123456789";
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, 15);
    // Starts at 1 because a zero byte would end the text early.
    std::uniform_int_distribution<int> byte(1, 255);
    // Carried from one round to the next: a refused text must leave the period set by the last
    // accepted one.
    std::uint64_t expected = 1000;
    for (int i = 0; i < 3000; ++i) {
        std::string number;
        for (int n = length(generator); n > 0; --n) {
            const int p = pick(generator);
            number += p < 10 ? digits[p] : char(byte(generator));
        }
        SCOPED_TRACE(number);
        standin::broadcast("@Verdantile.speed " + number);
        // Leading zeros do not count towards the size: "0000000250" is 250, and a text of zeros
        // alone becomes "0", which gives a period of 10. An empty text also becomes "0" here, so
        // the condition below has to rule it out separately.
        const std::size_t first = number.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : number.substr(first);
        // The size is checked before std::stoull runs, since up to 24 digits could overflow it and
        // throw. At ten digits each, comparing as text gives the same order as comparing as
        // numbers. The digits are checked in the text itself, because a random byte may happen to
        // be a digit.
        if (!number.empty() && number.find_first_not_of(digits) == std::string::npos &&
            (significant.size() < 10 || (significant.size() == 10 && significant <= "2147483647")))
            expected = std::max<std::uint64_t>(10, std::stoull(significant));
        ASSERT_EQ(period(), expected);
    }
}

TEST_F(ControlTest, NothingIsSavedAndTheNextStartRunsAsConfigured) {
    standin::broadcast("@Verdantile.speed 40");
    standin::broadcast("@Verdantile.pause");
    endPlugin(instance);
    const std::string saved = settingsFile();
    EXPECT_NE(saved.find("verdantile.step_interval: 1000\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("speed"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("pause"), std::string::npos) << saved;

    start();
    EXPECT_EQ(period(), 1000u);
    // Had the pause outlived the first run, the newly seeded blinker would still be lying after
    // this period.
    standin::advance(1000);
    EXPECT_EQ(paintedCells(), verticalBlinker);
}

} // namespace
