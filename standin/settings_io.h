// The settings file on disk: reading only regular files, and replacing one atomically through
// any symbolic links, with one fixed temporary name that the next start clears.
#pragma once

#include "standin/control.h"

#include <optional>
#include <string>

namespace standin::detail {

struct FileRead {
    enum Outcome { Read, Missing, Failed } outcome = Missing;
    std::string text;
    std::string reason;           // Failed: why, as one line
    std::optional<unsigned> mode; // Read: the permission bits, for the replacement
};
// Never blocks: a named pipe, device or folder is refused without being read.
FileRead readSettingsFile(const std::string &path);

// Where a save goes: the file at the end of a chain of symbolic links (which may not exist).
std::optional<std::string> saveTarget(const std::string &path, std::string &reason);
// The temporary file a save of this target writes before renaming it over the target.
std::string savingName(const std::string &target);
// Removes what a save killed halfway may have left beside the path's target.
void removeLeftovers(const std::string &path);

// Writes text to the temporary file and renames it over the target. A fault makes that step
// fail as the system would. False with the reason when the old file is left as it was.
bool replaceSettingsFile(const std::string &target, const std::string &text,
                         std::optional<unsigned> mode, std::optional<SettingsWriteStep> fault,
                         std::string &reason);

} // namespace standin::detail
