#pragma once

// One of the shell's nine style items, 1 to 9, as GetSettingPtr takes it.
using StyleIndex = int;

// First row whose name matches ignoring ASCII case; 1 ("toolbar") when none does.
StyleIndex styleIndexFromName(const char *name);
// The table's own spelling; "toolbar" for an index no row has.
const char *styleNameFromIndex(StyleIndex index);
