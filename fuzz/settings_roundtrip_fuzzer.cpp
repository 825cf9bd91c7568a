// The stand-in's settings file round trip: a settings file of any bytes, one value written to
// one of the plug-in's keys (alone, or in a batch as a stop writes), then read back. The value
// must read back as written (in its stored form), every other key must keep its value, and no
// byte outside the value's place may change: an added line only ever follows the old text.
//
// Input: byte 0 picks the key from the plug-in's table; byte 1 holds flags (bits 0-1 the type:
// integer, boolean, text; bit 2 a batch; bit 3 read the key with its type first; bit 4 that read's
// default is the value written; bit 5 the key in capitals); then the value up to the first NUL; the
// rest is the file.
#include "hostkit/settings_text.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "settings/setting_keys.h"
#include "standin/process.h"
#include "standin/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t KEY_COUNT = sizeof settingKeys / sizeof settingKeys[0];

enum Kind { INTEGER, BOOLEAN, TEXT };

const ScratchFolder &folder() {
    static const ScratchFolder scratch;
    return scratch;
}

std::string readBack(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lower(std::string text) {
    for (char &c : text)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return text;
}

// Names the broken check's line, so a finding says which property failed.
void check(bool ok, int line = __builtin_LINE()) {
    if (ok)
        return;
    std::fprintf(stderr, "settings round trip: check on line %d failed\n", line);
    std::abort();
}

// Every key's value as the first line with it gives it.
std::map<std::string, std::string> valuesOf(const std::string &text) {
    std::map<std::string, std::string> values;
    for (const std::string &key : settings_text::keysOf(text)) {
        std::string name = lower(key);
        if (values.count(name))
            continue;
        auto entry = settings_text::findEntry(text, key);
        if (!entry)
            check(false); // a listed key must be found again
        values[name] = settings_text::valueOf(text, *entry);
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    std::string key = settingKeys[data[0] % KEY_COUNT].key;
    const unsigned flags = data[1];
    const Kind kind = (flags & 3) == 0 ? INTEGER : (flags & 3) == 1 ? BOOLEAN : TEXT;
    const bool batch = flags & 4, readFirst = flags & 8, defaultIsValue = flags & 16;
    if (flags & 32) {
        for (char &c : key)
            c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    const char *rest = reinterpret_cast<const char *>(data) + 2;
    const std::size_t restSize = size - 2;
    const char *nul = static_cast<const char *>(std::memchr(rest, 0, restSize));
    const std::string valueText(rest, nul ? std::size_t(nul - rest) : restSize);
    const std::string before = nul ? std::string(nul + 1, restSize - (nul - rest) - 1) : "";

    const std::string path = folder().file("Verdantile.rc");
    folder().write("Verdantile.rc", before);
    standin::reset();

    const int number = settings_text::readInt(valueText).value_or(int(valueText.size()) - 7);
    const bool flag = !valueText.empty() && (valueText[0] & 1);
    if (readFirst && kind == INTEGER)
        ReadInt(path.c_str(), key.c_str(), defaultIsValue ? number : number ^ 1);
    if (readFirst && kind == BOOLEAN)
        ReadBool(path.c_str(), key.c_str(), defaultIsValue ? flag : !flag);

    if (batch)
        standin::beginSettingsBatch();
    if (kind == INTEGER)
        WriteInt(path.c_str(), key.c_str(), number);
    else if (kind == BOOLEAN)
        WriteBool(path.c_str(), key.c_str(), flag);
    else
        WriteString(path.c_str(), key.c_str(), valueText.c_str());
    const std::string pending = ReadString(path.c_str(), key.c_str(), "");
    if (batch) {
        check(readBack(path) == before); // held until the commit
        check(standin::commitSettingsBatch().empty());
    }
    // A line the reads could not use, or the count of such lines past the reported ones; never
    // a failed save, which is also a problem of the whole file (line 0).
    for (const standin::SettingsProblem &problem : standin::takeSettingsProblems())
        check(problem.line > 0 || problem.text.find(" more lines like these") != std::string::npos);
    check(!std::filesystem::exists(path + ".saving"));
    const std::string after = readBack(path);
    check(ReadString(path.c_str(), key.c_str(), "") == pending);

    // The key reads back as written, unless its old value could not be read as its type and
    // the write only carried back the default that read gave.
    std::map<std::string, std::string> old = valuesOf(before), now = valuesOf(after);
    const std::string name = lower(settings_text::normalKey(key));
    auto oldValue = old.find(name);
    auto newValue = now.find(name);
    check(newValue != now.end());
    const std::string &value = newValue->second;
    const bool kept = oldValue != old.end() && value == oldValue->second;
    if (kind == INTEGER)
        check(settings_text::readInt(value) == number ||
              (kept && readFirst && defaultIsValue && !settings_text::readInt(value)));
    else if (kind == BOOLEAN)
        check(settings_text::readBool(value) == flag ||
              (kept && readFirst && defaultIsValue && !settings_text::readBool(value)));
    else
        check(value == settings_text::storedValue(valueText));

    // Every other key keeps its value, and no other key appears or goes.
    old.erase(name);
    now.erase(name);
    check(old == now);

    // Only the value's place changes; a new line follows the whole old text.
    if (auto entry = settings_text::findEntry(before, key)) {
        check(after.compare(0, entry->colon + 1, before, 0, entry->colon + 1) == 0);
        const std::size_t tail = before.size() - entry->valueEnd;
        check(after.size() >= tail + entry->colon + 1 &&
              after.compare(after.size() - tail, tail, before, entry->valueEnd, tail) == 0);
    } else {
        check(after.compare(0, before.size(), before) == 0);
    }
    standin::reset();
    return 0;
}
