// The window's client pixels as an 8-bit RGB PNG file.
#pragma once

#include "hostkit/command_line.h"
#include "standin/screen.h"

#include <csignal>
#include <cstdint>
#include <string>

// The largest picture written, in pixels (a 16384 by 16384 square): about five seconds of work
// at the most on a desktop machine. Rows are streamed, so memory stays at one row whatever the
// size.
constexpr std::uint64_t MAX_SNAPSHOT_PIXELS = std::uint64_t(1) << 28;

// Each pixel becomes a scale by scale square (1 to MAX_SNAPSHOT_SCALE). False with the reason; a
// file begun and not finished is removed. While *stop is non-zero the writing ends early.
bool writePngSnapshot(const standin::Surface &surface, int scale, const std::string &path,
                      std::string &error, const volatile std::sig_atomic_t *stop = nullptr);
