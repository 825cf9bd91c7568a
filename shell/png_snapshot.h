// The window's client pixels as an 8-bit RGB PNG file.
#pragma once

#include "standin/control.h"

#include <string>

constexpr int maxSnapshotScale = 64;

// Each pixel becomes a scale by scale square (1 to maxSnapshotScale). False with the reason.
bool writePngSnapshot(const standin::Surface &surface, int scale, const std::string &path,
                      std::string &error);
