// --autostart on|off against a fresh XDG_CONFIG_HOME: the entry it writes (valid for
// desktop-file-validate, naming this program and the plug-in folder, quoted where it must be),
// its removal, and an entry the user wrote left alone in both directions.
#include "plugin_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

// XDG_CONFIG_HOME (and, where asked, PATH) set for the test's runs, put back afterwards.
class AutostartTest : public testing::Test {
  protected:
    void SetUp() override {
        saveAndSet("XDG_CONFIG_HOME", config.path().string());
        saveAndSet("PATH", "/usr/bin:/bin");
    }
    void TearDown() override {
        for (const auto &[name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void saveAndSet(const std::string &name, const std::string &value) {
        const char *old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::string entryFile() const { return config.file("autostart/verdantile.desktop"); }
    std::string entry() const { return config.read("autostart/verdantile.desktop"); }
    std::string execLine() const {
        const std::string text = entry();
        const std::size_t at = text.find("\nExec=");
        return at == std::string::npos ? "" : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
    }
    TempFolder config;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(AutostartTest, OnWritesAValidEntryNamingTheProgramAndThePluginFolderAndOffRemovesIt) {
    // A folder whose path needs quoting in an Exec line.
    TempFolder parent;
    const std::filesystem::path odd = parent.path() / "my $widgets \"x\"";
    std::filesystem::create_directories(odd);
    Finished on = runShell({"--plugin", odd.string(), "--autostart", "on"});
    EXPECT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(execLine(), std::string(VERDANTILE_SHELL) + " --desktop --plugin \"" +
                              parent.path().string() + "/my \\\\$widgets \\\\\"x\\\\\"\"");
    EXPECT_TRUE(contains(entry(), "\nTerminal=false\n")) << entry();
    EXPECT_TRUE(contains(entry(), "\nX-Verdantile-Autostart=true\n")) << entry();
    EXPECT_EQ(std::system(("desktop-file-validate '" + entryFile() + "'").c_str()), 0);
    EXPECT_TRUE(contains(on.err, "in a build folder: it breaks when that folder goes")) << on.err;
    EXPECT_TRUE(contains(on.err, "autostart on: wrote " + entryFile())) << on.err;

    // Written again over its own entry, now found on PATH by its name, without --plugin.
    setenv("PATH",
           (std::filesystem::path(VERDANTILE_SHELL).parent_path().string() + ":/usr/bin").c_str(),
           1);
    EXPECT_EQ(runShell({"--autostart", "on"}).status, 0);
    EXPECT_EQ(execLine(), "verdantile-shell --desktop");

    Finished off = runShell({"--autostart", "off"});
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_FALSE(std::filesystem::exists(entryFile()));
    Finished again = runShell({"--autostart", "off"});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(contains(again.err, "no autostart entry at " + entryFile())) << again.err;
}

TEST_F(AutostartTest, AnEntryTheUserWroteIsNeverTouched) {
    const std::string mine = "[Desktop Entry]\nType=Application\nName=Verdantile\n"
                             "Exec=verdantile-shell --desktop --seed 7\n";
    std::filesystem::create_directories(config.path() / "autostart");
    config.write("autostart/verdantile.desktop", mine);
    for (const char *state : {"on", "off"}) {
        Finished run = runShell({"--autostart", state});
        EXPECT_EQ(run.status, 1) << state;
        EXPECT_EQ(run.err, "verdantile-shell: " + entryFile() +
                               " was not written by verdantile-shell: left as it is\n");
        EXPECT_EQ(entry(), mine) << state;
    }
    EXPECT_EQ(runShell({"--autostart", "maybe"}).status, 2);
}

} // namespace
