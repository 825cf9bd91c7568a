// The plug-in module as the shell loads it: a shared library found by path, its three exports
// looked up by name, as the Windows shell does with the DLL.
#pragma once

#include "standin/win32.h"

#include <string>

struct PluginModule {
    void *handle = nullptr;
    std::string path; // absolute
    HINSTANCE instance = nullptr;
    int (*beginPlugin)(HINSTANCE) = nullptr;
    void (*endPlugin)(HINSTANCE) = nullptr;
    const char *(*pluginInfo)(int) = nullptr;
};

// False with a one-line reason naming the file when it cannot be loaded or lacks an export.
bool loadPluginModule(const std::string &path, PluginModule &module, std::string &error);
void unloadPluginModule(PluginModule &module);
