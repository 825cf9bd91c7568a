// The call log: each C entry point appends its name and its arguments, already written as text,
// so a test can compare a whole scenario against a table of expected lines.
#include "call_log.h"

#include "message_names.h"
#include "state.h"

#include <cstdio>

namespace standin::detail {

namespace {

// Windows, modules and device contexts share one table keyed by the handle's value. The lookup
// uses find, so asking about an unknown handle adds no entry to the table.
std::string nameOf(const void *handle) {
    if (!handle)
        return "null";
    auto found = state().names.find(handle);
    return found == state().names.end() ? "?" : found->second;
}

} // namespace

std::string describe(HWND window) {
    return nameOf(window);
}
std::string describe(HINSTANCE module) {
    return nameOf(module);
}
std::string describe(HDC dc) {
    return nameOf(dc);
}

std::string describe(const StyleItem *style) {
    if (!style)
        return "null";
    // Matched by address, not by contents: a copy of a record gives "?", and two records with
    // equal fields keep their own numbers.
    for (std::size_t i = 0; i < state().styles.size(); ++i) {
        if (style == &state().styles[i])
            return "S" + std::to_string(i + 1);
    }
    return "?";
}

std::string describe(const RECT *rect) {
    if (!rect)
        return "null";
    return "{" + joinArguments(rect->left, rect->top, rect->right, rect->bottom) + "}";
}

std::string describe(const WINDOWPOS *position) {
    if (!position)
        return "null";
    // The insert-after handle is wrapped because the plain HWND overload would write a special
    // value such as -1 as "?".
    return "{" +
           joinArguments(position->hwnd, InsertAfter{position->hwndInsertAfter}, position->x,
                         position->y, position->cx, position->cy, Hex{position->flags}) +
           "}";
}

std::string describe(const WNDCLASSA *windowClass) {
    if (!windowClass)
        return "null";
    const WNDCLASSA &c = *windowClass;
    // A function pointer does not convert implicitly to const void *, so the structure's own
    // address stands in for a procedure that is set.
    return "{" +
           joinArguments(Hex{c.style}, Pointer{c.lpfnWndProc ? windowClass : nullptr}, c.cbClsExtra,
                         c.cbWndExtra, c.hInstance, Pointer{c.hIcon}, Pointer{c.hCursor},
                         Pointer{c.hbrBackground}, Text{c.lpszMenuName}, Text{c.lpszClassName}) +
           "}";
}

std::string describe(Hex flags) {
    // Room for the longest result: "0x", 16 digits and the closing zero take 19 characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", flags.value);
    return text;
}

std::string describe(Text text) {
    if (!text.value)
        return "null";
    // A class name can be an atom in the low word of the pointer.
    auto value = reinterpret_cast<std::uintptr_t>(text.value);
    // Tested before the text is read, since an atom is no address: 0xC001 gives "#49153".
    if (value < 0x10000)
        return "#" + std::to_string(value);
    return text.value;
}

std::string describe(InsertAfter insertAfter) {
    if (state().names.count(insertAfter.value))
        return nameOf(insertAfter.value);
    // The signed type keeps -1 and -2 from turning into huge positive numbers.
    return std::to_string(reinterpret_cast<std::intptr_t>(insertAfter.value));
}

std::string describe(Pointer pointer) {
    return pointer.value ? "ptr" : "null";
}

std::string describe(Message message) {
    const char *name = messages::messageName(message.value);
    return name ? name : std::to_string(message.value);
}

std::string describe(MessageWParam wParam) {
    // The message goes along because the same number means different things under different
    // messages.
    std::string name = messages::wParamName(wParam.message, wParam.value);
    return name.empty() ? std::to_string(wParam.value) : name;
}

std::string describe(MessageList list) {
    if (!list.value)
        return "null";
    std::string text = "[";
    // The limit is tested before the element is read, so a list without its closing zero is cut
    // there.
    for (std::size_t i = 0; i < hostkit::MAX_MESSAGE_LIST && list.value[i]; ++i)
        text += (i ? ", " : "") + describe(Message{list.value[i]});
    return text + "]";
}

std::string describe(bool flag) {
    return flag ? "1" : "0";
}

// Does not look at the recording flag itself: logCall and logMessageCall test it first, which also
// spares them the formatting.
void appendCall(const char *function, std::string arguments) {
    pushCapped(state().calls, Call{function, std::move(arguments)});
}

} // namespace standin::detail
