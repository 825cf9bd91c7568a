// The shell's style items by name. Names in the settings file may be in any letter case; they
// are written back in the table's spelling.

#include "settings/style_names.h"

#include "settings/ascii_case.h"

namespace {

struct StyleName {
    const char *name;
    StyleIndex index;
};

// clang-format off
const StyleName styleNameTable[] = {
    // name                     index
    {"toolbar",                   1},
    {"toolbar.button",            2},
    {"toolbar.button.pressed",    3},
    {"toolbar.label",             4},
    {"toolbar.windowlabel",       5},
    {"toolbar.clock",             6},
    {"menu.title",                7},
    {"menu.frame",                8},
    {"menu.hilite",               9},
};
// clang-format on

} // namespace

StyleIndex styleIndexFromName(const char *name) {
    if (!name)
        return 1;
    for (const StyleName &row : styleNameTable) {
        if (equalsIgnoringAsciiCase(row.name, name))
            return row.index;
    }
    return 1;
}

const char *styleNameFromIndex(StyleIndex index) {
    for (const StyleName &row : styleNameTable) {
        if (row.index == index)
            return row.name;
    }
    return "toolbar";
}
