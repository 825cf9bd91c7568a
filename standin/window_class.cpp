// Window classes, one per (name, instance) as Windows keeps application classes. Names compare
// ignoring ASCII case. A class is named by its text only: a pointer value below 0x10000 would
// be an atom on Windows, which the plug-in never uses, and is never read here.
#include "window_class.h"
#include "call_log.h"
#include "hostkit/ascii_case.h"
#include "state.h"

#include <algorithm>

namespace standin::detail {

namespace {

using hostkit::equalsIgnoringAsciiCase;

bool isAtom(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}

bool matches(const WindowClass &c, LPCSTR name, HINSTANCE instance) {
    if (c.instance != instance || !name || isAtom(name))
        return false;
    return equalsIgnoringAsciiCase(c.name, name);
}

ATOM nextAtom() {
    ATOM atom = state().nextAtom;
    state().nextAtom = atom == 0xFFFF ? 0xC000 : ATOM(atom + 1);
    return atom;
}

} // namespace

const WindowClass *findClass(LPCSTR name, HINSTANCE instance) {
    for (const WindowClass &c : state().classes) {
        if (matches(c, name, instance))
            return &c;
    }
    return nullptr;
}

} // namespace standin::detail

using namespace standin::detail;

ATOM WINAPI RegisterClassA(const WNDCLASSA *windowClass) {
    return guarded<ATOM>(0, [&]() -> ATOM {
        logCall("RegisterClassA", windowClass);
        if (state().failRegisterClass) {
            state().failRegisterClass = false;
            return 0;
        }
        if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
            isAtom(windowClass->lpszClassName) || !*windowClass->lpszClassName)
            return 0;
        if (findClass(windowClass->lpszClassName, windowClass->hInstance))
            return 0;
        state().classes.push_back(WindowClass{windowClass->lpszClassName, windowClass->hInstance,
                                              windowClass->lpfnWndProc});
        return nextAtom();
    });
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    return guarded<BOOL>(FALSE, [&]() -> BOOL {
        logCall("UnregisterClassA", Text{className}, instance);
        const WindowClass *c = findClass(className, instance);
        if (!c)
            return FALSE;
        for (const auto &[handle, window] : state().windows) {
            if (window.instance == instance && equalsIgnoringAsciiCase(window.className, c->name))
                return FALSE;
        }
        auto &classes = state().classes;
        classes.erase(classes.begin() + (c - classes.data()));
        return TRUE;
    });
}
