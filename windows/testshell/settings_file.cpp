// The shell's settings readers and writers over a text file of "key: value" lines, read and
// edited by the Linux shell's own text functions (standin/settings_text), so both shells read and
// keep a file the same way: comments, a byte-order mark and any line endings stay as written. A
// write that would say what the line already says leaves it alone. A save goes to a temporary
// file beside the real one, which then replaces it (MoveFileExA), so the old file stays whole
// until the new one is complete; during a batch (the plug-in's stop) the writes gather in memory
// and the file is saved once, at the end.
#include "settings_file.h"

#include "shell_exports.h"
#include "standin/settings_text.h"

#include <map>
#include <optional>
#include <string>

namespace {

enum class Kind { Int, Bool, Text };

struct LoadedFile {
    bool unreadable = false; // nothing is ever saved over a file that could not be read
    std::string original;
    std::string text;
};

bool batching = false;
std::map<std::string, LoadedFile> batch; // by path as the plug-in passes it
std::string readStringResult;            // kept until the next read, as the plug-in relies on

LoadedFile loadFile(const std::string &path) {
    LoadedFile file;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        file.unreadable = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
        return file;
    }
    char buffer[65536];
    for (DWORD got = 0;;) {
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            file.unreadable = true;
            break;
        }
        if (got == 0)
            break;
        file.original.append(buffer, got);
    }
    CloseHandle(handle);
    file.text = file.original;
    return file;
}

// The file as the next read sees it: during a batch, with the batch's writes in it.
LoadedFile currentFile(const std::string &path) {
    auto pending = batch.find(path);
    return batching && pending != batch.end() ? pending->second : loadFile(path);
}

bool replaceFile(const std::string &path, const std::string &text) {
    std::string temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary =
            path + ".tmp" + std::to_string(GetCurrentProcessId()) + "." + std::to_string(attempt);
        handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD wrote = 0;
    bool ok =
        text.empty() || (WriteFile(handle, text.data(), DWORD(text.size()), &wrote, nullptr) &&
                         wrote == text.size());
    ok = ok && FlushFileBuffers(handle);
    ok = CloseHandle(handle) && ok;
    ok = ok && MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileA(temporary.c_str());
    return ok;
}

void save(const std::string &path, const LoadedFile &file) {
    if (!file.unreadable && file.text != file.original)
        replaceFile(path, file.text);
}

bool saysTheSame(const std::string &current, const std::string &value, Kind kind) {
    if (kind == Kind::Int && settings_text::readInt(current))
        return settings_text::readInt(current) == settings_text::readInt(value);
    if (kind == Kind::Bool && settings_text::readBool(current))
        return settings_text::readBool(current) == settings_text::readBool(value);
    return kind == Kind::Text && current == settings_text::storedValue(value);
}

void writeValue(const char *path, const char *key, const std::string &value, Kind kind) {
    if (!path || !key || !settings_text::isStorableKey(key))
        return;
    LoadedFile file = currentFile(path);
    if (file.unreadable)
        return;
    auto entry = settings_text::findEntry(file.text, key);
    if (!entry || !saysTheSame(settings_text::valueOf(file.text, *entry), value, kind))
        settings_text::setValue(file.text, key, value);
    if (batching)
        batch[path] = file;
    else
        save(path, file);
}

std::optional<std::string> readValue(const char *path, const char *key) {
    if (!path || !key)
        return std::nullopt;
    LoadedFile file = currentFile(path);
    auto entry = settings_text::findEntry(file.text, key);
    if (!entry)
        return std::nullopt;
    return settings_text::valueOf(file.text, *entry);
}

} // namespace

void beginSettingsBatch() {
    batching = true;
    batch.clear();
}

void endSettingsBatch() {
    batching = false;
    for (const auto &[path, file] : batch)
        save(path, file);
    batch.clear();
}

int ReadInt(const char *path, const char *key, int fallback) {
    std::optional<std::string> value = readValue(path, key);
    std::optional<int> number = value ? settings_text::readInt(*value) : std::nullopt;
    return number ? *number : fallback;
}

bool ReadBool(const char *path, const char *key, bool fallback) {
    std::optional<std::string> value = readValue(path, key);
    std::optional<bool> flag = value ? settings_text::readBool(*value) : std::nullopt;
    return flag ? *flag : fallback;
}

const char *ReadString(const char *path, const char *key, const char *fallback) {
    std::optional<std::string> value = readValue(path, key);
    if (!value)
        return fallback;
    readStringResult.swap(*value);
    return readStringResult.c_str();
}

void WriteInt(const char *path, const char *key, int value) {
    writeValue(path, key, std::to_string(value), Kind::Int);
}

void WriteBool(const char *path, const char *key, bool value) {
    writeValue(path, key, value ? "true" : "false", Kind::Bool);
}

void WriteString(const char *path, const char *key, const char *value) {
    writeValue(path, key, value ? value : "", Kind::Text);
}
