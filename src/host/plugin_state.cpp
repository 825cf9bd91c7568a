/*
 * Defines the single shared state; static storage starts its window handle null.
 */
#include "host/plugin_state.h"

PluginState pluginState;
