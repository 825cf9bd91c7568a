// The name a save gives its temporary file, and the pid read back from a leftover's name: one
// rule for both shells' settings files, so either reads back what either wrote.
#pragma once

#include <cstdint>
#include <string>

namespace hostkit {

// "<target>.saving.<pid>.<n>", in the target's own folder: the pid tells processes apart, the
// count n the saves of one process.
std::string savingName(const std::string &target, std::uint32_t pid, std::uint64_t count);

// What every such name of the target begins with, for a search of the folder.
std::string savingPrefix(const std::string &target);

// The pid in a file name (without its folder) that savingName gives for a target of that base
// name, or 0 for any other name: only the exact form it writes counts, decimal without leading
// zeros, a pid from 1 to 4294967295 and a count that fits 64 bits.
std::uint32_t savingPid(const std::string &name, const std::string &targetBase);

} // namespace hostkit
