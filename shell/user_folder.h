// The installed program's plug-in folder: the user's own, filled on each start from the
// program's data folder without overwriting what the user has there.
#pragma once

#include <string>

// The data folder an installed verdantile-shell ships the module and patterns in, found beside
// the running executable; empty when this executable is not an installed one (a build tree).
std::string installedDataFolder();

// ${XDG_DATA_HOME:-~/.local/share}/verdantile as a path, made or not; empty when neither
// variable names a folder.
std::string userFolderPath();

// ${XDG_DATA_HOME:-~/.local/share}/verdantile, made when missing and filled from `data`: the
// module replaced when it differs, every other file copied only when the folder lacks it.
// False with a one-line reason when it cannot be made; `made` says whether it was new.
bool fillUserFolder(const std::string &data, std::string &folder, bool &made, std::string &error);
