#include "standin/process.h"
#include "standin/recording.h"
#include "test_window.h"

#include <cstring>

using KernelTest = StandinTest;

TEST_F(KernelTest, ModuleFileNameIsCutUnterminatedWhenItDoesNotFit) {
    HINSTANCE m = standin::registerModule("C:\\shell\\plugins\\Verdantile.dll"); // 31 characters
    struct Case {
        DWORD size;
        DWORD result;
        const char *text; // what the buffer starts with
        bool terminated;
    };
    // The path and its terminator need 32 bytes. Size 31 gives the result 31 as well, so the
    // result alone does not tell a cut from a fit: the missing terminator does.
    const Case cases[] = {
        {260, 31, "C:\\shell\\plugins\\Verdantile.dll", true},
        {32, 31, "C:\\shell\\plugins\\Verdantile.dll", true},
        {31, 31, "C:\\shell\\plugins\\Verdantile.dll", false},
        {5, 5, "C:\\sh", false},
        {1, 1, "C", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[300];
        // The filler shows whether a terminator was written after the text.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetModuleFileNameA(m, buffer, c.size), c.result);
        std::size_t length = std::strlen(c.text);
        EXPECT_EQ(std::string(buffer, length), c.text);
        EXPECT_EQ(buffer[length], c.terminated ? '\0' : '#');
    }
    char buffer[8] = "unused";
    // With size 0 not even a terminator is written.
    EXPECT_EQ(GetModuleFileNameA(m, buffer, 0), 0u);
    EXPECT_STREQ(buffer, "unused");
    // Windows answers a null module with the program's own path; here it gives 0, like an unknown
    // handle.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 8), 0u);
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x1234), buffer, 8), 0u);
}

TEST_F(KernelTest, MessageBoxesAreRecordedAndAnsweredAtOnce) {
    std::vector<std::string> hooked;
    standin::setMessageBoxHook(
        [&](const standin::MessageBoxShown &box) { hooked.push_back(box.text); });
    EXPECT_EQ(MessageBoxA(nullptr, "Out of memory", "Verdantile", 0x52010), IDOK);
    std::vector<standin::MessageBoxShown> boxes = standin::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const standin::MessageBoxShown &box = boxes[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, "Out of memory");
    EXPECT_EQ(box.caption, "Verdantile");
    EXPECT_EQ(box.type, 0x52010u);
    EXPECT_EQ(hooked, std::vector<std::string>{"Out of memory"});
}
