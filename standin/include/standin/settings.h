// The settings file as the stand-in keeps it: problems met reading, batches, and failing a save
// on purpose.
#pragma once

#include "hostkit/settings_store.h"

#include <vector>

namespace standin {

enum class SettingsWriteStep { Open, Write, Flush, Rename };
// The next save that replaces a file fails at that step, once; a batch is one save.
void failNextSettingsWrite(SettingsWriteStep step);

// What reading met and could not use (a value that does not read as its key's type, a file
// that exists but cannot be read or is no regular file), and lone writes that were not saved:
// each problem once, oldest first, removed as they are taken.
using SettingsProblem = hostkit::SettingsProblem;
std::vector<SettingsProblem> takeSettingsProblems();

// From begin to commit, each file is read once, at its first read or write, and writes change
// that copy in memory, which reads see; the commit then replaces each changed file once,
// atomically, so a crash leaves the old file or the new one whole. Outside a batch every read
// looks at the file, and each write is such a save of its own. The commit answers one failure
// for each file it could not save (its old contents are then kept).
void beginSettingsBatch();
using SettingsSaveFailure = hostkit::SettingsSaveFailure;
std::vector<SettingsSaveFailure> commitSettingsBatch();

} // namespace standin
