// Wine is given the private prefix and settings of the build's Wine stage when the environment
// has none, so the cases also run by hand under a display of one's own.
#include "host.h"

#include "desktop_host.h"
#include "plugin_files.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

const Host STANDIN_HOST{"Standin", false, "Verdantile.so"};
const Host WINE_HOST{"Wine", true, "Verdantile.dll"};
const Host DESKTOP_HOST{"Desktop", false, "Verdantile.so"};

namespace {

// Generous: Wine starts in a second or two, and no script runs longer than a few seconds.
constexpr int TIME_LIMIT_SECONDS = 90;

bool isWine(const Host &host) {
    return &host == &WINE_HOST;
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
    const fs::path source = isWine(host) ? VERDANTILE_WINDOWS_PLUGIN_DIR : VERDANTILE_PLUGIN_DIR;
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
    setDefault("WINEPREFIX", VERDANTILE_WINE_PREFIX);
    setDefault("WINEDEBUG", "-all");
    setDefault("WINEDLLOVERRIDES", "mscoree,mshtml=");
    std::vector<std::string> args{"wine",     VERDANTILE_TEST_SHELL,
                                  "--plugin", windowsPath(folder_.path()),
                                  "--script", hostPath("script.txt")};
    if (normalWindow)
        args.push_back("--normal-window");
    return runProgram(args, TIME_LIMIT_SECONDS);
}
