// What the shell's main window keeps for the plug-in's windows: the shell messages each one
// registered for, and which are sticky. Windows are opaque handle values; the shell says
// whether one is still there and sends through its own window system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace hostkit {

using WindowId = std::uintptr_t;
using MessageId = unsigned int;

// A registration list is read up to its zero, but never further than this.
constexpr std::size_t MAX_MESSAGE_LIST = 64;

class Registrations {
  public:
    using AliveFn = bool (*)(WindowId window);

    // alive: whether a handle still names a window. A dead window cannot register or be made
    // sticky, is never sent to, and what it left is dropped when next seen.
    explicit Registrations(AliveFn alive) : alive_(alive) {}

    // The zero-ended lists of the register and unregister messages; a null list unregisters
    // everything. A message is kept once, in the order first asked for.
    void add(WindowId window, const MessageId *list);
    void remove(WindowId window, const MessageId *list);
    std::vector<MessageId> messagesOf(WindowId window) const;

    void makeSticky(WindowId window);
    void removeSticky(WindowId window);
    bool isSticky(WindowId window) const;

    // The window is gone: nothing of it stays, so a later window with its handle starts clean.
    void forget(WindowId window);

    // Sends to each window registered for the message, in handle order. Each is checked again
    // just before its turn: an earlier recipient may have unregistered or destroyed it.
    void relay(MessageId message, const std::function<void(WindowId)> &send) const;

  private:
    bool registeredFor(WindowId window, MessageId message) const;
    void dropDead();

    AliveFn alive_;
    std::map<WindowId, std::vector<MessageId>> messages_;
    std::set<WindowId> sticky_;
};

} // namespace hostkit
