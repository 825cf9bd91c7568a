// A fresh copy of the plug-in folder the build makes (the module and the sample patterns, no
// settings file), and the shell run on it in virtual time without drawing.
#pragma once

#include "shell_process.h"
#include "temp_folder.h"
#include "text_lines.h"

#include <string>
#include <vector>

class PluginFolder {
  public:
    PluginFolder();

    const TempFolder &folder() const { return folder_; }
    std::string settingsFile() const { return folder_.file("Verdantile.rc"); }
    void writeSettings(const std::string &text) const { folder_.write("Verdantile.rc", text); }
    std::string readSettings() const { return folder_.read("Verdantile.rc"); }

    // --plugin this folder --virtual-time --no-render --script (the script, saved here).
    std::vector<std::string> shellArgs(const std::string &script) const;
    Finished run(const std::string &script) const { return runShell(shellArgs(script)); }

  private:
    TempFolder folder_;
};
