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
    session.module.endPlugin(session.module.instance);
    session.running = false;
    collectTicks(session);
}

HWND pluginWindow() {
    std::vector<HWND> windows = standin::windows();
    return windows.empty() ? nullptr : windows.front();
}

void collectTicks(Session &session) {
    for (const standin::Delivery &delivery : standin::deliveries()) {
        if (delivery.message == WM_TIMER)
            ++session.ticks;
    }
    standin::clearDeliveries();
    standin::clearCalls();
}

std::string statusLine(const Session &session) {
    char head[96];
    std::uint64_t now = standin::now();
    std::snprintf(head, sizeof head, "time %llu.%03llu s, ticks %llu",
                  static_cast<unsigned long long>(now / 1000),
                  static_cast<unsigned long long>(now % 1000),
                  static_cast<unsigned long long>(session.ticks));
    std::string text = head;
    if (session.behind) {
        char behind[96];
        std::snprintf(behind, sizeof behind, ", behind: ticks coalesced, %llu.%03llu s dropped",
                      static_cast<unsigned long long>(session.coalescedMs / 1000),
                      static_cast<unsigned long long>(session.coalescedMs % 1000));
        text += behind;
    }
    HWND window = pluginWindow();
    if (!session.running || !window)
        return text + ", stopped";
    standin::WindowInfo info = standin::windowInfo(window);
    char place[160];
    std::snprintf(place, sizeof place, ", at %lld,%lld size %lldx%lld, %s, %s",
                  static_cast<long long>(info.rect.left), static_cast<long long>(info.rect.top),
                  static_cast<long long>(info.rect.right) - info.rect.left,
                  static_cast<long long>(info.rect.bottom) - info.rect.top,
                  info.visible ? "shown" : "hidden", info.topmost ? "topmost" : "not topmost");
    return text + place;
}
