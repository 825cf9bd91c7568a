// The lines of the file a stop writes into an empty folder, from the key table's written rows.
#include "default_settings.h"

std::string settingLine(const DefaultSetting &setting) {
    return std::string(setting.key) + " " + setting.value;
}

std::string defaultSettingsFile() {
    std::string file;
    for (const DefaultSetting &setting : defaultSettings)
        file += settingLine(setting) + "\n";
    return file;
}
