// What the settings functions keep between calls: the batch of a stop, the problems met while
// reading, and the defaults handed out for values that did not read as their type.
#pragma once

#include "standin/control.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace standin::detail {

// A file as a batch has read it and its writes so far would leave it.
struct PendingFile {
    std::string original; // as read, to skip a save that would change nothing
    std::string text;
    std::optional<unsigned> mode;
    std::string unreadable; // why the old file could not be read: nothing is saved over it
};

struct SettingsFileState {
    bool batching = false;
    std::map<std::string, PendingFile> pending; // by path as the plug-in passes it, while batching
    std::vector<SettingsProblem> problems;
    // (path, key in lower case) -> the default a read gave for a value it could not read
    std::map<std::pair<std::string, std::string>, std::string> defaultsGiven;
    std::set<std::string> cleared; // paths whose leftovers this run has removed
};

} // namespace standin::detail
