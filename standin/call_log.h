// Writes the calls the plug-in makes in the log format recording.h documents.
#pragma once

#include "standin/win32.h"
#include "state.h"

#include <string>
#include <type_traits>

struct StyleItem;
struct WINDOWPOS;

namespace standin::detail {

struct Hex {
    unsigned long long value;
};
struct Text {
    const char *value;
};
// An insert-after argument: a window's name, or the number of one of the special values.
struct InsertAfter {
    HWND value;
};
// An argument the log only says is there or not.
struct Pointer {
    const void *value;
};
// A message number, written by its name where it has one.
struct Message {
    UINT value;
};
// A message's wParam: by name where the message carries a hit-test answer or a system command.
struct MessageWParam {
    UINT message;
    WPARAM value;
};
// The zero-ended list of messages a window registers with the shell.
struct MessageList {
    const UINT *value;
};

std::string describe(HWND window);
std::string describe(HINSTANCE module);
std::string describe(HDC dc);
std::string describe(const StyleItem *style);
std::string describe(const RECT *rect);
std::string describe(const WINDOWPOS *position);
std::string describe(const WNDCLASSA *windowClass);
std::string describe(Hex flags);
std::string describe(Text text);
std::string describe(InsertAfter insertAfter);
std::string describe(Pointer pointer);
std::string describe(Message message);
std::string describe(MessageWParam wParam);
std::string describe(MessageList list);
std::string describe(bool flag);
template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
std::string describe(T number) {
    return std::to_string(number);
}

// Whether calls are being recorded (standin::recordCalls): when not, nothing is formatted.
inline bool recordingCalls() {
    return state().recording;
}
void appendCall(const char *function, std::string arguments);

inline std::string joinArguments() {
    return {};
}
template <typename First, typename... Rest>
std::string joinArguments(const First &first, const Rest &...rest) {
    std::string text = describe(first);
    ((text += ", ", text += describe(rest)), ...);
    return text;
}

template <typename... Arguments> void logCall(const char *function, const Arguments &...arguments) {
    if (recordingCalls())
        appendCall(function, joinArguments(arguments...));
}

// A call that hands a message on: SendMessageA, DefWindowProcA.
inline void logMessageCall(const char *function, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    if (recordingCalls())
        appendCall(function,
                   joinArguments(window, Message{message}, MessageWParam{message, wParam}, lParam));
}

} // namespace standin::detail
