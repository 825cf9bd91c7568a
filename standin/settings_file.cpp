// The shell's settings readers and writers over a text file of "key: value" lines (the format
// is settings_text's). Every read looks at the file afresh, or, during a batch, at the batch's
// copy of it. A write rewrites the value of the key's first line, or adds a line, and never
// replaces a file it could not read: that would lose what the file holds. A value that does not
// read as its type is reported and its line kept until the plug-in writes a value of its own there;
// writing back the very default the read handed out is not one.
#include "ascii_case.h"
#include "call_log.h"
#include "settings_io.h"
#include "settings_text.h"
#include "state.h"

#include <cstdio>

namespace standin::detail {

namespace {

enum class Kind { Int, Bool, Text };

SettingsFileState &files() {
    return state().settingsFile;
}

void report(const std::string &file, int line, const std::string &text) {
    for (const SettingsProblem &seen : files().problems) {
        if (seen.file == file && seen.line == line && seen.text == text)
            return;
    }
    files().problems.push_back(SettingsProblem{file, line, text});
}

// A value as a message shows it: quoted, control bytes escaped, long ones cut.
std::string quoted(const std::string &value) {
    constexpr std::size_t shown = 60;
    std::string text = "\"";
    for (std::size_t i = 0; i < value.size() && i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            if (c == '"' || c == '\\')
                std::snprintf(escaped, sizeof escaped, "\\%c", c);
            else
                std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += char(c);
        }
    }
    return text + (value.size() > shown ? "\"..." : "\"");
}

std::string lowerCase(std::string text) {
    for (char &c : text)
        c = asciiLower(c);
    return text;
}

std::pair<std::string, std::string> slot(const std::string &path, const char *key) {
    return {path, lowerCase(settings_text::normalKey(key))};
}

// A save killed halfway in an earlier run may have left its temporary file.
void clearLeftoversOnce(const std::string &path) {
    if (files().cleared.insert(path).second)
        removeLeftovers(path);
}

PendingFile load(const std::string &path) {
    PendingFile file;
    FileRead read = readSettingsFile(path);
    if (read.outcome == FileRead::Failed)
        file.unreadable = read.reason;
    file.original = read.text;
    file.text = std::move(read.text);
    file.mode = read.mode;
    return file;
}

// In a batch the file is read once, at its first read or write, and the batch's copy serves
// from then on: a start sees one version of the file, and a stop's writes build on one.
PendingFile &batchCopy(const std::string &path) {
    auto pending = files().pending.find(path);
    if (pending == files().pending.end())
        pending = files().pending.emplace(path, load(path)).first;
    return pending->second;
}

// The text reads see, or null for a missing or unreadable file (the latter reported).
const std::string *currentText(const std::string &path, PendingFile &storage) {
    PendingFile &file = files().batching ? batchCopy(path) : (storage = load(path));
    if (!file.unreadable.empty()) {
        report(path, 0, "cannot be read (" + file.unreadable + "); defaults are used");
        return nullptr;
    }
    return &file.text;
}

struct Found {
    std::string value;
    int line;
};

std::optional<Found> lookUp(const char *path, const char *key) {
    if (!path || !key)
        return std::nullopt;
    clearLeftoversOnce(path);
    PendingFile storage;
    const std::string *text = currentText(path, storage);
    if (!text)
        return std::nullopt;
    auto entry = settings_text::findEntry(*text, key);
    if (!entry)
        return std::nullopt;
    return Found{settings_text::valueOf(*text, *entry), entry->line};
}

bool looksLikeNumber(const std::string &value) {
    std::size_t i = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    return i < value.size() && value.find_first_not_of("0123456789", i) == std::string::npos;
}

void reportUnread(const char *path, const char *key, const Found &found, const char *expected,
                  const std::string &fallback) {
    report(path, found.line,
           std::string(key) + " " + quoted(found.value) + " " + expected + "; " + fallback +
               " is used");
    files().defaultsGiven[slot(path, key)] = fallback;
}

// Whether the line's value already says what the write would say, or is one the reader could
// not use and the write only carries back the default the reader gave for it.
bool keepsLine(const std::string &path, const char *key, const std::string &current,
               const std::string &value, Kind kind) {
    if (kind == Kind::Int && settings_text::readInt(current))
        return settings_text::readInt(current) == settings_text::readInt(value);
    if (kind == Kind::Bool && settings_text::readBool(current))
        return settings_text::readBool(current) == settings_text::readBool(value);
    if (kind == Kind::Text)
        return current == settings_text::storedValue(value);
    auto given = files().defaultsGiven.find(slot(path, key));
    return given != files().defaultsGiven.end() && given->second == value;
}

void apply(PendingFile &file, const std::string &path, const char *key, const std::string &value,
           Kind kind) {
    if (!file.unreadable.empty())
        return;
    if (auto entry = settings_text::findEntry(file.text, key)) {
        if (keepsLine(path, key, settings_text::valueOf(file.text, *entry), value, kind))
            return;
    }
    settings_text::setValue(file.text, key, value);
}

bool armedFault(std::optional<SettingsWriteStep> &step) {
    State &s = state();
    if (!s.failSettingsWrite)
        return false;
    s.failSettingsWrite = false;
    step = s.failSettingsWriteStep;
    return true;
}

// Empty when saved, or when there was nothing to save.
std::string save(const std::string &path, const PendingFile &file) {
    if (!file.unreadable.empty())
        return "the old file cannot be read (" + file.unreadable + ") and is kept as it is";
    if (file.text == file.original)
        return "";
    std::string reason;
    std::optional<std::string> target = saveTarget(path, reason);
    if (!target)
        return reason;
    std::optional<SettingsWriteStep> fault;
    armedFault(fault);
    if (!replaceSettingsFile(*target, file.text, file.mode, fault, reason))
        return reason;
    return "";
}

void writeValue(const char *path, const char *key, const std::string &value, Kind kind) {
    if (!path || !key || !settings_text::isStorableKey(key))
        return;
    clearLeftoversOnce(path);
    SettingsFileState &s = files();
    if (s.batching) {
        apply(batchCopy(path), path, key, value, kind);
        return;
    }
    PendingFile file = load(path);
    apply(file, path, key, value, kind);
    std::string failure = save(path, file);
    if (!failure.empty())
        report(path, 0, std::string(key) + " not saved: " + failure);
}

} // namespace

} // namespace standin::detail

