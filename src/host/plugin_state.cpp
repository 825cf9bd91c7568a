// The one module-wide state, zero-initialised before beginPlugin fills it.
#include "host/plugin_state.h"

PluginState pluginState;
