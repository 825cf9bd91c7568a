// A plug-in folder for a test: everything the build put in its folder but the settings file,
// so each test starts from its defaults.
#include "plugin_files.h"

namespace fs = std::filesystem;

void copyPluginFiles(const fs::path &source, const TempFolder &folder) {
    for (const fs::directory_entry &entry : fs::directory_iterator(source)) {
        if (entry.path().filename() != "Verdantile.rc")
            fs::copy(entry.path(), folder.path() / entry.path().filename());
    }
}
