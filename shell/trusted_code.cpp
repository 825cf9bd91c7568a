// The owner and the write bits are all that is read: a folder others can write, even with the
// sticky bit (/tmp), lets them put a file there before the owner does.
#include "trusted_code.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

std::string untrustedBecause(const struct stat &info, const std::string &path) {
    if (info.st_uid != geteuid() && info.st_uid != 0)
        return path + " belongs to uid " + std::to_string(info.st_uid) +
               ", not to you or root: use one of your own";
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return path + " can be written by others than its owner: chmod go-w " + path;
    return "";
}

bool trustedFolder(const std::string &folder, std::string &why) {
    // Named as it really is, so the advice is about the folder, not a link to it.
    char resolved[PATH_MAX];
    struct stat info;
    if (!realpath(folder.c_str(), resolved) || stat(resolved, &info) != 0) {
        why = "cannot read " + folder + ": " + std::strerror(errno);
        return false;
    }
    why = untrustedBecause(info, resolved);
    return why.empty();
}
