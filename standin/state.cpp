// The process-wide state and the handle tables every entry point looks things up in.
#include "state.h"

#include <algorithm>
#include <limits>

namespace standin::detail {

namespace {

std::uintptr_t handleCounter = 0;

} // namespace

State *statePointer = nullptr;

State &makeState() {
    static State instance;
    statePointer = &instance;
    return instance;
}

std::uintptr_t newHandleValue() {
    // Steps of 16 leave room for a window's device context beside it.
    return 0x10000 + 16 * ++handleCounter;
}

HWND shellHandle() {
    return reinterpret_cast<HWND>(std::uintptr_t{0x10000});
}

LONG saturate(long long value) {
    if (value > std::numeric_limits<LONG>::max())
        return std::numeric_limits<LONG>::max();
    if (value < std::numeric_limits<LONG>::min())
        return std::numeric_limits<LONG>::min();
    return LONG(value);
}

void placeWithin(Window &window, long long x, long long y) {
    const long long highest = std::numeric_limits<LONG>::max();
    window.x =
        LONG(std::clamp<long long>(x, std::numeric_limits<LONG>::min(), highest - window.width));
    window.y =
        LONG(std::clamp<long long>(y, std::numeric_limits<LONG>::min(), highest - window.height));
}

RECT windowRect(const Window &window) {
    return RECT{window.x, window.y, saturate(static_cast<long long>(window.x) + window.width),
                saturate(static_cast<long long>(window.y) + window.height)};
}

} // namespace standin::detail
