// Every key of the settings file, in the order it is read at start; a stop writes the written
// ones in the same order. The plug-in reads and writes through this table, and the tests, the
// fuzz dictionaries and the facts program take their keys from it.
#pragma once

#include "plugintables/rule_text.h"
#include "settings/settings.h"

enum class SettingType { Int, Bool, Text };

// Where a value goes once read; this also decides the key's type.
enum class SettingField {
    Number,   // an int field, as read (Int)
    Flag,     // a bool field (Bool)
    Style,    // an int field holding the index of a style name (Text)
    InitSpec, // the InitSpec text, cut to fit (Text)
    Rule,     // the rule text, parsed and not kept (Text)
};

struct SettingKey {
    const char *key;      // with its colon, as the file holds it
    const char *fallback; // the default, as the file holds it
    bool written;         // saved at stop; the others are read at start only
    SettingField field;
    int Settings::*number; // Number and Style rows
    bool Settings::*flag;  // Flag rows
};

// clang-format off
inline constexpr SettingKey settingKeys[] = {
    // key                        default           written field                   number                     flag
    {"verdantile.x:",             "0",              true,  SettingField::Number,   &Settings::x,              nullptr},
    {"verdantile.y:",             "64",             true,  SettingField::Number,   &Settings::y,              nullptr},
    {"verdantile.x_padding:",     "4",              true,  SettingField::Number,   &Settings::x_padding,      nullptr},
    {"verdantile.y_padding:",     "4",              true,  SettingField::Number,   &Settings::y_padding,      nullptr},
    {"verdantile.x_num:",         "16",             true,  SettingField::Number,   &Settings::x_num,          nullptr},
    {"verdantile.y_num:",         "16",             true,  SettingField::Number,   &Settings::y_num,          nullptr},
    {"verdantile.cell_width:",    "4",              true,  SettingField::Number,   &Settings::cell_width,     nullptr},
    {"verdantile.cell_height:",   "4",              true,  SettingField::Number,   &Settings::cell_height,    nullptr},
    {"verdantile.step_interval:", "1000",           true,  SettingField::Number,   &Settings::step_interval,  nullptr},
    {"verdantile.snap_to_edge:",  "10",             true,  SettingField::Number,   &Settings::snap_to_edge,   nullptr},
    {"verdantile.always_on_top:", "true",           true,  SettingField::Flag,     nullptr,                   &Settings::always_on_top},
    {"verdantile.on_desktop:",    "false",          true,  SettingField::Flag,     nullptr,                   &Settings::on_desktop},
    {"verdantile.base_style:",    "toolbar",        true,  SettingField::Style,    &Settings::base_style,     nullptr},
    {"verdantile.life_style:",    "menu.title",     true,  SettingField::Style,    &Settings::life_style,     nullptr},
    {"verdantile.init:",          "random(30/100)", true,  SettingField::InitSpec, nullptr,                   nullptr},
    {RULE_KEY,                    "23/3",           false, SettingField::Rule,     nullptr,                   nullptr},
    {"verdantile.restart_stale:", "0",              false, SettingField::Number,   &Settings::restart_stale,  nullptr},
};
// clang-format on

inline constexpr SettingType settingType(const SettingKey &k) {
    return k.field == SettingField::Number ? SettingType::Int
           : k.field == SettingField::Flag ? SettingType::Bool
                                           : SettingType::Text;
}

// "int", "bool" or "text", as the facts program prints a type.
inline const char *settingTypeName(SettingType type) {
    switch (type) {
    case SettingType::Int: return "int";
    case SettingType::Bool: return "bool";
    case SettingType::Text: return "text";
    }
    return "text";
}
