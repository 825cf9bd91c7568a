#pragma once

#include "platform/platform.h"
#include "settings/settings.h"

// Window and cell sizes come from settings of any sign and size: computed in 64 bits and
// saturated to the int range, so no value overflows.
int windowWidth(const Settings &settings);
int windowHeight(const Settings &settings);
RECT cellRect(const Settings &settings, int row, int col);
