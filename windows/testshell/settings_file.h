// The settings file's writes during a batch are saved together, once, when it ends.
#pragma once

void beginSettingsBatch();
void endSettingsBatch();
