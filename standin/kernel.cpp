// Module file names and message boxes. A box never blocks: it is recorded, shown to the hook if
// one is set, and answered with OK.
#include "call_log.h"
#include "state.h"

#include <cstring>

using namespace standin::detail;

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    return guarded<DWORD>(0, [&]() -> DWORD {
        logCall("GetModuleFileNameA", module, size);
        auto found = state().modules.find(module);
        if (found == state().modules.end() || !buffer || size == 0)
            return 0;
        const std::string &path = found->second;
        // A path that does not fit is cut to size characters and left unterminated.
        if (path.size() >= size) {
            std::memcpy(buffer, path.data(), size);
            return size;
        }
        std::memcpy(buffer, path.c_str(), path.size() + 1);
        return DWORD(path.size());
    });
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return guarded<int>(IDOK, [&] {
        logCall("MessageBoxA", owner, Text{text}, Text{caption}, Hex{type});
        standin::MessageBoxShown box{owner, text ? text : "", caption ? caption : "", type};
        pushCapped(state().messageBoxes, box);
        if (auto hook = state().messageBoxHook)
            hook(box);
        return IDOK;
    });
}
