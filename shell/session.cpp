#include "session.h"

#include "standin/control.h"

#include <cstdio>

bool startPlugin(Session &session) {
    if (session.running)
        return true;
    session.running = session.module.beginPlugin(session.module.instance) == 0;
    return session.running;
}

void stopPlugin(Session &session) {
    if (!session.running)
        return;
    session.stoppedTicks = ticksDelivered(session); // the window's count goes with it
    session.module.endPlugin(session.module.instance);
    session.running = false;
}

HWND pluginWindow() {
    std::vector<HWND> windows = standin::windows();
    return windows.empty() ? nullptr : windows.front();
}

std::uint64_t ticksDelivered(const Session &session) {
    HWND window = session.running ? pluginWindow() : nullptr;
    const int current = window ? standin::windowInfo(window).timerMessages : 0;
    return session.stoppedTicks + std::uint64_t(current);
}

std::string statusLine(const Session &session) {
    char head[96];
    std::uint64_t now = standin::now();
    std::snprintf(head, sizeof head, "time %llu.%03llu s, ticks %llu",
                  static_cast<unsigned long long>(now / 1000),
                  static_cast<unsigned long long>(now % 1000),
                  static_cast<unsigned long long>(ticksDelivered(session)));
    HWND window = pluginWindow();
    if (!session.running || !window)
        return std::string(head) + ", stopped";
    standin::WindowInfo info = standin::windowInfo(window);
    char place[160];
    std::snprintf(place, sizeof place, ", at %lld,%lld size %lldx%lld, %s, %s",
                  static_cast<long long>(info.rect.left), static_cast<long long>(info.rect.top),
                  static_cast<long long>(info.rect.right) - info.rect.left,
                  static_cast<long long>(info.rect.bottom) - info.rect.top,
                  info.visible ? "shown" : "hidden", info.topmost ? "topmost" : "not topmost");
    return head + std::string(place);
}
