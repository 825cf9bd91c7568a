// The entry names the running program: by its bare name where PATH finds this very file there,
// else by its absolute path; the build tree's program (the one that runs the build's module) is
// named by path, with a line that the entry breaks when the build folder goes. The
// entry is written to a temporary file in the same folder and renamed over, so a session never
// reads half an entry. An entry without our key was written by someone else (a person, a
// desktop's settings tool) and is left alone, whether asked to write or to remove it.
#include "autostart.h"
#include "output.h"

#include "plugin_default.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void say(const std::string &line) {
    printShellError(line);
}

bool autostartFolder(fs::path &folder) {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') {
        folder = fs::path(config) / "autostart";
        return true;
    }
    const char *home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return false;
    folder = fs::path(home) / ".config" / "autostart";
    return true;
}

// The name PATH would find, when it finds this file by it; the absolute path otherwise.
std::string programName(const fs::path &exe) {
    const char *path = std::getenv("PATH");
    const std::string name = exe.filename().string();
    std::istringstream dirs(path ? path : "");
    std::error_code ec;
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty() || dir[0] != '/')
            continue; // a relative entry depends on the session's working folder
        const fs::path candidate = fs::path(dir) / name;
        if (access(candidate.c_str(), X_OK) != 0)
            continue;
        return fs::equivalent(candidate, exe, ec) ? name : exe.string();
    }
    return exe.string();
}

bool ours(const fs::path &entry) {
    std::ifstream in(entry);
    const std::string mark = std::string(AUTOSTART_MARK) + "=true";
    for (std::string line; std::getline(in, line);)
        if (line == mark)
            return true;
    return false;
}

std::string entryText(const std::string &exec) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Verdantile\n"
           "Comment=Conway's Game of Life on the desktop, started with the session\n"
           "Exec=" +
           exec +
           "\n"
           "Terminal=false\n" +
           AUTOSTART_MARK + "=true\n";
}

bool writeEntry(const fs::path &entry, const std::string &text, std::string &error) {
    const fs::path temporary = entry.string() + ".saving." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, entry, ec);
    if (ec) {
        error = "cannot write " + entry.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

std::string execArgument(const std::string &argument) {
    bool plain = !argument.empty();
    for (char c : argument)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                          std::string("/._-+=:,@").find(c) != std::string::npos);
    // The format's own percent codes are doubled in any case.
    std::string quoted;
    for (char c : argument) {
        if (c == '%')
            quoted += "%%";
        else if (!plain && (c == '"' || c == '`' || c == '$' || c == '\\'))
            // Escaped for the quoting, and that backslash once more for the string value.
            quoted += std::string("\\\\") + c;
        else
            quoted += c;
    }
    return plain ? quoted : '"' + quoted + '"';
}

int setAutostart(bool on, const std::string &plugin) {
    fs::path folder;
    if (!autostartFolder(folder)) {
        say("cannot find the autostart folder: neither XDG_CONFIG_HOME nor HOME is set");
        return 1;
    }
    const fs::path entry = folder / "verdantile.desktop";
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(entry, ec));
    if (exists && !ours(entry)) {
        say(entry.string() + " was not written by verdantile-shell: left as it is");
        return 1;
    }
    if (!on) {
        if (!exists) {
            say("no autostart entry at " + entry.string());
            return 0;
        }
        if (!fs::remove(entry, ec)) {
            say("cannot remove " + entry.string() + ": " + ec.message());
            return 1;
        }
        say("autostart off: removed " + entry.string());
        return 0;
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        say("cannot find this program's own file: " + ec.message());
        return 1;
    }
    std::string exec = execArgument(programName(exe)) + " --desktop";
    if (!plugin.empty())
        exec += " --plugin " + execArgument(fs::absolute(plugin, ec).lexically_normal().string());
    fs::create_directories(folder, ec);
    std::string error;
    if (ec || !writeEntry(entry, entryText(exec), error)) {
        say(ec ? "cannot make " + folder.string() + ": " + ec.message() : error);
        return 1;
    }
    if (BUILT_PLUGIN)
        say("the entry runs " + exe.string() +
            " in a build folder: it breaks when that folder goes (install the program for an "
            "entry that lasts)");
    say("autostart on: wrote " + entry.string());
    return 0;
}
