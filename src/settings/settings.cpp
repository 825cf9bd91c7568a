// Reading and writing walk the key table (settings/setting_keys.h): its order is the order of
// the calls and of new lines in the file. The reader limits no value: what a value may do is
// decided where it is used. Defaults are kept as the file would hold them, so an int default is
// read back from its text here.

#include "settings/settings.h"

#include "life/format_bounded.h"
#include "platform/platform.h"
#include "settings/setting_keys.h"

#include <cstdlib>
#include <cstring>

namespace {

int numberDefault(const SettingKey &k) {
    return int(std::strtol(k.fallback, nullptr, 10));
}

bool flagDefault(const SettingKey &k) {
    return std::strcmp(k.fallback, "true") == 0;
}

// ReadString's text lives only until the next shell call: each use takes it at once.
void readKey(const char *path, const SettingKey &k, Settings &settings) {
    switch (k.field) {
    case SettingField::Number: settings.*k.number = ReadInt(path, k.key, numberDefault(k)); break;
    case SettingField::Flag: settings.*k.flag = ReadBool(path, k.key, flagDefault(k)); break;
    case SettingField::Style:
        settings.*k.number = styleIndexFromName(ReadString(path, k.key, k.fallback));
        break;
    case SettingField::InitSpec: {
        const char *text = ReadString(path, k.key, k.fallback);
        formatBounded(settings.init, sizeof settings.init, "%s", text ? text : "");
        break;
    }
    case SettingField::Rule: {
        const char *text = ReadString(path, k.key, k.fallback);
        parseRule(text ? text : "", settings.variation);
        break;
    }
    }
}

void writeKey(const char *path, const SettingKey &k, const Settings &settings) {
    switch (k.field) {
    case SettingField::Number: WriteInt(path, k.key, settings.*k.number); break;
    case SettingField::Flag: WriteBool(path, k.key, settings.*k.flag); break;
    case SettingField::Style:
        WriteString(path, k.key, styleNameFromIndex(settings.*k.number));
        break;
    case SettingField::InitSpec: WriteString(path, k.key, settings.init); break;
    case SettingField::Rule: break; // the parsed rule has no text to write back
    }
}

} // namespace

void readSettings(const char *path, Settings &settings) {
    for (const SettingKey &k : settingKeys)
        readKey(path, k, settings);
}

void writeSettings(const char *path, const Settings &settings) {
    for (const SettingKey &k : settingKeys) {
        if (k.written)
            writeKey(path, k, settings);
    }
}
