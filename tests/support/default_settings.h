// The entries a stop writes when nothing was configured, in the order they are written, taken
// from the plug-in's key table: one list for every test that checks a saved file or the calls
// that read and write it.
#pragma once

#include "settings/setting_keys.h"

#include <array>
#include <cstddef>
#include <string>

struct DefaultSetting {
    const char *key;   // with its colon
    const char *type;  // the shell's reader and writer for it: Int, Bool or String
    const char *value; // as the settings file holds it
};

namespace default_settings_detail {

constexpr const char *shellFunctionType(SettingType type) {
    return type == SettingType::Int ? "Int" : type == SettingType::Bool ? "Bool" : "String";
}

constexpr std::size_t writtenCount() {
    std::size_t count = 0;
    for (const SettingKey &k : settingKeys)
        count += k.written ? 1 : 0;
    return count;
}

constexpr std::array<DefaultSetting, writtenCount()> writtenDefaults() {
    std::array<DefaultSetting, writtenCount()> settings{};
    std::size_t i = 0;
    for (const SettingKey &k : settingKeys) {
        if (k.written)
            settings[i++] = {k.key, shellFunctionType(settingType(k)), k.fallback};
    }
    return settings;
}

} // namespace default_settings_detail

// The written keys of the table with their defaults, fixed at compile time.
inline constexpr auto defaultSettings = default_settings_detail::writtenDefaults();

// The entry as the file holds it: "verdantile.x: 0".
std::string settingLine(const DefaultSetting &setting);

// The whole file a stop writes into an empty folder, LF line ends.
std::string defaultSettingsFile();
