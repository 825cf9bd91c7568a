// The settings file's writes during a batch are saved together, once, when it ends.
#pragma once

#include <string>
#include <vector>

void beginSettingsBatch();
// One line for each file the batch could not save.
std::vector<std::string> endSettingsBatch();
// What reading met and could not use, one line each, removed as they are taken.
std::vector<std::string> takeSettingsProblems();