namespace standin {

std::vector<SettingsProblem> takeSettingsProblems() {
    std::vector<SettingsProblem> taken;
    taken.swap(detail::files().problems);
    return taken;
}

void beginSettingsBatch() {
    detail::files().batching = true;
}

std::vector<SettingsSaveFailure> commitSettingsBatch() {
    detail::SettingsFileState &s = detail::files();
    std::vector<SettingsSaveFailure> failures;
    for (const auto &[path, file] : s.pending) {
        std::string failure = detail::save(path, file);
        if (!failure.empty())
            failures.push_back(SettingsSaveFailure{path, failure});
    }
    s.pending.clear();
    s.batching = false;
    return failures;
}

} // namespace standin

using namespace standin::detail;

int ReadInt(const char *path, const char *key, int fallback) {
    return guarded<int>(fallback, [&] {
        logCall("ReadInt", Text{path}, Text{key}, fallback);
        std::optional<Found> found = lookUp(path, key);
        if (!found)
            return fallback;
        if (std::optional<int> number = settings_text::readInt(found->value))
            return *number;
        reportUnread(path, key, *found,
                     looksLikeNumber(found->value) ? "is out of range (-2147483648 to 2147483647)"
                                                   : "is not a whole number",
                     std::to_string(fallback));
        return fallback;
    });
}

bool ReadBool(const char *path, const char *key, bool fallback) {
    return guarded<bool>(fallback, [&] {
        logCall("ReadBool", Text{path}, Text{key}, fallback);
        std::optional<Found> found = lookUp(path, key);
        if (!found)
            return fallback;
        if (std::optional<bool> flag = settings_text::readBool(found->value))
            return *flag;
        reportUnread(path, key, *found, "is not true or false", fallback ? "true" : "false");
        return fallback;
    });
}

const char *ReadString(const char *path, const char *key, const char *fallback) {
    return guarded<const char *>(fallback, [&]() -> const char * {
        logCall("ReadString", Text{path}, Text{key}, Text{fallback});
        std::optional<Found> found = lookUp(path, key);
        if (!found)
            return fallback;
        // Kept until the next read: the plug-in copies it before calling again.
        state().readStringResult.swap(found->value);
        return state().readStringResult.c_str();
    });
}

void WriteInt(const char *path, const char *key, int value) {
    guardedVoid([&] {
        logCall("WriteInt", Text{path}, Text{key}, value);
        writeValue(path, key, std::to_string(value), Kind::Int);
    });
}

void WriteBool(const char *path, const char *key, bool value) {
    guardedVoid([&] {
        logCall("WriteBool", Text{path}, Text{key}, value);
        writeValue(path, key, value ? "true" : "false", Kind::Bool);
    });
}

void WriteString(const char *path, const char *key, const char *value) {
    guardedVoid([&] {
        logCall("WriteString", Text{path}, Text{key}, Text{value});
        writeValue(path, key, value ? value : "", Kind::Text);
    });
}
