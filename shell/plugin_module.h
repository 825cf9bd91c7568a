// The plug-in module as the shell loads it: a shared library found by path, its three exports
// looked up by name, as the Windows shell does with the DLL.
#pragma once

#include "hostkit/plugin_module.h"
#include "standin/win32.h"

#include <string>

struct PluginModule {
    hostkit::LoadedModule loaded;
    std::string path; // absolute
    HINSTANCE instance = nullptr;
    int (*beginPlugin)(HINSTANCE) = nullptr;
    void (*endPlugin)(HINSTANCE) = nullptr;
    const char *(*pluginInfo)(int) = nullptr;
};

// path: the library, or the folder holding Verdantile.so. False with a one-line reason naming
// the file when it cannot be loaded or lacks an export.
bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error);
void unloadPluginModule(PluginModule &module);
