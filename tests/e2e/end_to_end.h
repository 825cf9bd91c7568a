// One table of cases, run against every host: each TEST_P of EndToEnd runs once per host.
#pragma once

#include "desktop_host.h"
#include "host.h"
#include "png_picture.h"

#include <gtest/gtest.h>
#include <set>

class EndToEnd : public testing::TestWithParam<const Host *> {
  protected:
    void SetUp() override {
        if (GetParam() == &DESKTOP_HOST && !desktopReachable())
            GTEST_SKIP() << "needs the display scripts/desktop_tests.sh starts";
    }
    const Host &host() const { return *GetParam(); }
    // "snapshot FILE\n" for a file of the plug-in folder.
    static std::string snapshot(const PluginCopy &plugin, const std::string &name) {
        return "snapshot " + plugin.hostPath(name) + "\n";
    }
};

// The shell's default theme, as both hosts paint it (0x00RRGGBB).
constexpr std::uint32_t TOOLBAR_COLOUR = 0x1E2A38;
constexpr std::uint32_t TOOLBAR_BORDER = 0x8395A7;
constexpr std::uint32_t MENU_TITLE_COLOUR = 0x58D68D;

// Cells of a board with the default geometry (4-pixel padding, 4 by 4 cells) whose middle pixel
// is the live colour.
std::set<Cell> cellsOfColour(const Picture &picture, int columns, int rows, std::uint32_t live);
// The cells after the given generations under 23/3, by the reference step.
std::set<Cell> afterGenerations(const std::set<Cell> &cells, int columns, int rows,
                                int generations);
// The glider of "3 3 / .#. / ..# / ###" placed on the default 16 by 16 board.
std::set<Cell> startingGlider();
