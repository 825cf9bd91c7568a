// The build tree's verdantile-shell runs the module the build made, so a plain run of the
// program just built needs no options.
#include "plugin_default.h"

const char *const BUILT_PLUGIN = VERDANTILE_DEFAULT_PLUGIN;
