// The shell's six settings functions over the host kit's settings store, so both shells read,
// keep and save a file alike; this file gives the store the Win32 file system. A save writes a
// temporary file of its own, "<file>.saving.<pid>.<n>" (CREATE_NEW, shared with nobody while it
// is written), then moves it over the file (MoveFileExA). Leftovers of saves whose process is
// gone are deleted at the first use of a file; a live writer's file is spared by its pid, and
// while open it could not be deleted anyway.
#include "settings_file.h"

#include "shell_exports.h"

#include "hostkit/report_lines.h"
#include "hostkit/saving_name.h"
#include "hostkit/settings_store.h"

#include <cstdlib>
#include <string>

namespace {

// Appends the Win32 code in decimal: "cannot open" with error 5 becomes "cannot open (error 5)".
std::string systemError(const char *what, DWORD error) {
    return std::string(what) + " (error " + std::to_string(error) + ")";
}

// A missing file or folder is no failure: the result goes back with the outcome and reason
// FileRead starts with. Any other open error gives Failed and a reason.
hostkit::FileRead readFile(const std::string &path) {
    hostkit::FileRead file;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            file.outcome = hostkit::FileRead::Failed;
            file.reason = systemError("cannot open", error);
        }
        return file;
    }
    file.outcome = hostkit::FileRead::Read;
    BY_HANDLE_FILE_INFORMATION information;
    // If the attributes cannot be queried, the file counts as writable and reading goes on.
    file.readOnly = GetFileInformationByHandle(handle, &information) &&
                    (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    char buffer[65536];
    for (DWORD got = 0;;) {
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            // Text from earlier rounds stays in file.text, so the outcome has to be checked before
            // the text is used.
            file.outcome = hostkit::FileRead::Failed;
            file.reason = systemError("cannot read", GetLastError());
            break;
        }
        // A successful read of zero bytes marks the end of the file. A file of 70000 bytes takes
        // three rounds: 65536, 4464, then 0.
        if (got == 0)
            break;
        file.text.append(buffer, got);
    }
    CloseHandle(handle);
    return file;
}

// Leaves the last name tried in temporary, also on failure, so the caller can name it in its
// message. Only a name already taken leads to another attempt; other errors end the loop at once,
// since a new number would not cure them.
HANDLE createTemporary(const std::string &path, std::string &temporary) {
    static std::uint64_t count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The count is static and rises with each attempt, so later saves go on from new numbers
        // instead of retrying used ones.
        temporary = hostkit::savingName(path, std::uint32_t(GetCurrentProcessId()), count++);
        HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

// The file at path is untouched until the final move, so a failure before it leaves the old
// settings whole. The unnamed parameter only fits the store's signature and has no effect here.
bool replaceFile(const std::string &path, const std::string &text, std::optional<unsigned>,
                 std::string &reason) {
    std::string temporary;
    HANDLE handle = createTemporary(path, temporary);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = systemError(("cannot create " + temporary).c_str(), GetLastError());
        return false;
    }
    DWORD wrote = 0;
    // Empty text needs no write, and a write that stores fewer bytes than asked counts as failed.
    bool ok =
        text.empty() || (WriteFile(handle, text.data(), DWORD(text.size()), &wrote, nullptr) &&
                         wrote == text.size());
    // The data is flushed before the move, so the new name does not come to stand for contents
    // still in the cache.
    ok = ok && FlushFileBuffers(handle);
    // CloseHandle stands first so that it runs even after a failed write. The handle shares
    // nothing, so the move or the delete below would fail while it is open.
    ok = CloseHandle(handle) && ok;
    if (!ok)
        reason = systemError(("cannot write " + temporary).c_str(), GetLastError());
    if (ok && !MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reason =
            systemError(("cannot rename " + temporary + " to " + path).c_str(), GetLastError());
        ok = false;
    }
    if (!ok)
        DeleteFileA(temporary.c_str());
    return ok;
}

// When in doubt the process counts as alive: a refusal such as access denied gives false, and the
// leftover stays.
bool processGone(DWORD pid) {
    if (pid == GetCurrentProcessId())
        return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no such process
    // A zero timeout only polls. A process object is signalled once the process has exited, though
    // it can still be opened while others hold handles to it.
    bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return gone;
}

void removeLeftovers(const std::string &path) {
    const std::size_t slash = path.find_last_of("\\/");
    // The slash stays with the folder: "C:\bb\x.rc" splits into "C:\bb\" and "x.rc". A path
    // without one gives an empty folder.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = path.substr(folder.size());
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((hostkit::savingPrefix(path) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const DWORD pid = hostkit::savingPid(name, base);
        // Zero must be excluded first, because OpenProcess rejects pid 0 with
        // ERROR_INVALID_PARAMETER, which processGone takes for a process that is gone. The search
        // yields bare names, so the folder is put back for the delete.
        if (pid != 0 && processGone(pid))
            DeleteFileA((folder + name).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

const hostkit::SettingsFileOps WIN32_FILES = {readFile, replaceFile, removeLeftovers};

// Defined after WIN32_FILES, since objects in one source file are initialised in order. The batch
// calls and the six settings functions share this one store.
hostkit::SettingsStore store(WIN32_FILES);

} // namespace

void beginSettingsBatch() {
    store.beginBatch();
}

// An empty result means commitBatch reported no failed save.
std::vector<std::string> endSettingsBatch() {
    std::vector<std::string> lines;
    for (const hostkit::SettingsSaveFailure &failure : store.commitBatch())
        lines.push_back(hostkit::saveFailureLine(failure));
    return lines;
}

std::vector<std::string> takeSettingsProblems() {
    std::vector<std::string> lines;
    for (const hostkit::SettingsProblem &problem : store.takeProblems())
        lines.push_back(hostkit::problemLine(problem));
    return lines;
}

int ReadInt(const char *path, const char *key, int fallback) {
    return store.readInt(path, key, fallback);
}

bool ReadBool(const char *path, const char *key, bool fallback) {
    return store.readBool(path, key, fallback);
}

const char *ReadString(const char *path, const char *key, const char *fallback) {
    return store.readString(path, key, fallback);
}

void WriteInt(const char *path, const char *key, int value) {
    store.writeInt(path, key, value);
}

void WriteBool(const char *path, const char *key, bool value) {
    store.writeBool(path, key, value);
}

void WriteString(const char *path, const char *key, const char *value) {
    store.writeString(path, key, value);
}
