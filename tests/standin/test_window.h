// A test window procedure whose answers a test sets per message, over a freshly reset stand-in.
#pragma once

#include "standin/win32.h"

#include "shellapi/shell_api.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

// A registration list as a plug-in window sends it; zero ends it.
inline constexpr UINT broadcastAndReconfigure[] = {MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE, 0};

using Reaction = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

class StandinTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Messages without a reaction go to DefWindowProcA.
    void react(UINT message, Reaction reaction);
    HWND createWindow(int x = 10, int y = 20, int width = 30, int height = 40,
                      DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0);
    // The messages delivered to a window, in order, leaving out those in `ignored`.
    std::vector<UINT> messagesTo(HWND window, std::vector<UINT> ignored = {}) const;

    HINSTANCE module = nullptr;
    WNDCLASSA windowClass{};
};
