#pragma once

#include "life/initial_pattern.h"
#include "life/rule.h"
#include "settings/style_names.h"

// The configured values, one field per settings key (settings/setting_keys.h). Filled once at
// start; only x and y change afterwards, when the plug-in stops.
struct Settings {
    int x;
    int y;
    int x_padding;
    int y_padding;
    int x_num;
    int y_num;
    int cell_width;
    int cell_height;
    int step_interval;
    int snap_to_edge; // 0 or less: no snapping
    bool always_on_top;
    bool on_desktop; // below every window, on every desktop; always_on_top then does nothing
    StyleIndex base_style;
    StyleIndex life_style;
    char init[INIT_SPEC_SIZE]; // the configured InitSpec
    // Read at start and never written: the rule, and the generations a board may stay empty,
    // still or repeating before it is seeded again (0 or less: never).
    LifeRule variation;
    int restart_stale;
};

// Through the shell's readers, every key of the table in its order, its default when missing.
void readSettings(const char *path, Settings &settings);
// Through the shell's writers, the table's written keys in its order.
void writeSettings(const char *path, const Settings &settings);
