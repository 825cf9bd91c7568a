// The registrations list both shells keep behind their main window. Lists are small (a window
// asks for a handful of messages), so each is a vector searched in order, which also keeps the
// order they were asked for. Entries of windows that died without unregistering are dropped
// whenever a window registers or is made sticky, so a reused handle inherits nothing.
#include "hostkit/registrations.h"

#include <algorithm>

namespace hostkit {

void Registrations::add(WindowId window, const MessageId *list) {
    if (!list || !alive_(window))
        return;
    dropDead();
    std::vector<MessageId> &registered = messages_[window];
    for (std::size_t i = 0; i < MAX_MESSAGE_LIST && list[i]; ++i) {
        if (std::find(registered.begin(), registered.end(), list[i]) == registered.end())
            registered.push_back(list[i]);
    }
    if (registered.empty())
        messages_.erase(window);
}

void Registrations::remove(WindowId window, const MessageId *list) {
    auto found = messages_.find(window);
    if (found == messages_.end())
        return;
    std::vector<MessageId> &registered = found->second;
    for (std::size_t i = 0; list && i < MAX_MESSAGE_LIST && list[i]; ++i)
        registered.erase(std::remove(registered.begin(), registered.end(), list[i]),
                         registered.end());
    if (!list || registered.empty())
        messages_.erase(found);
}

std::vector<MessageId> Registrations::messagesOf(WindowId window) const {
    auto found = messages_.find(window);
    return found == messages_.end() ? std::vector<MessageId>{} : found->second;
}

void Registrations::makeSticky(WindowId window) {
    if (!alive_(window))
        return;
    dropDead();
    sticky_.insert(window);
}

void Registrations::removeSticky(WindowId window) {
    sticky_.erase(window);
}

bool Registrations::isSticky(WindowId window) const {
    return sticky_.count(window) != 0;
}

void Registrations::forget(WindowId window) {
    messages_.erase(window);
    sticky_.erase(window);
}

void Registrations::relay(MessageId message, const std::function<void(WindowId)> &send) const {
    std::vector<WindowId> recipients;
    for (const auto &[window, registered] : messages_) {
        if (std::find(registered.begin(), registered.end(), message) != registered.end())
            recipients.push_back(window);
    }
    for (WindowId window : recipients) {
        if (registeredFor(window, message) && alive_(window))
            send(window);
    }
}

bool Registrations::registeredFor(WindowId window, MessageId message) const {
    auto found = messages_.find(window);
    return found != messages_.end() &&
           std::find(found->second.begin(), found->second.end(), message) != found->second.end();
}

void Registrations::dropDead() {
    for (auto it = messages_.begin(); it != messages_.end();)
        it = alive_(it->first) ? std::next(it) : messages_.erase(it);
    for (auto it = sticky_.begin(); it != sticky_.end();)
        it = alive_(*it) ? std::next(it) : sticky_.erase(it);
}

} // namespace hostkit
