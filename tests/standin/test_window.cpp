#include "test_window.h"
#include "standin/process.h"
#include "standin/recording.h"

#include <algorithm>

namespace {

// Global because a window procedure is a plain function and gets no pointer to the fixture.
std::map<UINT, Reaction> reactions;

LRESULT CALLBACK testProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = reactions.find(message);
    if (found != reactions.end())
        return found->second(window, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

void StandinTest::SetUp() {
    standin::reset();
    standin::recordCalls(true);
    reactions.clear();
    module = standin::registerModule("/opt/shell/plugins/Verdantile/Verdantile.so");
    windowClass.lpfnWndProc = testProcedure;
    windowClass.hInstance = module;
    windowClass.lpszClassName = "TestWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

void StandinTest::TearDown() {
    // Cleared before the reset, since reactions may hold references to locals of a test body that
    // has already returned.
    reactions.clear();
    standin::reset();
}

void StandinTest::react(UINT message, Reaction reaction) {
    reactions[message] = std::move(reaction);
}

HWND StandinTest::createWindow(int x, int y, int width, int height, DWORD style, DWORD exStyle) {
    return CreateWindowExA(exStyle, "TestWindow", nullptr, style, x, y, width, height, nullptr,
                           nullptr, module, nullptr);
}

std::vector<UINT> StandinTest::messagesTo(HWND window, std::vector<UINT> ignored) const {
    std::vector<UINT> messages;
    for (const standin::Delivery &d : standin::deliveries()) {
        if (d.window == window &&
            std::find(ignored.begin(), ignored.end(), d.message) == ignored.end())
            messages.push_back(d.message);
    }
    return messages;
}
