// Command lines read on a thread of their own, so the message loop runs while input is awaited.
#pragma once

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

bool startScriptReader(std::FILE *input);
// Signalled while a line or the end of input is waiting to be taken.
HANDLE scriptReady();
// The next line (without its line end), or nullopt at the end of input; only once ready.
std::optional<std::string> takeLine();
bool scriptEnded();
