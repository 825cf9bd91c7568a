// The shell's six settings functions, forwarding to the host kit's settings store over the
// POSIX file system (settings_io). Saves fail once at an armed step when a test asks for it.
#include "call_log.h"
#include "settings_io.h"
#include "state.h"

namespace standin::detail {

namespace {

bool replaceThroughLinks(const std::string &path, const std::string &text,
                         std::optional<unsigned> mode, std::string &reason) {
    std::optional<std::string> target = saveTarget(path, reason);
    if (!target)
        return false;
    std::optional<SettingsWriteStep> fault;
    State &s = state();
    if (s.failSettingsWrite) {
        s.failSettingsWrite = false;
        fault = s.failSettingsWriteStep;
    }
    return replaceSettingsFile(*target, text, mode, fault, reason);
}

const hostkit::SettingsFileOps posixOps = {readSettingsFile, replaceThroughLinks, removeLeftovers};

} // namespace

const hostkit::SettingsFileOps &posixSettingsFiles() {
    return posixOps;
}

} // namespace standin::detail

namespace standin {

std::vector<SettingsProblem> takeSettingsProblems() {
    return detail::state().settings.takeProblems();
}

void beginSettingsBatch() {
    detail::state().settings.beginBatch();
}

std::vector<SettingsSaveFailure> commitSettingsBatch() {
    return detail::state().settings.commitBatch();
}

} // namespace standin

using namespace standin::detail;

int ReadInt(const char *path, const char *key, int fallback) {
    return guarded<int>(fallback, [&] {
        logCall("ReadInt", Text{path}, Text{key}, fallback);
        return state().settings.readInt(path, key, fallback);
    });
}

bool ReadBool(const char *path, const char *key, bool fallback) {
    return guarded<bool>(fallback, [&] {
        logCall("ReadBool", Text{path}, Text{key}, fallback);
        return state().settings.readBool(path, key, fallback);
    });
}

const char *ReadString(const char *path, const char *key, const char *fallback) {
    return guarded<const char *>(fallback, [&] {
        logCall("ReadString", Text{path}, Text{key}, Text{fallback});
        return state().settings.readString(path, key, fallback);
    });
}

void WriteInt(const char *path, const char *key, int value) {
    guardedVoid([&] {
        logCall("WriteInt", Text{path}, Text{key}, value);
        state().settings.writeInt(path, key, value);
    });
}

void WriteBool(const char *path, const char *key, bool value) {
    guardedVoid([&] {
        logCall("WriteBool", Text{path}, Text{key}, value);
        state().settings.writeBool(path, key, value);
    });
}

void WriteString(const char *path, const char *key, const char *value) {
    guardedVoid([&] {
        logCall("WriteString", Text{path}, Text{key}, Text{value});
        state().settings.writeString(path, key, value);
    });
}
