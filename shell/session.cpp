// The session wraps the module's begin and end in settings batches, so a start reads the file
// once and a stop replaces it once; the timer messages of a stopped run are kept, since its
// window's count goes with the window.
#include "session.h"

#include "hostkit/report_lines.h"
#include "output.h"
#include "standin/clock.h"
#include "standin/screen.h"
#include "standin/settings.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

bool startSession(Session &session) {
    if (session.running)
        return true;
    // One batch, so the start reads the settings file once, whatever its size.
    standin::beginSettingsBatch();
    session.running = session.module.beginPlugin(session.module.instance) == 0;
    standin::commitSettingsBatch();
    session.paused = false;
    return session.running;
}

void stopSession(Session &session) {
    if (!session.running)
        return;
    session.stoppedTicks = ticksDelivered(session); // the window's count goes with it
    standin::beginSettingsBatch();
    session.module.endPlugin(session.module.instance);
    for (const standin::SettingsSaveFailure &failure : standin::commitSettingsBatch()) {
        const std::string line = "verdantile-shell: " + hostkit::saveFailureLine(failure) + "\n";
        writeOutput(STDERR_FILENO, line.data(), line.size());
        session.saveFailed = true;
    }
    session.running = false;
}

std::vector<std::string> settingsProblems() {
    std::vector<std::string> lines;
    for (const standin::SettingsProblem &problem : standin::takeSettingsProblems())
        lines.push_back(hostkit::problemLine(problem));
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

hostkit::StatusFacts statusFacts(const Session &session) {
    hostkit::StatusFacts facts;
    facts.elapsedMs = standin::now();
    facts.ticks = ticksDelivered(session);
    facts.coalescedMs = session.coalescedMs;
    facts.behind = session.behind;
    HWND window = pluginWindow();
    facts.running = session.running && window;
    if (facts.running) {
        standin::WindowInfo info = standin::windowInfo(window);
        facts.rect = {info.rect.left, info.rect.top, info.rect.right, info.rect.bottom};
        facts.visible = info.visible;
        facts.topmost = info.topmost;
        facts.bottom = info.bottom;
        facts.periodMs = standin::timerPeriod(window, 1);
    }
    facts.paused = session.paused;
    return facts;
}

std::string statusLine(const Session &session) {
    return hostkit::statusLine(statusFacts(session));
}
