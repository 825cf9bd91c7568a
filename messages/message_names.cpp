// Three small tables searched in order. A system command keeps a hit-test answer in its low four
// bits (a caption press starts SC_MOVE with HTCAPTION there), so it is named as both parts.
#include "message_names.h"

namespace messages {

namespace {

// One row shape serves three tables whose numbers overlap: 2 is WM_DESTROY among the messages but
// HTCAPTION among the hit-test answers, so a number means something only with its table.
struct Named {
    unsigned number;
    const char *name;
};

// clang-format off
//  number  name
constexpr Named MESSAGES[] = {
    {0x0001, "WM_CREATE"},
    {0x0002, "WM_DESTROY"},
    {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"},
    {0x0006, "WM_ACTIVATE"},
    {0x0007, "WM_SETFOCUS"},
    {0x0008, "WM_KILLFOCUS"},
    {0x000D, "WM_GETTEXT"},
    {0x000F, "WM_PAINT"},
    {0x0010, "WM_CLOSE"},
    {0x0014, "WM_ERASEBKGND"},
    {0x0018, "WM_SHOWWINDOW"},
    {0x001C, "WM_ACTIVATEAPP"},
    {0x0020, "WM_SETCURSOR"},
    {0x0021, "WM_MOUSEACTIVATE"},
    {0x0024, "WM_GETMINMAXINFO"},
    {0x0046, "WM_WINDOWPOSCHANGING"},
    {0x0047, "WM_WINDOWPOSCHANGED"},
    {0x007E, "WM_DISPLAYCHANGE"},
    {0x007F, "WM_GETICON"},
    {0x0081, "WM_NCCREATE"},
    {0x0082, "WM_NCDESTROY"},
    {0x0083, "WM_NCCALCSIZE"},
    {0x0084, "WM_NCHITTEST"},
    {0x0085, "WM_NCPAINT"},
    {0x0086, "WM_NCACTIVATE"},
    {0x0088, "WM_SYNCPAINT"},
    {0x00A0, "WM_NCMOUSEMOVE"},
    {0x00A1, "WM_NCLBUTTONDOWN"},
    {0x00A2, "WM_NCLBUTTONUP"},
    {0x00A3, "WM_NCLBUTTONDBLCLK"},
    {0x00A4, "WM_NCRBUTTONDOWN"},
    {0x00A5, "WM_NCRBUTTONUP"},
    {0x0104, "WM_SYSKEYDOWN"},
    {0x0112, "WM_SYSCOMMAND"},
    {0x0113, "WM_TIMER"},
    {0x0121, "WM_ENTERIDLE"},
    {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"},
    {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0204, "WM_RBUTTONDOWN"},
    {0x0205, "WM_RBUTTONUP"},
    {0x0215, "WM_CAPTURECHANGED"},
    {0x0216, "WM_MOVING"},
    {0x0231, "WM_ENTERSIZEMOVE"},
    {0x0232, "WM_EXITSIZEMOVE"},
    {0x0281, "WM_IME_SETCONTEXT"},
    {0x0282, "WM_IME_NOTIFY"},
    {0x02A2, "WM_NCMOUSELEAVE"},
    {0x02A3, "WM_MOUSELEAVE"},
    {0x0400, "WM_USER"},
    {10001,  "MSG_HOST_REGISTER"},
    {10002,  "MSG_HOST_UNREGISTER"},
    {10103,  "MSG_HOST_RECONFIGURE"},
    {10901,  "MSG_HOST_BROADCAST"},
};

//  answer  name
constexpr Named HIT_TESTS[] = {
    {0,      "HTNOWHERE"},
    {1,      "HTCLIENT"},
    {2,      "HTCAPTION"},
};

//  command name
constexpr Named SYSTEM_COMMANDS[] = {
    {0xF000, "SC_SIZE"},
    {0xF010, "SC_MOVE"},
    {0xF020, "SC_MINIMIZE"},
    {0xF030, "SC_MAXIMIZE"},
    {0xF060, "SC_CLOSE"},
    {0xF100, "SC_KEYMENU"},
    {0xF120, "SC_RESTORE"},
};
// clang-format on

constexpr unsigned WM_NCLBUTTONDOWN = 0x00A1;
// These constants repeat numbers held in MESSAGES, and wParamName branches on them rather than on
// the names, so a changed number has to change in both places.
constexpr unsigned WM_NCLBUTTONUP = 0x00A2;
constexpr unsigned WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr unsigned WM_SYSCOMMAND = 0x0112;

// Taking the table by reference keeps its length N, so a new row needs no count or end marker. The
// number is as wide as a wParam: 0x100000002 on a 64-bit build is not cut down to 2 and finds
// nothing.
template <std::size_t N> const char *find(const Named (&table)[N], std::uintptr_t number) {
    for (const Named &entry : table) {
        if (entry.number == number)
            return entry.name;
    }
    return nullptr;
}

} // namespace

// The match is exact, so 0x0401 gives null rather than WM_USER with an offset. A name found is a
// string literal, which the caller never frees.
const char *messageName(unsigned message) {
    return find(MESSAGES, message);
}

std::string wParamName(unsigned message, std::uintptr_t wParam) {
    if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP || message == WM_NCLBUTTONDBLCLK) {
        const char *answer = find(HIT_TESTS, wParam);
        // A std::string must not be built from a null pointer, so an unnamed answer becomes empty
        // text here.
        return answer ? answer : "";
    }
    if (message != WM_SYSCOMMAND)
        return "";
    // The mask is built at wParam's own width, so bits above the command survive and prevent a
    // false match. For 0xF012 it leaves 0xF010, SC_MOVE.
    const char *command = find(SYSTEM_COMMANDS, wParam & ~std::uintptr_t{0xF});
    if (!command)
        return "";
    const std::uintptr_t low = wParam & 0xF;
    // Without this return a plain 0xF010 would read "SC_MOVE|HTNOWHERE", since 0 has a row in
    // HIT_TESTS.
    if (low == 0)
        return command;
    const char *answer = find(HIT_TESTS, low);
    // An unnamed low part drops the command's name too: 0xF012 gives "SC_MOVE|HTCAPTION", but
    // 0xF015 gives empty text.
    return answer ? std::string(command) + "|" + answer : "";
}

} // namespace messages
