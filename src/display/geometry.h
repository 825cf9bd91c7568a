#pragma once

#include "platform/platform.h"
#include "settings/settings.h"

#include <cstdint>
#include <limits>

// Window and cell sizes come from settings of any sign and size: computed in 64 bits and
// saturated to the int range, so no value overflows.
int windowWidth(const Settings &settings);
int windowHeight(const Settings &settings);

inline LONG saturateToLong(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return LONG(value < lowest ? lowest : value > highest ? highest : value);
}

// The edge of cell `count` along one axis, padding + count * size; each term stays well inside 64
// bits for 32-bit inputs.
inline LONG cellEdge(int padding, std::int64_t count, int size) {
    return saturateToLong(std::int64_t(padding) + count * size);
}
