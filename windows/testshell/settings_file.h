// The settings file's writes during a batch are saved together, once, when it ends.
#pragma once

#include <string>
#include <vector>

void beginSettingsBatch();
// Answers one line for each file that could not be saved, naming it and the reason.
std::vector<std::string> endSettingsBatch();

// What reading met and could not use, one line each, as both shells print them at start.
std::vector<std::string> settingsProblems();
