// The shell's functions and messages as the plug-in uses them. Our own declarations: the shell
// exports these names with C linkage and the platform's default calling convention.
#pragma once

struct StyleItem; // the shell's style record; the plug-in only passes it on

#ifdef _WIN32
#define VERDANTILE_SHELL_IMPORT __declspec(dllimport)
#else
#define VERDANTILE_SHELL_IMPORT
#endif

extern "C" {
VERDANTILE_SHELL_IMPORT HWND GetBBWnd();

VERDANTILE_SHELL_IMPORT int ReadInt(const char *path, const char *key, int fallback);
VERDANTILE_SHELL_IMPORT bool ReadBool(const char *path, const char *key, bool fallback);
VERDANTILE_SHELL_IMPORT const char *ReadString(const char *path, const char *key,
                                               const char *fallback);
VERDANTILE_SHELL_IMPORT void WriteInt(const char *path, const char *key, int value);
VERDANTILE_SHELL_IMPORT void WriteBool(const char *path, const char *key, bool value);
VERDANTILE_SHELL_IMPORT void WriteString(const char *path, const char *key, const char *value);

VERDANTILE_SHELL_IMPORT void *GetSettingPtr(int styleIndex);
VERDANTILE_SHELL_IMPORT void MakeStyleGradient(HDC dc, RECT *rect, StyleItem *style, bool border);

VERDANTILE_SHELL_IMPORT void MakeSticky(HWND window);
VERDANTILE_SHELL_IMPORT void RemoveSticky(HWND window);
VERDANTILE_SHELL_IMPORT void SnapWindowToEdge(WINDOWPOS *pending, int distance, bool flag);
}

// Messages between the shell and its plug-in windows.
constexpr UINT MSG_HOST_REGISTER = 10001;
constexpr UINT MSG_HOST_UNREGISTER = 10002;
constexpr UINT MSG_HOST_RECONFIGURE = 10103;
constexpr UINT MSG_HOST_BROADCAST = 10901;

// The messages the plug-in window asks the shell for; zero ends the list.
inline constexpr UINT hostMessageList[] = {MSG_HOST_BROADCAST, MSG_HOST_RECONFIGURE, 0};
