// An installed verdantile-shell finds its data folder by a path relative to its own executable
// (/proc/self/exe), so an install or an unpacked package works wherever its root is. The user's
// folder is where the plug-in writes its settings, so it can never be the read-only data folder:
// each start copies in what the user lacks. The module goes in under a temporary name and is
// renamed over the old one, so a shell still running the old module keeps it intact; every
// other file is left alone once present (a symbolic link too), so edited patterns and the
// settings survive upgrades.
#include "user_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char MODULE_NAME[] = "Verdantile.so";

bool sameContents(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec)
        return false;
    std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
    return left && right &&
           std::equal(std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(right));
}

bool userDataHome(fs::path &home, std::string &error) {
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        home = xdg;
        return true;
    }
    const char *user = std::getenv("HOME");
    if (!user || *user != '/') {
        error = "neither XDG_DATA_HOME nor HOME names a folder for the plug-in's files";
        return false;
    }
    home = fs::path(user) / ".local" / "share";
    return true;
}

bool replaceModule(const fs::path &from, const fs::path &folder, std::error_code &ec) {
    const fs::path target = folder / MODULE_NAME;
    if (fs::is_regular_file(target, ec) && sameContents(from, target))
        return true;
    const fs::path fresh = folder / ".Verdantile.so.new";
    fs::copy_file(from, fresh, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(fresh, target, ec);
    return !ec;
}

} // namespace

std::string installedDataFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "";
    const fs::path data = (exe.parent_path() / VERDANTILE_DATA_FROM_BIN).lexically_normal();
    return fs::is_regular_file(data / MODULE_NAME, ec) ? data.string() : "";
}

std::string userFolderPath() {
    fs::path home;
    std::string error;
    return userDataHome(home, error) ? (home / "verdantile").string() : "";
}

bool fillUserFolder(const std::string &data, std::string &folder, bool &made, std::string &error) {
    fs::path home;
    if (!userDataHome(home, error))
        return false;
    const fs::path target = home / "verdantile";
    folder = target.string();
    std::error_code ec;
    made = !fs::exists(fs::symlink_status(target, ec));
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target, ec)) {
        error = "cannot make the plug-in folder " + folder + ": " +
                (ec ? ec.message() : "not a folder");
        return false;
    }
    if (!replaceModule(fs::path(data) / MODULE_NAME, target, ec)) {
        error = "cannot put the plug-in module in " + folder + ": " + ec.message();
        return false;
    }
    fs::directory_iterator files(data, ec);
    if (ec) {
        error = "cannot read the data folder " + data + ": " + ec.message();
        return false;
    }
    for (const fs::directory_entry &entry : files) {
        const fs::path name = entry.path().filename();
        std::error_code kind;
        if (name == MODULE_NAME || !entry.is_regular_file(kind) ||
            fs::exists(fs::symlink_status(target / name, kind)))
            continue;
        fs::copy_file(entry.path(), target / name, fs::copy_options::skip_existing, ec);
        if (ec) {
            error = "cannot copy " + name.string() + " into " + folder + ": " + ec.message();
            return false;
        }
    }
    return true;
}
