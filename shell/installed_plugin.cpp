// The installed verdantile-shell knows no module path of its own: it finds its install folders
// relative to its executable (user_folder.cpp), so nothing of the build it came from is in it.
#include "plugin_default.h"

const char *const BUILT_PLUGIN = nullptr;
