/*
 * Turns the table of written defaults into settings-file text, one line per entry in table order.
 */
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
