#include "session.h"

#include "signals.h"
#include "standin/control.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

bool startPlugin(Session &session) {
    if (session.running)
        return true;
    // One batch, so the start reads the settings file once, whatever its size.
    standin::beginSettingsBatch();
    session.running = session.module.beginPlugin(session.module.instance) == 0;
    standin::commitSettingsBatch();
    session.paused = false;
    return session.running;
}

void stopPlugin(Session &session) {
    if (!session.running)
        return;
    session.stoppedTicks = ticksDelivered(session); // the window's count goes with it
    standin::beginSettingsBatch();
    session.module.endPlugin(session.module.instance);
    for (const standin::SettingsSaveFailure &failure : standin::commitSettingsBatch()) {
        const std::string line = "verdantile-shell: settings not saved to " + failure.file + ": " +
                                 failure.reason + "\n";
        writeOutput(STDERR_FILENO, line.data(), line.size());
        session.saveFailed = true;
    }
    session.running = false;
}

std::vector<std::string> settingsProblems() {
    std::vector<std::string> lines;
    for (const standin::SettingsProblem &problem : standin::takeSettingsProblems()) {
        std::string where = problem.file;
        if (problem.line > 0)
            where += ":" + std::to_string(problem.line);
        lines.push_back(where + ": " + problem.text);
    }
    return lines;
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

void noteBroadcast(Session &session, const std::string &text) {
    if (!session.running)
        return;
    if (text == "@Verdantile.pause")
        session.paused = true;
    else if (text == "@Verdantile.resume")
        session.paused = false;
}

std::string statusLine(const Session &session) {
    char head[96];
    std::uint64_t now = standin::now();
    std::snprintf(head, sizeof head, "time %llu.%03llu s, ticks %llu",
                  static_cast<unsigned long long>(now / 1000),
                  static_cast<unsigned long long>(now % 1000),
                  static_cast<unsigned long long>(ticksDelivered(session)));
    std::string text = head;
    if (session.coalescedMs > 0) {
        // Dropped time stays in the line once there is some, so a moment of falling behind
        // shows even after the ticks have caught up.
        char behind[96];
        std::snprintf(behind, sizeof behind, ", %s: ticks coalesced, %llu.%03llu s dropped",
                      session.behind ? "behind" : "was behind",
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
    std::string line = text + place;
    if (std::optional<std::uint64_t> period = standin::timerPeriod(window, 1))
        line += ", step every " + std::to_string(*period) + " ms";
    return session.paused ? line + ", paused" : line;
}
