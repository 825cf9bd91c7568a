// One shell per plug-in folder: two at once would each save their own settings over the
// other's. The lock is on the folder itself, so it works in a read-only folder and leaves no
// file behind; the kernel drops it when the process ends, however it ends.
#pragma once

#include <string>

enum class LockResult { Locked, Busy, Unavailable };

struct FolderLock {
    int fd = -1;
};

// Takes the folder holding the module without waiting. Busy: another process holds it.
// Unavailable: the folder cannot be locked at all (error says why); the caller may go on.
LockResult lockPluginFolder(const std::string &modulePath, FolderLock &lock, std::string &error);
// The same for the folder itself: an installed shell takes it before filling it, so a start
// that loses the race says the folder is in use rather than trip over the winner's copying.
LockResult lockFolder(const std::string &folder, FolderLock &lock, std::string &error);
void unlockPluginFolder(FolderLock &lock);
