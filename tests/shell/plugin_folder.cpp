/*
 * Fills a temporary folder with the built plug-in and composes the arguments that run a saved
 * script on it.
 */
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
