// The settings store keeps, between the plug-in's calls, the batch of a stop, the problems met
// while reading and the defaults handed out for values that did not read. Reads and writes go
// through settings_text over the file's bytes; the file itself is only ever touched through
// the shell's operations record. A save that would change nothing is skipped, so a stop that
// changed no value leaves the file untouched.
#include "hostkit/settings_store.h"

#include "hostkit/ascii_case.h"
#include "hostkit/quoted.h"
#include "hostkit/settings_text.h"
#include "hostkit/stray_settings.h"
#include "plugintables/rule_text.h"

#include <cstdio>

namespace hostkit {

namespace {

std::pair<std::string, std::string> slot(const std::string &path, const char *key) {
    std::string name = settings_text::normalKey(key);
    for (char &c : name)
        c = asciiLower(c);
    return {path, name};
}

// The neighbour counts a rule text switches on, as digits in order, or "none".
std::string countsOf(const std::string &value, bool birth) {
    bool on[10] = {};
    readRuleText(value.c_str(), [&](bool isBirth, int count) {
        if (isBirth == birth)
            on[count] = true;
    });
    std::string digits;
    for (int count = 0; count < 10; ++count) {
        if (on[count])
            digits += char('0' + count);
    }
    return digits.empty() ? "none" : digits;
}

bool looksLikeNumber(const std::string &value) {
    std::size_t i = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    return i < value.size() && value.find_first_not_of("0123456789", i) == std::string::npos;
}

} // namespace

void SettingsStore::report(const std::string &file, int line, const std::string &text) {
    for (const SettingsProblem &seen : problems_) {
        if (seen.file == file && seen.line == line && seen.text == text)
            return;
    }
    problems_.push_back(SettingsProblem{file, line, text});
}

// A save killed halfway in an earlier run may have left its temporary file.
void SettingsStore::clearLeftoversOnce(const std::string &path) {
    if (cleared_.insert(path).second)
        ops_.removeLeftovers(path);
}

SettingsStore::Loaded SettingsStore::load(const std::string &path) {
    Loaded file;
    FileRead read = ops_.read(path);
    if (read.outcome == FileRead::Failed)
        file.unreadable = read.reason.empty() ? "unknown error" : read.reason;
    file.original = read.text;
    file.text = std::move(read.text);
    file.mode = read.mode;
    file.readOnly = read.readOnly;
    return file;
}

// In a batch the file is read once, at its first read or write, and the batch's copy serves
// from then on: a start sees one version of the file, and a stop's writes build on one.
SettingsStore::Loaded &SettingsStore::batchCopy(const std::string &path) {
    auto pending = pending_.find(path);
    if (pending == pending_.end())
        pending = pending_.emplace(path, load(path)).first;
    return pending->second;
}

std::optional<SettingsStore::Found> SettingsStore::lookUp(const char *path, const char *key) {
    if (!path || !key)
        return std::nullopt;
    clearLeftoversOnce(path);
    keysRead_[path].insert(slot(path, key).second);
    Loaded storage;
    const Loaded &file = batching_ ? batchCopy(path) : (storage = load(path));
    if (!file.unreadable.empty()) {
        report(path, 0, "cannot be read (" + file.unreadable + "); defaults are used");
        return std::nullopt;
    }
    auto entry = settings_text::findEntry(file.text, key);
    if (!entry)
        return std::nullopt;
    return Found{settings_text::valueOf(file.text, *entry), entry->line};
}

void SettingsStore::reportUnread(const char *path, const char *key, const Found &found,
                                 const std::string &expected, const std::string &fallback) {
    report(path, found.line,
           std::string(key) + " " + quoted(found.value) + " " + expected + "; " + fallback +
               " is used");
    defaultsGiven_[slot(path, key)] = fallback;
}

// Whether the line's value already says what the write would say, or is one the reader could
// not use and the write only carries back the default the reader gave for it.
bool SettingsStore::keepsLine(const std::string &path, const char *key, const std::string &current,
                              const std::string &value, Kind kind) const {
    if (kind == Kind::Int && settings_text::readInt(current))
        return settings_text::readInt(current) == settings_text::readInt(value);
    if (kind == Kind::Bool && settings_text::readBool(current))
        return settings_text::readBool(current) == settings_text::readBool(value);
    if (kind == Kind::Text)
        return current == settings_text::storedValue(value);
    auto given = defaultsGiven_.find(slot(path, key));
    return given != defaultsGiven_.end() && given->second == value;
}

void SettingsStore::apply(Loaded &file, const std::string &path, const char *key,
                          const std::string &value, Kind kind) {
    if (!file.unreadable.empty())
        return;
    if (auto entry = settings_text::findEntry(file.text, key)) {
        if (keepsLine(path, key, settings_text::valueOf(file.text, *entry), value, kind))
            return;
    }
    settings_text::setValue(file.text, key, value);
}

// Empty when saved, or when there was nothing to save.
std::string SettingsStore::save(const std::string &path, const Loaded &file) {
    if (!file.unreadable.empty())
        return "the old file cannot be read (" + file.unreadable + ") and is kept as it is";
    if (file.text == file.original)
        return "";
    if (file.readOnly)
        return "the file is read-only and is kept as it is";
    std::string reason;
    if (!ops_.replace(path, file.text, file.mode, reason))
        return reason.empty() ? "cannot be replaced" : reason;
    return "";
}

void SettingsStore::writeValue(const char *path, const char *key, const std::string &value,
                               Kind kind) {
    if (!path || !key || !settings_text::isStorableKey(key))
        return;
    clearLeftoversOnce(path);
    if (batching_) {
        apply(batchCopy(path), path, key, value, kind);
        return;
    }
    Loaded file = load(path);
    apply(file, path, key, value, kind);
    std::string failure = save(path, file);
    if (!failure.empty())
        report(path, 0, std::string(key) + " not saved: " + failure);
}

int SettingsStore::readInt(const char *path, const char *key, int fallback) {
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
}

bool SettingsStore::readBool(const char *path, const char *key, bool fallback) {
    std::optional<Found> found = lookUp(path, key);
    if (!found)
        return fallback;
    if (std::optional<bool> flag = settings_text::readBool(found->value))
        return *flag;
    reportUnread(path, key, *found, "is not true or false", fallback ? "true" : "false");
    return fallback;
}

const char *SettingsStore::readString(const char *path, const char *key, const char *fallback) {
    std::optional<Found> found = lookUp(path, key);
    if (!found)
        return fallback;
    // Another notation (B3/S23, a third field) reads without complaint into another rule.
    if (slot(path, key).second == slot(path, RULE_KEY).second && !isPlainRuleText(found->value))
        report(path, found->line,
               std::string(key) + " " + quoted(found->value) + " is read as survive " +
                   countsOf(found->value, false) + ", born " + countsOf(found->value, true) +
                   "; this key takes survival digits / birth digits, Conway's rule being 23/3");
    readStringResult_.swap(found->value);
    return readStringResult_.c_str();
}

void SettingsStore::writeInt(const char *path, const char *key, int value) {
    writeValue(path, key, std::to_string(value), Kind::Int);
}

void SettingsStore::writeBool(const char *path, const char *key, bool value) {
    writeValue(path, key, value ? "true" : "false", Kind::Bool);
}

void SettingsStore::writeString(const char *path, const char *key, const char *value) {
    writeValue(path, key, value ? value : "", Kind::Text);
}

void SettingsStore::beginBatch() {
    batching_ = true;
}

std::vector<SettingsSaveFailure> SettingsStore::commitBatch() {
    std::vector<SettingsSaveFailure> failures;
    for (const auto &[path, file] : pending_) {
        std::string failure = save(path, file);
        if (!failure.empty())
            failures.push_back(SettingsSaveFailure{path, failure});
    }
    pending_.clear();
    batching_ = false;
    return failures;
}

void SettingsStore::reportStrayLines() {
    for (const auto &[path, keys] : keysRead_) {
        Loaded storage;
        const Loaded &file = batching_ ? batchCopy(path) : (storage = load(path));
        if (!file.unreadable.empty())
            continue; // reported by the reads already
        for (const StrayLine &stray : strayLines(file.text, keys))
            report(path, stray.line, stray.text);
    }
    keysRead_.clear();
}

std::vector<SettingsProblem> SettingsStore::takeProblems() {
    reportStrayLines();
    std::vector<SettingsProblem> taken;
    taken.swap(problems_);
    return taken;
}

std::string problemLine(const SettingsProblem &problem) {
    std::string where = spelledOut(problem.file);
    if (problem.line > 0)
        where += ":" + std::to_string(problem.line);
    return where + ": " + problem.text;
}

std::string saveFailureLine(const SettingsSaveFailure &failure) {
    return "settings not saved to " + spelledOut(failure.file) + ": " + spelledOut(failure.reason);
}

} // namespace hostkit
