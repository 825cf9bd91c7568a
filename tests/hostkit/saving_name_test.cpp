// The temporary save file's name, as both shells write it and read its pid back.
#include "hostkit/saving_name.h"

#include <gtest/gtest.h>

namespace {

TEST(SavingNameTest, OnlyTheExactFormWrittenGivesAPid) {
    EXPECT_EQ(hostkit::savingName("/d/Verdantile.rc", 4242, 7), "/d/Verdantile.rc.saving.4242.7");
    struct Case {
        const char *name;
        std::uint32_t pid; // 0: not one of ours
    };
    const Case cases[] = {
        {"Verdantile.rc.saving.4242.7", 4242},
        {"Verdantile.rc.saving.4294967295.18446744073709551615", 4294967295u},
        {"Verdantile.rc.saving.1.0", 1},
        {"Verdantile.rc.saving.0.1", 0},          // no process has pid 0
        {"Verdantile.rc.saving.4294967296.1", 0}, // past 32 bits
        {"Verdantile.rc.saving.12.18446744073709551616", 0},
        {"Verdantile.rc.saving.042.1", 0}, // leading zero: not written so
        {"Verdantile.rc.saving.42.01", 0},
        {"Verdantile.rc.saving.+42.1", 0},
        {"Verdantile.rc.saving. 42.1", 0},
        {"Verdantile.rc.saving.42", 0},
        {"Verdantile.rc.saving.42.", 0},
        {"Verdantile.rc.saving..1", 0},
        {"Verdantile.rc.saving.42.1.2", 0},
        {"Other.rc.saving.42.1", 0},
        {"verdantile.rc.saving.42.1", 0}, // another file's
        {"Verdantile.rc", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hostkit::savingPid(c.name, "Verdantile.rc"), c.pid);
    }
}

} // namespace
