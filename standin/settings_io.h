// The settings file on disk for the settings store: reading only regular files, and replacing
// one atomically through any symbolic links, each save through a temporary file of its own.
#pragma once

#include "hostkit/settings_store.h"
#include "standin/settings.h"

#include <optional>
#include <string>

namespace standin::detail {

using hostkit::FileRead;

// Never blocks: a named pipe, device or folder is refused without being read.
FileRead readSettingsFile(const std::string &path);

// Where a save goes: the file at the end of a chain of symbolic links (which may not exist).
std::optional<std::string> saveTarget(const std::string &path, std::string &reason);
// Removes what saves killed halfway left beside the path's target, sparing live writers' files.
void removeLeftovers(const std::string &path);

// Writes text to a new temporary file and renames it over the target. A fault makes that step
// fail as the system would. False with the reason when the old file is left as it was.
bool replaceSettingsFile(const std::string &target, const std::string &text,
                         std::optional<unsigned> mode, std::optional<SettingsWriteStep> fault,
                         std::string &reason);

// The store's file system: these, with a fault armed by the control taken once per save.
const hostkit::SettingsFileOps &posixSettingsFiles();

} // namespace standin::detail
