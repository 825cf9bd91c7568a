#pragma once

#include "host/exports.h"
#include "standin/win32.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

// The plug-in loaded from a fresh, empty folder of its own, driven only through the stand-in.
class PluginTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void writeSettings(const std::string &text) const { folder.write("Verdantile.rc", text); }
    std::string settingsFile() const { return folder.read("Verdantile.rc"); }

    // Starts the plug-in and expects it to run with exactly one window.
    void start();
    HWND window() const;

    // Live cells as (row, col), from the cell rectangles the last paint handed to the shell.
    std::set<std::pair<int, int>> paintedCells() const;

    TempFolder folder;
    HINSTANCE instance = nullptr;
};

using Cells = std::set<std::pair<int, int>>;
