// The process-wide state and the handle tables every entry point looks things up in.
#include "state.h"

#include <limits>

namespace standin::detail {

namespace {

std::uintptr_t handleCounter = 0;

} // namespace

State &state() {
    static State instance;
    return instance;
}

std::uintptr_t newHandleValue() {
    // Steps of 16 leave room for a window's device context beside it.
    return 0x10000 + 16 * ++handleCounter;
}

HWND shellHandle() {
    return reinterpret_cast<HWND>(std::uintptr_t{0x10000});
}

Window *findWindow(HWND window) {
    auto found = state().windows.find(window);
    return found == state().windows.end() ? nullptr : &found->second;
}

HWND windowOfDc(HDC dc) {
    auto found = state().deviceContexts.find(dc);
    return found == state().deviceContexts.end() ? nullptr : found->second;
}

HDC dcOf(HWND window) {
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(window) + 8);
}

LONG saturate(long long value) {
    if (value > std::numeric_limits<LONG>::max())
        return std::numeric_limits<LONG>::max();
    if (value < std::numeric_limits<LONG>::min())
        return std::numeric_limits<LONG>::min();
    return LONG(value);
}

RECT windowRect(const Window &window) {
    return RECT{window.x, window.y, saturate(static_cast<long long>(window.x) + window.width),
                saturate(static_cast<long long>(window.y) + window.height)};
}

} // namespace standin::detail
