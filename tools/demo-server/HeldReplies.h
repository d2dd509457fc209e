#pragma once

// The list replies the form kinds keep written, so that a long list asked for by many clients at
// once is one buffer shared by every reply on its way, not one copy each. They are held within a
// bound, the least lately asked dropped first; the memory of those dropped (a long list is
// megabytes) goes back to the system shortly after, once no connection holds them either.

#include "DemoServer.h"

#include <list>
#include <string>

namespace demo {

class HeldReplies {
public:
    explicit HeldReplies(qint64 maxBytes) : m_maxBytes(maxBytes) {}

    // The reply held under `key`, or null; it becomes the latest asked.
    const Reply* find(const std::string& key);
    // Whether a reply is held under `key` (it does not become the latest asked).
    bool holds(const std::string& key) const;
    // Holds `reply` under `key` (a reply larger than the bound is not held), dropping the least
    // lately asked while the bound is passed.
    void keep(const std::string& key, const Reply& reply);
    // Drops every reply whose key starts with `prefix`.
    void dropStartingWith(const std::string& prefix);

    qint64 bytes() const { return m_bytes; }

private:
    struct Held {
        std::string key;
        Reply reply;
    };

    void dropped(qint64 bytes);

    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    std::list<Held> m_held;   // the latest asked first
};

} // namespace demo
