// The plug-in's name: its window class, its settings file's stem, its message boxes' caption. A
// shell that looks for the plug-in's window takes the class name from here.
#pragma once

inline constexpr char PLUGIN_NAME[] = "Verdantile";
