// A name is taken apart at its last dot after the prefix and checked by writing it again: what
// reads back as a pid and a count must give the very same name, so no other spelling (leading
// zeros, signs, blanks, a number out of range) is ever taken for a leftover of ours.
#include "hostkit/saving_name.h"

#include <cerrno>
#include <cstdlib>

namespace hostkit {

namespace {

const char SAVING[] = ".saving.";

bool readNumber(const std::string &text, std::uint64_t &value) {
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

} // namespace

std::string savingPrefix(const std::string &target) {
    return target + SAVING;
}

std::string savingName(const std::string &target, std::uint32_t pid, std::uint64_t count) {
    return savingPrefix(target) + std::to_string(pid) + "." + std::to_string(count);
}

std::uint32_t savingPid(const std::string &name, const std::string &targetBase) {
    const std::string prefix = savingPrefix(targetBase);
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::size_t dot = name.find('.', prefix.size());
    if (dot == std::string::npos)
        return 0;
    std::uint64_t pid = 0, count = 0;
    if (!readNumber(name.substr(prefix.size(), dot - prefix.size()), pid) ||
        !readNumber(name.substr(dot + 1), count) || pid == 0 || pid > UINT32_MAX)
        return 0;
    return savingName(targetBase, std::uint32_t(pid), count) == name ? std::uint32_t(pid) : 0;
}

} // namespace hostkit
