// Window sizes in 64 bits, saturated to the range a window size can hold, so no setting can
// overflow them.
#include "display/geometry.h"

#include <cstdint>

int windowWidth(const Settings &s) {
    return saturateToLong(std::int64_t(s.x_num) * s.cell_width + 2 * std::int64_t(s.x_padding));
}

int windowHeight(const Settings &s) {
    return saturateToLong(std::int64_t(s.y_num) * s.cell_height + 2 * std::int64_t(s.y_padding));
}
