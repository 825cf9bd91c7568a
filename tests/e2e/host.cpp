// The two Wine hosts run their own build's test shell and DLL (windows and windows64 presets),
// each in the private prefix made for its architecture by the Wine stage's fixture: a 64-bit
// program needs a 64-bit prefix, and the 32-bit one runs in a 32-bit prefix as on a 32-bit
// system. Wine's debug output and installers are off unless the environment says otherwise, so
// the cases also run by hand under a display of one's own.
#include "host.h"

#include "desktop_host.h"
#include "plugin_files.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

const Host STANDIN_HOST{"Standin", false, "Verdantile.so"};
const Host WINE_HOST{"Wine", true, "Verdantile.dll"};
const Host WINE64_HOST{"Wine64", true, "Verdantile.dll"};
const Host DESKTOP_HOST{"Desktop", false, "Verdantile.so"};

namespace {

// Generous: Wine starts in a second or two, and no script runs longer than a few seconds.
constexpr int TIME_LIMIT_SECONDS = 90;

struct WineBuild {
    const char *pluginDir;
    const char *testShell;
    const char *prefix;
};

const WineBuild WINE32_BUILD{VERDANTILE_WINDOWS_PLUGIN_DIR, VERDANTILE_TEST_SHELL,
                             VERDANTILE_WINE_PREFIX};
const WineBuild WINE64_BUILD{VERDANTILE_WINDOWS64_PLUGIN_DIR, VERDANTILE_TEST_SHELL64,
                             VERDANTILE_WINE64_PREFIX};

// The Windows build a host runs, or null for the hosts that load Verdantile.so.
const WineBuild *wineBuild(const Host &host) {
    if (&host == &WINE_HOST)
        return &WINE32_BUILD;
    if (&host == &WINE64_HOST)
        return &WINE64_BUILD;
    return nullptr;
}

bool isWine(const Host &host) {
    return wineBuild(host) != nullptr;
}

// Wine maps the Unix root to drive Z:.
std::string windowsPath(const fs::path &path) {
    std::string text = "Z:" + fs::absolute(path).lexically_normal().string();
    for (char &c : text) {
        if (c == '/')
            c = '\\';
    }
    return text;
}

void setDefault(const char *name, const char *value) {
    setenv(name, value, 0);
}

} // namespace

PluginCopy::PluginCopy(const Host &host) : host_(host) {
    const WineBuild *wine = wineBuild(host);
    const fs::path source = wine ? wine->pluginDir : VERDANTILE_PLUGIN_DIR;
    copyPluginFiles(source, folder_);
}

std::string PluginCopy::hostPath(const std::string &name) const {
    const fs::path path = folder_.path() / name;
    return isWine(host_) ? windowsPath(path) : path.string();
}

bool PluginCopy::hasSettings() const {
    return fs::exists(folder_.path() / "Verdantile.rc");
}

Finished PluginCopy::run(const std::string &script, bool normalWindow) const {
    write("script.txt", script);
    if (&host_ == &DESKTOP_HOST)
        return runOnDesktop(
            {VERDANTILE_SHELL, "--plugin", folder_.path().string(), "--virtual-time", "--desktop"},
            script, TIME_LIMIT_SECONDS);
    if (!isWine(host_))
        return runProgram({VERDANTILE_SHELL, "--plugin", folder_.path().string(), "--virtual-time",
                           "--no-render", "--script", hostPath("script.txt")},
                          TIME_LIMIT_SECONDS);
    const WineBuild &wine = *wineBuild(host_);
    setDefault("WINEDEBUG", "-all");
    setDefault("WINEDLLOVERRIDES", "mscoree,mshtml=");
    std::vector<std::string> args{"env",      std::string("WINEPREFIX=") + wine.prefix,
                                  "wine",     wine.testShell,
                                  "--plugin", windowsPath(folder_.path()),
                                  "--script", hostPath("script.txt")};
    if (normalWindow)
        args.push_back("--normal-window");
    return runProgram(args, TIME_LIMIT_SECONDS);
}
