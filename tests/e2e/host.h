// The hosts the end-to-end cases run against: verdantile-shell over the stand-in (virtual
// time), the Win32 test shell blackbox.exe running Verdantile.dll under Wine (real time; the
// 32-bit build and the 64-bit one, each in a prefix of its own), and
// verdantile-shell with its window on the X display, given the real pointer (virtual time).
#pragma once

#include "run_program.h"
#include "temp_folder.h"
#include "text_lines.h"

#include <string>
#include <vector>

struct Host {
    const char *name;       // the test-name suffix
    bool realTime;          // timers run on the wall clock: counts get margins
    const char *moduleFile; // the plug-in library in its folder
};

extern const Host STANDIN_HOST;
extern const Host WINE_HOST;   // the 32-bit test shell and DLL
extern const Host WINE64_HOST; // the 64-bit ones
extern const Host DESKTOP_HOST;

// A fresh copy of the host's plug-in folder (the library and the sample patterns, no settings).
class PluginCopy {
  public:
    explicit PluginCopy(const Host &host);

    const TempFolder &folder() const { return folder_; }
    // A file of the folder as the host's program names it in a script.
    std::string hostPath(const std::string &name) const;
    void write(const std::string &name, const std::string &text) const {
        folder_.write(name, text);
    }
    void writeSettings(const std::string &text) const { write("Verdantile.rc", text); }
    std::string readSettings() const { return folder_.read("Verdantile.rc"); }
    bool hasSettings() const;

    // Runs the host's program on this folder with the script.
    // normalWindow: the Win32 test shell opens a plain window of its own first, which the
    // plug-in's window stacks against (the other hosts have none to open).
    Finished run(const std::string &script, bool normalWindow = false) const;

  private:
    const Host &host_;
    TempFolder folder_;
};
