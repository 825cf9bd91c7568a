/*
 * Tests finding, loading and unloading a plug-in module without a real file system or loader. The
 * callbacks built by fakeCalls keep no state of their own: they read and write the one global
 * fake, so each test assigns it a fresh FakeSystem before calling the code under test. Opened and
 * closed paths are logged there, and the load test compares the two logs after each case.
 */
#include "hostkit/plugin_module.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using hostkit::PathKind;

// A file system of a few paths, and a loader whose modules export what their path's table says.
struct FakeSystem {
    std::map<std::string, PathKind> paths;
    std::map<std::string, std::set<std::string>> exports;
    bool openFails = false; // every open fails, with this reason
    std::string openFailure;
    // Paths in the order the callbacks opened and closed them. A failed open returns before
    // logging, so it needs no matching close.
    std::vector<std::string> open, closed;
};

FakeSystem fake;

// One address serves for every exported name, so the tests can tell a found export from an absent
// one, but not which name a pointer came from.
void beginPlugin() {}

hostkit::ModuleCalls fakeCalls() {
    hostkit::ModuleCalls calls{};
    calls.fileName = "Verdantile.so";
    calls.separator = '/';
    // Relative and empty paths go under /work, so "plugins" becomes "/work/plugins"; a path that
    // starts with a slash comes back as it is, trailing slash included.
    calls.fullPath = [](const std::string &path) {
        return path.empty() || path[0] != '/' ? "/work/" + path : path;
    };
    calls.kindOf = [](const std::string &path) {
        auto found = fake.paths.find(path);
        return found == fake.paths.end() ? PathKind::Missing : found->second;
    };
    calls.open = [](const std::string &path, std::string &reason) -> void * {
        if (fake.openFails) {
            reason = fake.openFailure;
            return nullptr;
        }
        fake.open.push_back(path);
        // The handle is the address of the path's export set. Inserting into a std::map does not
        // move its other nodes, so the handle stays good until fake is assigned anew. A path
        // without an entry gets an empty set here, never a null handle.
        return &fake.exports[path];
    };
    calls.find = [](void *module, const char *name) -> hostkit::ModuleExport {
        const auto &names = *static_cast<std::set<std::string> *>(module);
        return names.count(name) ? beginPlugin : nullptr;
    };
    calls.close = [](void *module) {
        // A handle carries no path, so the path is found by comparing addresses with the stored
        // sets; a handle that matches none is not logged.
        for (auto &[path, names] : fake.exports) {
            if (&names == module)
                fake.closed.push_back(path);
        }
    };
    return calls;
}

const std::set<std::string> ALL_EXPORTS = {"beginPlugin", "endPlugin", "pluginInfo"};

TEST(PluginModuleTest, FindsTheModuleByPathOrInAFolder) {
    fake = FakeSystem{};
    // The folder is listed with and without its trailing slash because the fake compares whole
    // strings and fullPath does not trim them.
    fake.paths = {{"/work/plugins", PathKind::Folder},
                  {"/work/plugins/", PathKind::Folder},
                  {"/work/plugins/Verdantile.so", PathKind::File},
                  {"/", PathKind::Folder},
                  {"/other.so", PathKind::File}};
    // A folder that already ends in the separator must not get a second one: "/" gives
    // "/Verdantile.so". A path that does not exist still resolves, to "/work/missing.so"; only
    // loading reports it.
    const hostkit::ModuleCalls calls = fakeCalls();
    // clang-format off
    const std::pair<const char *, const char *> cases[] = {
        // given                  module path
        {"plugins",               "/work/plugins/Verdantile.so"},
        {"/work/plugins/",        "/work/plugins/Verdantile.so"},
        {"/",                     "/Verdantile.so"},
        {"/other.so",             "/other.so"},
        {"missing.so",            "/work/missing.so"},
    };
    // clang-format on
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(hostkit::modulePath(calls, given), expected) << given;
}

TEST(PluginModuleTest, LoadsOnlyAModuleWithAllThreeExports) {
    const hostkit::ModuleCalls calls = fakeCalls();
    struct Case {
        PathKind kind;
        std::set<std::string> exports;
        bool openFails;
        // When the loader gives no text, the expected error says "unknown reason" instead of
        // ending at the colon.
        std::string openFailure;
        std::string error; // empty: loads
    };
    const std::string path = "/work/Verdantile.so";
    // clang-format off
    const Case cases[] = {
        // kind              exports                        open fails  reason    error
        {PathKind::File,    ALL_EXPORTS,                    false,      "",       ""},
        {PathKind::Missing, ALL_EXPORTS,                    false,      "",       "no plug-in module at " + path},
        {PathKind::Folder,  ALL_EXPORTS,                    false,      "",       "no plug-in module at " + path + "/Verdantile.so"},
        {PathKind::File,    ALL_EXPORTS,                    true,       "bad ELF", "cannot load " + path + ": bad ELF"},
        {PathKind::File,    ALL_EXPORTS,                    true,       "",       "cannot load " + path + ": unknown reason"},
        {PathKind::File,    {"endPlugin"},                  false,      "",       path + " does not export beginPlugin"},
        {PathKind::File,    {"beginPlugin", "pluginInfo"},  false,      "",       path + " does not export endPlugin"},
        {PathKind::File,    {"beginPlugin", "endPlugin"},   false,      "",       path + " does not export pluginInfo"},
    };
    // clang-format on
    for (const Case &c : cases) {
        fake = FakeSystem{};
        fake.paths[path] = c.kind;
        fake.exports[path] = c.exports;
        // For the folder case the module looked for is this longer path. It has exports but no
        // entry in paths, so it counts as missing and the error names it, not the folder.
        fake.exports[path + "/Verdantile.so"] = c.exports;
        fake.openFails = c.openFails;
        fake.openFailure = c.openFailure;
        hostkit::LoadedModule module;
        // A leftover path shows that a successful load replaces what the module held before.
        module.path = "stale";
        std::string error;
        bool loaded = hostkit::loadModule(calls, "Verdantile.so", module, error);
        EXPECT_EQ(loaded, c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
        if (loaded) {
            EXPECT_EQ(module.path, path);
            EXPECT_TRUE(module.beginPlugin && module.endPlugin && module.pluginInfo);
            hostkit::unloadModule(calls, module);
        } else {
            EXPECT_EQ(module.handle, nullptr) << "nothing stays loaded: " << c.error;
        }
        // Whatever was opened is closed again, once.
        EXPECT_EQ(fake.closed, fake.open) << c.error;
    }
}

} // namespace
