// Filling a test's folder from a plug-in folder the build made.
#pragma once

#include "temp_folder.h"

#include <filesystem>

// Copies the module and the sample patterns, leaving out any settings file, so every run begins
// at the defaults.
void copyPluginFiles(const std::filesystem::path &source, const TempFolder &folder);
