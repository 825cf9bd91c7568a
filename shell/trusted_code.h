// Code runs in this process only from a file and a folder that the running user or root owns
// and nobody else can write, as ssh refuses a ~/.ssh that others can write: whoever can write
// either can put code of their own in the module's place.
#pragma once

#include <string>
#include <sys/stat.h>

// Empty when `info` (of `path`, a file or folder) may hold code; otherwise one clause saying
// what is wrong and what to change.
std::string untrustedBecause(const struct stat &info, const std::string &path);

// The same for a folder by path, its links followed. False with the clause in `why`.
bool trustedFolder(const std::string &folder, std::string &why);
