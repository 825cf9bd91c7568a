// Windows takes a component as a device when the part before its first dot (or a colon, which
// starts a stream name) is a device name once its trailing blanks are dropped: "nul.txt",
// "Com1 .rle" and "CON..." all open a device. Either separator splits components. The
// superscript digits are matched as the ANSI code page (one byte) and as UTF-8 (two bytes) spell
// them, since which one CreateFileA sees depends on the system.

#include "host/device_name.h"

#include "settings/ascii_case.h"

#include <cstring>

namespace {

// clang-format off
const char *const plainDevices[] = {
    // name
    "con",
    "prn",
    "aux",
    "nul",
    "conin$",
    "conout$",
};
const char *const numberedDevices[] = {
    // name, followed by one of the numbers below
    "com",
    "lpt",
};
const char *const deviceNumbers[] = {
    // digit or superscript
    "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "\xB9", "\xB2", "\xB3",             // ANSI
    "\xC2\xB9", "\xC2\xB2", "\xC2\xB3", // UTF-8
};
// clang-format on

constexpr std::size_t NAME_SIZE = 8; // the longest device name, "conout$", and its terminator

bool numberedDevice(const char *name) {
    if (std::strlen(name) < 4)
        return false;
    const char prefix[] = {name[0], name[1], name[2], '\0'};
    bool known = false;
    for (const char *device : numberedDevices)
        known = known || equalsIgnoringAsciiCase(prefix, device);
    if (!known)
        return false;
    for (const char *number : deviceNumbers) {
        if (std::strcmp(name + 3, number) == 0)
            return true;
    }
    return false;
}

// The n bytes at p, one component of a path.
bool deviceComponent(const char *p, std::size_t n) {
    std::size_t base = 0;
    while (base < n && p[base] != '.' && p[base] != ':')
        ++base;
    while (base > 0 && p[base - 1] == ' ')
        --base;
    if (base >= NAME_SIZE)
        return false;
    char name[NAME_SIZE] = {};
    std::memcpy(name, p, base);
    for (const char *device : plainDevices) {
        if (equalsIgnoringAsciiCase(name, device))
            return true;
    }
    return numberedDevice(name);
}

} // namespace

bool namesDevice(const char *path) {
    const char *p = path;
    while (true) {
        const std::size_t n = std::strcspn(p, "\\/");
        if (deviceComponent(p, n))
            return true;
        if (p[n] == '\0')
            return false;
        p += n + 1;
    }
}
