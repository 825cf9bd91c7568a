// Settings keys with their types and defaults, read at start and written at stop through the
// shell's functions. The order of the tables is the order of the calls and of new lines in the
// file. The reader limits no value: what a value may do is decided where it is used.

#include "settings/settings.h"

#include "host/platform.h"
#include "life/format_bounded.h"

namespace {

struct IntKey {
    const char *key;
    int Settings::*field;
    int fallback;
};

// clang-format off
const IntKey intKeys[] = {
    // key                         field                       default
    {"verdantile.x:",               &Settings::x,               0},
    {"verdantile.y:",               &Settings::y,               64},
    {"verdantile.x_padding:",       &Settings::x_padding,       4},
    {"verdantile.y_padding:",       &Settings::y_padding,       4},
    {"verdantile.x_num:",           &Settings::x_num,           16},
    {"verdantile.y_num:",           &Settings::y_num,           16},
    {"verdantile.cell_width:",      &Settings::cell_width,      4},
    {"verdantile.cell_height:",     &Settings::cell_height,     4},
    {"verdantile.step_interval:",   &Settings::step_interval,   1000},
    {"verdantile.snap_to_edge:",    &Settings::snap_to_edge,    10},
};
// clang-format on

struct StyleKey {
    const char *key;
    StyleIndex Settings::*field;
    const char *fallback;
};

// clang-format off
const StyleKey styleKeys[] = {
    // key                         field                       default
    {"verdantile.base_style:",      &Settings::base_style,      "toolbar"},
    {"verdantile.life_style:",      &Settings::life_style,      "menu.title"},
};
// clang-format on

const char *const ALWAYS_ON_TOP_KEY = "verdantile.always_on_top:";
const char *const INIT_KEY = "verdantile.init:";
const char *const INIT_DEFAULT = "random(30/100)";
const char *const RULE_KEY = "verdantile.variation:";
const char *const RULE_DEFAULT = "23/3";
const char *const RESTART_STALE_KEY = "verdantile.restart_stale:";

} // namespace

void readSettings(const char *path, Settings &settings, char (&init)[INIT_SPEC_SIZE],
                  LifeRule &rule) {
    for (const IntKey &k : intKeys)
        settings.*k.field = ReadInt(path, k.key, k.fallback);
    settings.always_on_top = ReadBool(path, ALWAYS_ON_TOP_KEY, true);
    // ReadString's text lives only until the next shell call: use it at once.
    for (const StyleKey &k : styleKeys)
        settings.*k.field = styleIndexFromName(ReadString(path, k.key, k.fallback));
    const char *text = ReadString(path, INIT_KEY, INIT_DEFAULT);
    formatBounded(init, sizeof init, "%s", text ? text : "");
    text = ReadString(path, RULE_KEY, RULE_DEFAULT);
    parseRule(text ? text : "", rule);
    settings.restart_stale = ReadInt(path, RESTART_STALE_KEY, 0);
}

void writeSettings(const char *path, const Settings &settings, const char *init) {
    for (const IntKey &k : intKeys)
        WriteInt(path, k.key, settings.*k.field);
    WriteBool(path, ALWAYS_ON_TOP_KEY, settings.always_on_top);
    for (const StyleKey &k : styleKeys)
        WriteString(path, k.key, styleNameFromIndex(settings.*k.field));
    WriteString(path, INIT_KEY, init);
}
