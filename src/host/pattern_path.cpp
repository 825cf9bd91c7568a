// A name is always taken relative to the plug-in's folder, also when it looks absolute. A ".."
// component would lead out of it; either separator splits components, and since Windows drops
// trailing dots and blanks from a component, "..." and ".. " are refused too: any component of
// only dots and blanks with two dots or more. A name with a device component (host/device_name)
// is refused too, on both builds alike: on Windows opening it would open the device itself,
// which can block or reset a serial port. Only the name is checked, never the plug-in's folder.

#include "host/pattern_path.h"

#include "host/device_name.h"
#include "life/format_bounded.h"

#include <cstring>

namespace {

bool parentComponent(const char *p, std::size_t n) {
    std::size_t dots = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == '.')
            ++dots;
        else if (p[i] != ' ')
            return false;
    }
    return dots >= 2;
}

bool leavesFolder(const char *name) {
    const char *p = name;
    while (true) {
        std::size_t n = std::strcspn(p, "\\/");
        if (parentComponent(p, n))
            return true;
        if (p[n] == '\0')
            return false;
        p += n + 1;
    }
}

} // namespace

std::size_t folderLength(const char *path) {
    std::size_t length = 0;
    for (std::size_t i = 0; path[i]; ++i)
        if (path[i] == '\\' || path[i] == '/')
            length = i + 1;
    return length ? length : std::strlen(path);
}

bool patternPath(const char *rcPath, const char *name, char (&path)[PATH_SIZE]) {
    if (leavesFolder(name) || namesDevice(name))
        return false;
    std::size_t folder = folderLength(rcPath);
    if (folder > PATH_SIZE)
        folder = PATH_SIZE;
    formatBounded(path, sizeof path, "%.*s%s", static_cast<int>(folder), rcPath, name);
    return true;
}
