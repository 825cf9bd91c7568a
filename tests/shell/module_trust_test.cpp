// Code is loaded only from a module file and folders that the running user or root owns and
// nobody else can write, however --plugin names it: through a link, or a link to a folder.
// Each refusal is one line that says what to change, and nothing of the module runs (no
// settings are written).
#include "plugin_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t STRANGER = 54321; // any uid but root's and ours

TEST(ShellModuleTrustTest, ModulesOthersCouldReplaceAreRefused) {
    PluginFolder plugin;
    const fs::path module = plugin.folder().path() / "Verdantile.so";
    // A second place for the module, which each case opens up in its own way.
    TempFolder elsewhere;
    const fs::path other = elsewhere.path() / "lib";
    fs::create_directory(other);
    fs::copy_file(module, other / "Verdantile.so");
    const fs::path link = elsewhere.path() / "link";
    fs::create_directory(link);
    fs::permissions(link, fs::perms(0755));
    fs::create_symlink(other / "Verdantile.so", link / "Verdantile.so");
    const fs::path folderLink = elsewhere.path() / "folder-link";
    fs::create_directory_symlink(other, folderLink);

    struct Case {
        const char *name;
        fs::path plugin;      // what --plugin names
        fs::path opened;      // made writable by others
        fs::perms mode;       // its mode then
        bool chownToStranger; // given to another user instead (root only)
        const char *advice;   // what the line says to change
    };
    const Case cases[] = {
        {"folder writable by all", other, other, fs::perms(0777), false, "chmod go-w"},
        {"folder writable by its group", other, other, fs::perms(0775), false, "chmod go-w"},
        {"module writable by all", other / "Verdantile.so", other / "Verdantile.so",
         fs::perms(0666), false, "chmod go-w"},
        {"link's target folder open", link, other, fs::perms(0777), false, "chmod go-w"},
        {"link to an open folder", folderLink, other, fs::perms(0757), false, "chmod go-w"},
        {"the link's own folder open", link, link, fs::perms(0777), false, "chmod go-w"},
        {"folder of another user", other, other, fs::perms(0755), true, "not to you or root"},
        {"module of another user", other / "Verdantile.so", other / "Verdantile.so",
         fs::perms(0644), true, "not to you or root"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.chownToStranger && geteuid() != 0) {
            std::printf("skipped \"%s\": only root can give a file away\n", c.name);
            continue;
        }
        // Sound: it runs.
        ASSERT_EQ(runShell({"--plugin", c.plugin.string(), "--virtual-time", "--no-render",
                            "--script", "/dev/null"})
                      .status,
                  0);
        fs::remove(other / "Verdantile.rc");
        const fs::perms before = fs::status(c.opened).permissions();
        fs::permissions(c.opened, c.mode);
        if (c.chownToStranger) {
            ASSERT_EQ(lchown(c.opened.c_str(), STRANGER, STRANGER), 0);
        }
        Finished run = runShell({"--plugin", c.plugin.string(), "--virtual-time", "--no-render",
                                 "--script", "/dev/null"});
        if (c.chownToStranger) {
            ASSERT_EQ(lchown(c.opened.c_str(), geteuid(), getegid()), 0);
        }
        fs::permissions(c.opened, before);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.advice), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.opened.string()), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_FALSE(fs::exists(other / "Verdantile.rc")) << "the module ran";
    }
}

} // namespace
