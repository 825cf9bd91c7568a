#pragma once

#include "host/plugin_state.h"

#include <cstddef>

// Up to and including the path's last separator, of either kind as on Windows; the whole path
// when there is none.
std::size_t folderLength(const char *path);

// The path of a pattern file named relative to the plug-in's folder (the folder of rcPath, up
// to its last separator of either kind), cut to 259 characters. False, with nothing formed,
// when the name would lead out of the folder or names a device.
bool patternPath(const char *rcPath, const char *name, char (&path)[PATH_SIZE]);
