// The shells' settings file: the six readers and writers the plug-in calls, over a text file of
// "key: value" lines (the text rules are settings_text.h). Every read looks at the file afresh,
// or, during a batch, at the batch's copy of it. The file system is a record of operations each
// shell fills in, so both shells read, keep and save a file alike.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

struct FileRead {
    enum Outcome { Read, Missing, Failed } outcome = Missing;
    std::string text;
    std::string reason;           // Failed: why, as one line
    std::optional<unsigned> mode; // Read: the permission bits, for the replacement
    bool readOnly = false;        // Read: marked not to be written (no write bit; the attribute)
};

// What the store needs of the file system.
struct SettingsFileOps {
    // Never blocks: a named pipe, device or folder is refused without being read.
    FileRead (*read)(const std::string &path);
    // Replaces the file the path names (at the end of its links, where the system has them)
    // with the text, atomically, through a temporary file of this save's own in the target's
    // folder. False with the reason when the old file is left as it was.
    bool (*replace)(const std::string &path, const std::string &text, std::optional<unsigned> mode,
                    std::string &reason);
    // Removes the temporary files that saves of processes now gone left beside the target.
    void (*removeLeftovers)(const std::string &path);
};

// What reading met and could not use, and lone writes that were not saved.
struct SettingsProblem {
    std::string file;
    int line; // counted from 1; 0 for the file as a whole
    std::string text;
};

struct SettingsSaveFailure {
    std::string file;
    std::string reason;
};

// As both shells print them: "file:line: text" (no line for the whole file) and
// "settings not saved to file: reason".
std::string problemLine(const SettingsProblem &problem);
std::string saveFailureLine(const SettingsSaveFailure &failure);

// A write never replaces a file that could not be read: that would lose what the file holds;
// nor one marked read-only: its owner asked for it to stay as it is.
// A value that does not read as its type is reported and its line kept until the plug-in
// writes a value of its own there; writing back the very default the read handed out is not one.
class SettingsStore {
  public:
    explicit SettingsStore(const SettingsFileOps &ops) : ops_(ops) {}

    int readInt(const char *path, const char *key, int fallback);
    bool readBool(const char *path, const char *key, bool fallback);
    // Valid until the next read: the plug-in copies it before calling again.
    const char *readString(const char *path, const char *key, const char *fallback);
    void writeInt(const char *path, const char *key, int value);
    void writeBool(const char *path, const char *key, bool value);
    void writeString(const char *path, const char *key, const char *value);

    // From begin to commit, each file is read once, at its first read or write, and writes
    // change that copy, which reads see; the commit then replaces each changed file once. The
    // commit answers one failure for each file it could not save.
    void beginBatch();
    std::vector<SettingsSaveFailure> commitBatch();

    // Each problem once, oldest first, removed as they are taken. Taking them first adds the
    // lines of each file read since the last take that look meant for the plug-in but hold no
    // key it read (see stray_settings.h), so a shell that takes them after a start has them all.
    std::vector<SettingsProblem> takeProblems();

  private:
    enum class Kind { Int, Bool, Text };
    // A file as it was read and as the writes so far would leave it.
    struct Loaded {
        std::string original; // as read, to skip a save that would change nothing
        std::string text;
        std::optional<unsigned> mode;
        bool readOnly = false;
        std::string unreadable; // why the old file could not be read: nothing is saved over it
    };
    struct Found {
        std::string value;
        int line;
    };

    void report(const std::string &file, int line, const std::string &text);
    void reportStrayLines();
    Loaded load(const std::string &path);
    Loaded &batchCopy(const std::string &path);
    void clearLeftoversOnce(const std::string &path);
    std::optional<Found> lookUp(const char *path, const char *key);
    void reportUnread(const char *path, const char *key, const Found &found,
                      const std::string &expected, const std::string &fallback);
    bool keepsLine(const std::string &path, const char *key, const std::string &current,
                   const std::string &value, Kind kind) const;
    void apply(Loaded &file, const std::string &path, const char *key, const std::string &value,
               Kind kind);
    std::string save(const std::string &path, const Loaded &file);
    void writeValue(const char *path, const char *key, const std::string &value, Kind kind);

    SettingsFileOps ops_;
    bool batching_ = false;
    std::map<std::string, Loaded> pending_; // by path as the plug-in passes it, while batching
    std::vector<SettingsProblem> problems_;
    // (path, key in lower case) -> the default a read gave for a value it could not read
    std::map<std::pair<std::string, std::string>, std::string> defaultsGiven_;
    std::set<std::string> cleared_; // paths whose leftovers this run has removed
    std::map<std::string, std::set<std::string>> keysRead_; // path -> keys, as slot() has them
    std::string readStringResult_;
};

} // namespace hostkit
