// The plug-in library, loaded as the shell loads one: by its path, its three exports by name.
#pragma once

#include "hostkit/plugin_module.h"

#include <windows.h>

#include <string>

struct PluginModule {
    hostkit::LoadedModule loaded;
    HMODULE handle = nullptr;
    int(__cdecl *beginPlugin)(HINSTANCE) = nullptr;
    void(__cdecl *endPlugin)(HINSTANCE) = nullptr;
    const char *(__cdecl *pluginInfo)(int) = nullptr;
};

// path: the library, or the folder holding Verdantile.dll. False with the error set.
bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error);
void unloadPluginModule(PluginModule &module);
