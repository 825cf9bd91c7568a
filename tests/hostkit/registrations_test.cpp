/*
 * Tests the record of which windows asked for which messages, along with their sticky marks and
 * the relaying of a message to them. Each test uses a fresh list that asks alive about a handle,
 * and alive looks it up in liveWindows. A test can therefore kill a window or bring its handle
 * back by editing that set, without the list being told.
 */
#include "hostkit/registrations.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using hostkit::MessageId;
using hostkit::WindowId;

// The window system: which handles are live windows.
std::set<WindowId> liveWindows;

bool alive(WindowId window) {
    return liveWindows.count(window) != 0;
}

class RegistrationsTest : public ::testing::Test {
  protected:
    // Handle 99 is left out on purpose: the tests use it as a window that is not live.
    void SetUp() override { liveWindows = {10, 20, 30}; }
    void TearDown() override { liveWindows.clear(); }

    std::vector<WindowId> relayed(MessageId message) {
        std::vector<WindowId> got;
        list.relay(message, [&](WindowId window) { got.push_back(window); });
        return got;
    }

    hostkit::Registrations list{alive};
};

// The second 7 is dropped, the 9 lies behind the zero and is not read, and the second call adds
// only 3 because 5 is already held.
TEST_F(RegistrationsTest, KeepsEachMessageOnceInTheOrderAskedUpToTheZero) {
    const MessageId first[] = {7, 5, 7, 0, 9};
    const MessageId second[] = {5, 3, 0};
    list.add(20, first);
    list.add(20, second);
    EXPECT_EQ(list.messagesOf(20), (std::vector<MessageId>{7, 5, 3}));
    // A null list and a list that starts with the zero both add nothing.
    list.add(30, nullptr);
    const MessageId none[] = {0};
    list.add(30, none);
    EXPECT_TRUE(list.messagesOf(30).empty());
}

TEST_F(RegistrationsTest, AnUnendedListIsReadNoFurtherThanItsBound) {
    // No zero anywhere: reading past the array would be caught by the sanitizers.
    std::vector<MessageId> unended(hostkit::MAX_MESSAGE_LIST);
    for (std::size_t i = 0; i < unended.size(); ++i)
        unended[i] = MessageId(100 + i);
    list.add(10, unended.data());
    EXPECT_EQ(list.messagesOf(10), unended);
    // Removing reads the list under the same bound as adding, so the same array without a zero
    // clears every entry.
    list.remove(10, unended.data());
    EXPECT_TRUE(list.messagesOf(10).empty());
}

TEST_F(RegistrationsTest, UnregisteringDropsTheNamedMessagesOrAllOfThem) {
    const MessageId messages[] = {1, 2, 3, 0};
    const MessageId two[] = {2, 0};
    list.add(10, messages);
    list.add(20, messages);
    list.remove(10, two);
    EXPECT_EQ(list.messagesOf(10), (std::vector<MessageId>{1, 3}));
    // Here null stands for every message, whereas in add it stands for none.
    list.remove(20, nullptr);
    EXPECT_TRUE(list.messagesOf(20).empty());
    list.remove(99, nullptr); // never registered
    EXPECT_EQ(relayed(2), std::vector<WindowId>{});
    EXPECT_EQ(relayed(3), std::vector<WindowId>{10});
}

TEST_F(RegistrationsTest, RelaysOnlyToTheRegisteredInHandleOrder) {
    const MessageId both[] = {1, 2, 0};
    const MessageId one[] = {1, 0};
    // Registered as 30, 10, 20, so that ascending handles in the result cannot come from the order
    // of registration.
    list.add(30, both);
    list.add(10, one);
    list.add(20, both);
    EXPECT_EQ(relayed(1), (std::vector<WindowId>{10, 20, 30}));
    EXPECT_EQ(relayed(2), (std::vector<WindowId>{20, 30}));
    EXPECT_TRUE(relayed(3).empty());
}

TEST_F(RegistrationsTest, ARecipientThatUnregistersOrDestroysALaterOneSpareItTheMessage) {
    const MessageId one[] = {1, 0};
    for (WindowId window : {10, 20, 30})
        list.add(window, one);
    std::vector<WindowId> got;
    // The callback changes the list and the live windows while relay is still going through them.
    // A window must still be registered and alive when its own turn comes, so neither 20 nor 30 is
    // called after 10.
    list.relay(1, [&](WindowId window) {
        got.push_back(window);
        if (window == 10)
            list.remove(20, nullptr);
        if (window == 10)
            liveWindows.erase(30);
    });
    EXPECT_EQ(got, std::vector<WindowId>{10});
}

TEST_F(RegistrationsTest, DeadWindowsNeitherRegisterNorStickNorPassOnTheirEntries) {
    const MessageId one[] = {1, 0};
    list.add(99, one);
    list.makeSticky(99);
    EXPECT_TRUE(list.messagesOf(99).empty());
    EXPECT_FALSE(list.isSticky(99));

    list.add(20, one);
    list.makeSticky(20);
    list.makeSticky(30);
    list.removeSticky(30);
    EXPECT_TRUE(list.isSticky(20));
    EXPECT_FALSE(list.isSticky(30));

    // Window 20 dies without a word, and a new window gets its handle.
    liveWindows.erase(20);
    // The relay and the add both run while 20 is dead. Once its handle is live again, the earlier
    // message and sticky mark must not pass to the new window.
    EXPECT_TRUE(relayed(1).empty());
    list.add(10, one);
    liveWindows.insert(20);
    EXPECT_TRUE(list.messagesOf(20).empty());
    EXPECT_FALSE(list.isSticky(20));

    list.makeSticky(10);
    list.forget(10);
    EXPECT_TRUE(list.messagesOf(10).empty());
    EXPECT_FALSE(list.isSticky(10));
}

} // namespace
