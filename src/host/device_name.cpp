// Windows takes a component as a device when the part before its first dot (or a colon, which
// starts a stream name) is a device name once its trailing blanks are dropped: "nul.txt",
// "Com1 .rle" and "CON..." all open a device. Either separator splits components. The
// superscript digits are matched as the ANSI code page (one byte) and as UTF-8 (two bytes) spell
// them, since which one CreateFileA sees depends on the system.

#include "host/device_name.h"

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
    // name, followed by one digit 1 to 9 or a superscript 1, 2 or 3
    "com",
    "lpt",
};
const char *const superscriptDigits[] = {
    // ANSI    UTF-8
    "\xB9",    "\xC2\xB9",
    "\xB2",    "\xC2\xB2",
    "\xB3",    "\xC2\xB3",
};
// clang-format on

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The n bytes at p equal name (lower case) in any ASCII case.
bool sameName(const char *p, std::size_t n, const char *name) {
    if (std::strlen(name) != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (asciiLower(p[i]) != name[i])
            return false;
    }
    return true;
}

bool numberedDevice(const char *p, std::size_t n) {
    if (n < 4)
        return false;
    bool prefix = false;
    for (const char *name : numberedDevices)
        prefix = prefix || sameName(p, 3, name);
    if (!prefix)
        return false;
    if (n == 4 && p[3] >= '1' && p[3] <= '9')
        return true;
    for (const char *digit : superscriptDigits) {
        if (n - 3 == std::strlen(digit) && std::memcmp(p + 3, digit, n - 3) == 0)
            return true;
    }
    return false;
}

bool deviceComponent(const char *p, std::size_t n) {
    std::size_t base = 0;
    while (base < n && p[base] != '.' && p[base] != ':')
        ++base;
    while (base > 0 && p[base - 1] == ' ')
        --base;
    for (const char *name : plainDevices) {
        if (sameName(p, base, name))
            return true;
    }
    return numberedDevice(p, base);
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
