// The fourteen entries a stop writes when nothing was configured, in the order they are written:
// one table for every test that checks a saved file or the calls that read and write it.
#pragma once

#include <string>

struct DefaultSetting {
    const char *key;   // with its colon
    const char *type;  // the shell's reader and writer for it: Int, Bool or String
    const char *value; // as the settings file holds it
};

// clang-format off
inline constexpr DefaultSetting defaultSettings[] = {
    // key                          type       value
    {"verdantile.x:",               "Int",     "0"},
    {"verdantile.y:",               "Int",     "64"},
    {"verdantile.x_padding:",       "Int",     "4"},
    {"verdantile.y_padding:",       "Int",     "4"},
    {"verdantile.x_num:",           "Int",     "16"},
    {"verdantile.y_num:",           "Int",     "16"},
    {"verdantile.cell_width:",      "Int",     "4"},
    {"verdantile.cell_height:",     "Int",     "4"},
    {"verdantile.step_interval:",   "Int",     "1000"},
    {"verdantile.snap_to_edge:",    "Int",     "10"},
    {"verdantile.always_on_top:",   "Bool",    "true"},
    {"verdantile.base_style:",      "String",  "toolbar"},
    {"verdantile.life_style:",      "String",  "menu.title"},
    {"verdantile.init:",            "String",  "random(30/100)"},
};
// clang-format on

// The entry as the file holds it: "verdantile.x: 0".
std::string settingLine(const DefaultSetting &setting);

// The whole file a stop writes into an empty folder, LF line ends.
std::string defaultSettingsFile();
