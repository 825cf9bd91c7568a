// The script is read on a thread of its own, so the shell's thread keeps its message loop
// running while it waits for a line: lines go into a queue under a critical section, and an
// event wakes the loop when one is there or the input ended.
#include "script_reader.h"

#include <deque>

namespace {

CRITICAL_SECTION lock;
HANDLE ready = nullptr;
std::deque<std::string> lines;
bool ended = false;

DWORD WINAPI readLines(void *parameter) {
    std::FILE *input = static_cast<std::FILE *>(parameter);
    std::string line;
    for (int c; (c = std::fgetc(input)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        EnterCriticalSection(&lock);
        lines.push_back(line);
        SetEvent(ready);
        LeaveCriticalSection(&lock);
        line.clear();
    }
    EnterCriticalSection(&lock);
    if (!line.empty()) // a last line without its line end still counts
        lines.push_back(line);
    ended = true;
    SetEvent(ready);
    LeaveCriticalSection(&lock);
    return 0;
}

} // namespace

bool startScriptReader(std::FILE *input) {
    InitializeCriticalSection(&lock);
    ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!ready)
        return false;
    HANDLE thread = CreateThread(nullptr, 0, readLines, input, 0, nullptr);
    if (!thread)
        return false;
    CloseHandle(thread); // it ends with the input, or with the process
    return true;
}

HANDLE scriptReady() {
    return ready;
}

std::optional<std::string> takeLine() {
    EnterCriticalSection(&lock);
    std::optional<std::string> line;
    if (!lines.empty()) {
        line = lines.front();
        lines.pop_front();
    }
    // After the end of input the event stays set, so a waiting thread wakes and finds the end
    // instead of blocking for good.
    if (lines.empty() && !ended)
        ResetEvent(ready);
    LeaveCriticalSection(&lock);
    return line;
}

bool scriptEnded() {
    EnterCriticalSection(&lock);
    bool result = ended && lines.empty();
    LeaveCriticalSection(&lock);
    return result;
}
