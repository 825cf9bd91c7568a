// The import table of a loaded library is an array per imported library of slots the loader
// filled with the addresses of the functions it resolved; the names sit in a parallel array.
// Replacing a slot's address changes only that library's calls, and the shell's recorders
// forward each call to user32 unchanged, so the plug-in sees the same results as without them.
#include "timer_periods.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {

std::map<std::pair<HWND, UINT_PTR>, std::uint64_t> periods;

UINT_PTR WINAPI recordSetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    const UINT_PTR result = SetTimer(window, id, elapse, procedure);
    // Without a window the call makes a timer of a new id; the plug-in sets none such.
    if (result && window)
        periods[{window, id}] =
            std::clamp<std::uint64_t>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    return result;
}

BOOL WINAPI recordKillTimer(HWND window, UINT_PTR id) {
    const BOOL result = KillTimer(window, id);
    if (result)
        periods.erase({window, id});
    return result;
}

bool writeSlot(ULONG_PTR *slot, ULONG_PTR address) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
        return false;
    *slot = address;
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, protection, &ignored);
    return true;
}

// The slot's new address, or 0 for an import left as it is.
ULONG_PTR recorderFor(const char *name) {
    if (std::strcmp(name, "SetTimer") == 0)
        return reinterpret_cast<ULONG_PTR>(&recordSetTimer);
    if (std::strcmp(name, "KillTimer") == 0)
        return reinterpret_cast<ULONG_PTR>(&recordKillTimer);
    return 0;
}

} // namespace

bool watchTimers(HMODULE module) {
    BYTE *base = reinterpret_cast<BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    if (!base || dos->e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE)
        return false;
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return true; // nothing imported, no timers to learn of
    for (auto *library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         library->Name; ++library) {
        if (_stricmp(reinterpret_cast<const char *>(base + library->Name), "user32.dll") != 0)
            continue;
        // A library bound without a name array names its imports in the slots themselves.
        const DWORD namesAt =
            library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
        const auto *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + namesAt);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto *byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            const ULONG_PTR recorder = recorderFor(reinterpret_cast<const char *>(byName->Name));
            if (recorder &&
                !writeSlot(reinterpret_cast<ULONG_PTR *>(&slots->u1.Function), recorder))
                return false;
        }
    }
    return true;
}

std::optional<std::uint64_t> timerPeriod(HWND window, UINT_PTR id) {
    auto found = periods.find({window, id});
    if (found == periods.end())
        return std::nullopt;
    return found->second;
}

void forgetTimerPeriods() {
    periods.clear();
}
