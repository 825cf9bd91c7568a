// A hidden top-level window of the shell's own class. Registration lists are read up to their
// zero, never further than a bound, and forgotten when their window goes.
#include "shell_window.h"

#include "shell_exports.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr std::size_t MAX_MESSAGE_LIST = 64;
const char SHELL_CLASS[] = "BlackboxTestShell";

HWND shellWindow = nullptr;
std::map<HWND, std::vector<UINT>> registrations;
std::set<HWND> stickyWindows;

void registerMessages(HWND window, const UINT *list) {
    if (!IsWindow(window) || !list)
        return;
    std::vector<UINT> &registered = registrations[window];
    for (std::size_t i = 0; i < MAX_MESSAGE_LIST && list[i]; ++i) {
        if (std::find(registered.begin(), registered.end(), list[i]) == registered.end())
            registered.push_back(list[i]);
    }
}

void unregisterMessages(HWND window, const UINT *list) {
    auto found = registrations.find(window);
    if (found == registrations.end())
        return;
    std::vector<UINT> &registered = found->second;
    for (std::size_t i = 0; list && i < MAX_MESSAGE_LIST && list[i]; ++i)
        registered.erase(std::remove(registered.begin(), registered.end(), list[i]),
                         registered.end());
    if (!list || registered.empty())
        registrations.erase(found);
}

LRESULT CALLBACK shellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND plugin = reinterpret_cast<HWND>(wParam);
    const UINT *list = reinterpret_cast<const UINT *>(lParam);
    switch (message) {
    case MSG_HOST_REGISTER: registerMessages(plugin, list); return 0;
    case MSG_HOST_UNREGISTER: unregisterMessages(plugin, list); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

bool createShellWindow(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = shellProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = SHELL_CLASS;
    if (!RegisterClassA(&windowClass))
        return false;
    shellWindow = CreateWindowExA(WS_EX_TOOLWINDOW, SHELL_CLASS, "blackbox", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    return shellWindow != nullptr;
}

void destroyShellWindow() {
    if (shellWindow)
        DestroyWindow(shellWindow);
    shellWindow = nullptr;
}

void sendToRegistered(UINT message, WPARAM wParam, LPARAM lParam) {
    std::vector<HWND> recipients;
    for (const auto &[window, registered] : registrations) {
        if (std::find(registered.begin(), registered.end(), message) != registered.end())
            recipients.push_back(window);
    }
    // A recipient may unregister another one meanwhile: check each before sending.
    for (HWND window : recipients) {
        auto found = registrations.find(window);
        if (found == registrations.end() || !IsWindow(window))
            continue;
        const std::vector<UINT> &registered = found->second;
        if (std::find(registered.begin(), registered.end(), message) != registered.end())
            SendMessageA(window, message, wParam, lParam);
    }
}

std::vector<UINT> registeredMessages(HWND window) {
    auto found = registrations.find(window);
    return found == registrations.end() ? std::vector<UINT>{} : found->second;
}

bool isSticky(HWND window) {
    return stickyWindows.count(window) != 0;
}

HWND GetBBWnd() {
    return shellWindow;
}

void MakeSticky(HWND window) {
    if (IsWindow(window))
        stickyWindows.insert(window);
}

void RemoveSticky(HWND window) {
    stickyWindows.erase(window);
}
