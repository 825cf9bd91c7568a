// The installed program's plug-in folder: the user's own, filled on each start from the
// program's install folders without overwriting what the user has there.
#pragma once

#include <string>

// Where an installed verdantile-shell ships its module and its patterns, found beside the
// running executable. False with one line saying what to do when they are not there or not
// fit to hold code.
struct InstallFolders {
    std::string module;   // holds Verdantile.so
    std::string patterns; // the sample patterns, every regular file in it
};
bool findInstallFolders(InstallFolders &folders, std::string &error);

// ${XDG_DATA_HOME:-~/.local/share}/verdantile as a path, made or not; empty when neither
// variable names a folder.
std::string userFolderPath();

// ${XDG_DATA_HOME:-~/.local/share}/verdantile, made when missing (`made` says so), and fit to
// hold code: the user's or root's, written by nobody else. False with a one-line reason.
bool openUserFolder(std::string &folder, bool &made, std::string &error);

// Fills the user's folder, which the caller has locked: the module replaced when it differs,
// every pattern copied only when the folder lacks a file of its name. Each file is written
// under a temporary name of its own, created exclusively and synced, then renamed into place,
// so no link planted in the folder is followed and a shell still running the old module keeps
// it intact. `wasEmpty`: the folder held nothing before (one a start that lost the race to
// fill it made counts as new). False with a one-line reason.
bool fillUserFolder(const InstallFolders &from, const std::string &folder, bool &wasEmpty,
                    std::string &error);
