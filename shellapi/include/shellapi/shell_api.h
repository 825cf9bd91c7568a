// The shell's functions and messages, our own declarations, shared by the plug-in, the stand-in
// that defines them on Linux and the Win32 test shell. The shell exports these names with C
// linkage and the platform's default calling convention. Declared over the Win32 types: include
// this after windows.h or the stand-in's standin/win32.h (platform/platform.h does it for the
// plug-in).
#pragma once

struct StyleItem; // the shell's style record; the plug-in only passes it on

extern "C" {
HWND GetBBWnd();

int ReadInt(const char *path, const char *key, int fallback);
bool ReadBool(const char *path, const char *key, bool fallback);
const char *ReadString(const char *path, const char *key, const char *fallback);
void WriteInt(const char *path, const char *key, int value);
void WriteBool(const char *path, const char *key, bool value);
void WriteString(const char *path, const char *key, const char *value);

void *GetSettingPtr(int styleIndex);
void MakeStyleGradient(HDC dc, RECT *rect, StyleItem *style, bool border);

void MakeSticky(HWND window);
void RemoveSticky(HWND window);
void SnapWindowToEdge(WINDOWPOS *pending, int distance, bool flag);
}

// Messages between the shell and its plug-in windows.
constexpr UINT MSG_HOST_REGISTER = 10001;
constexpr UINT MSG_HOST_UNREGISTER = 10002;
constexpr UINT MSG_HOST_RECONFIGURE = 10103;
constexpr UINT MSG_HOST_BROADCAST = 10901;
