#pragma once

#include "life/initial_pattern.h"
#include "life/rule.h"
#include "settings/style_names.h"

// The configured values, one field per settings key. Filled once at start; only x and y change
// afterwards, when the plug-in stops.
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
    StyleIndex base_style;
    StyleIndex life_style;
    // Read at start and never written, like the rule: generations a board may stay empty,
    // still or repeating before it is seeded again; 0 or less: never.
    int restart_stale;
};

// Through the shell's readers: every key, its default when missing. The rule text is parsed
// into rule and not kept; restart_stale is read last.
void readSettings(const char *path, Settings &settings, char (&init)[INIT_SPEC_SIZE],
                  LifeRule &rule);
// Through the shell's writers: fourteen entries; the rule and restart_stale are never written.
void writeSettings(const char *path, const Settings &settings, const char *init);
