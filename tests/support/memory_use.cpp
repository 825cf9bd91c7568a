// Memory use read from /proc: the process's anonymous pages from smaps_rollup, exactly, rather
// than the kernel's approximate resident-size counters.
#include "memory_use.h"

#include "sanitizers.h"

#include <cstddef>
#include <fstream>
#include <string>

namespace {

// The kernel's own resident-size fields (VmRSS, VmHWM) are summed from per-CPU counters and
// may be off by some 32 pages a CPU, more so when a loaded machine moves the process between
// CPUs: a peak that jumps by 100 KiB with nothing allocated. smaps_rollup walks the page tables
// and counts exactly; its anonymous pages are the heap, the stacks and private mappings.
long fieldKb(const std::string &file, const char *field) {
    std::ifstream status(file);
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
    return fieldKb("/proc/self/smaps_rollup", "Anonymous");
}
#endif

long memoryKbOf(pid_t pid) {
    return fieldKb("/proc/" + std::to_string(pid) + "/smaps_rollup", "Anonymous");
}
