// A copy of the plug-in folder the build made, and the arguments that run verdantile-shell on it
// with a script, in virtual time and without a view.
#include "plugin_folder.h"

#include "plugin_files.h"

PluginFolder::PluginFolder() {
    copyPluginFiles(VERDANTILE_PLUGIN_DIR, folder_);
}

std::vector<std::string> PluginFolder::shellArgs(const std::string &script) const {
    folder_.write("script.txt", script);
    return {"--plugin", folder_.path().string(),   "--virtual-time", "--no-render",
            "--script", folder_.file("script.txt")};
}
