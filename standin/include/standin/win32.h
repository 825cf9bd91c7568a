// The window-system and kernel calls the plug-in makes, as a Linux stand-in provides them.
// Written from what the plug-in expects of each call; numbers are the documented Win32 ones.
#pragma once

#include <cstdint>

#define WINAPI
#define CALLBACK
// WINAPI and CALLBACK expand to nothing, so these calls use the platform's default calling
// convention; extern "C" keeps their names unmangled.
#define WINUSERAPI extern "C"

typedef int BOOL;
typedef unsigned int UINT;
// Fixed-width types rather than long, which is 64 bits wide on 64-bit Linux, whereas DWORD and
// LONG are 32 bits in Win32.
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
// Pointer-sized because messages carry pointers: SendMessageA casts wParam back to a window and
// lParam to a message list when a window registers with the shell.
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uintptr_t UINT_PTR;
typedef std::uint16_t ATOM;
typedef const char *LPCSTR;
typedef char *LPSTR;

// Handles are opaque pointers, distinct types so they cannot be mixed up.
struct StandinWindow;
struct StandinModule;
struct StandinDeviceContext;
struct StandinMenu;
struct StandinIcon;
struct StandinBrush;
typedef StandinWindow *HWND;
typedef StandinModule *HINSTANCE;
typedef StandinModule *HMODULE;
typedef StandinDeviceContext *HDC;
typedef StandinMenu *HMENU;
typedef StandinIcon *HICON;
typedef StandinIcon *HCURSOR;
typedef StandinBrush *HBRUSH;
struct StandinMonitor;
// Not a real pointer, so it must not be dereferenced: the value is 0x7000 plus the monitor's
// index, making the second monitor 0x7001.
typedef StandinMonitor *HMONITOR;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Called synchronously by deliver, and may destroy its own window before it returns, so callers
// must look the window up again afterwards.
typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK *TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// Right and bottom are exclusive: {0, 0, 72, 72} is 72 pixels wide and its last column is 71.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    unsigned char rgbReserved[32];
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// What WM_CREATE's lParam points to.
struct CREATESTRUCTA {
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, the reverse of CreateWindowExA's arguments, so an
    // initialiser by position must follow this order.
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct MONITORINFO {
    // The caller sets this before GetMonitorInfoA; a value below sizeof(MONITORINFO) makes the
    // call answer FALSE with nothing written.
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

// Messages
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_CLOSE 0x0010
#define WM_PAINT 0x000F
#define WM_ERASEBKGND 0x0014
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_DISPLAYCHANGE 0x007E
#define WM_NCCREATE 0x0081
#define WM_NCHITTEST 0x0084
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
// DefWindowProcA turns F4 into a close only if bit 29 of lParam, the Alt flag, is set.
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_USER 0x0400

// WM_SYSCOMMAND
#define SC_MOVE 0xF010
// The low four bits of a system command may carry a hit-test answer, so compare after masking with
// 0xFFF0: 0xF012 (SC_MOVE with HTCAPTION) becomes 0xF010.
#define SC_CLOSE 0xF060

// Virtual keys
#define VK_F4 0x73

// Mouse key states
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002

// Hit-test answers
#define HTCLIENT 1
// DefWindowProcA answers HTCLIENT to every hit test, so a window that is to be dragged by a press
// must answer this from its own procedure.
#define HTCAPTION 2

// Window styles
#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_TOOLWINDOW 0x00000080u

// SetWindowPos
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
// Each flag leaves one part of the window alone. 0x213 combines NOSIZE, NOMOVE, NOACTIVATE and
// NOOWNERZORDER, so such a call changes just the z-order and ignores its zero coordinates.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200

// ShowWindow
#define SW_HIDE 0
#define SW_SHOW 5
#define SW_SHOWNA 8

// MonitorFromRect
#define MONITOR_DEFAULTTONULL 0x00000000u
// These flags matter only when the rectangle overlaps no monitor. Nearest is tested before
// primary, so it wins if both bits are set.
#define MONITOR_DEFAULTTOPRIMARY 0x00000001u
#define MONITOR_DEFAULTTONEAREST 0x00000002u
#define MONITORINFOF_PRIMARY 0x00000001u

// MessageBox
#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u
#define MB_TASKMODAL 0x00002000u
#define IDOK 1

WINUSERAPI ATOM WINAPI RegisterClassA(const WNDCLASSA *windowClass);
WINUSERAPI BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
WINUSERAPI HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                       DWORD style, int x, int y, int width, int height,
                                       HWND parent, HMENU menu, HINSTANCE instance, void *param);
WINUSERAPI BOOL WINAPI DestroyWindow(HWND window);
WINUSERAPI LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINUSERAPI LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINUSERAPI BOOL WINAPI InvalidateRect(HWND window, const RECT *rect, BOOL erase);
WINUSERAPI HDC WINAPI BeginPaint(HWND window, PAINTSTRUCT *paint);
WINUSERAPI BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT *paint);
WINUSERAPI BOOL WINAPI GetClientRect(HWND window, RECT *rect);
WINUSERAPI BOOL WINAPI GetWindowRect(HWND window, RECT *rect);
WINUSERAPI UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC callback);
WINUSERAPI BOOL WINAPI KillTimer(HWND window, UINT_PTR id);
WINUSERAPI BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                                    UINT flags);
WINUSERAPI BOOL WINAPI ShowWindow(HWND window, int command);
WINUSERAPI HMONITOR WINAPI MonitorFromRect(const RECT *rect, DWORD flags);
WINUSERAPI BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, MONITORINFO *info);
WINUSERAPI int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// A result equal to size means the path was cut: with a 260-byte buffer, 259 characters fit with
// their terminator, while 260 do not. Zero means an unknown module, a null buffer or a zero size.
WINUSERAPI DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
