/*
 * Takes memory figures from the status text Linux keeps for each process, except that sanitizer
 * builds ask the allocator about this process.
 */
#include "memory_use.h"

#include "sanitizers.h"

#include <cstddef>
#include <fstream>
#include <string>

namespace {

long statusFieldKb(const std::string &file, const char *field) {
    std::ifstream status(file);
    // The colon keeps a longer field name from matching; std::stol then skips the blanks and stops
    // before the unit.
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

} // namespace

#ifdef VERDANTILE_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

long memoryKb() {
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
long memoryKb() {
    return statusFieldKb("/proc/self/status", "VmHWM");
}
#endif

long peakMemoryKbOf(pid_t pid) {
    return statusFieldKb("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}
