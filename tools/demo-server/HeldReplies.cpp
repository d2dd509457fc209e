#include "HeldReplies.h"

#include <QTimer>

#include <algorithm>

#include <malloc.h>

namespace demo {

namespace {

// A reply this large, built and freed among small allocations, leaves free pages inside the heap
// that the allocator keeps until it is told to give them back.
constexpr qint64 kTrimAfterBytes = qint64(1) << 20;
constexpr int kTrimDelayMs = 200;

bool g_trimQueued = false;

} // namespace

const Reply* HeldReplies::find(const std::string& key)
{
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->key == key) {
            m_held.splice(m_held.begin(), m_held, it);
            return &m_held.front().reply;
        }
    }
    return nullptr;
}

bool HeldReplies::holds(const std::string& key) const
{
    return std::any_of(m_held.begin(), m_held.end(), [&key](const Held& held) { return held.key == key; });
}

void HeldReplies::keep(const std::string& key, const Reply& reply)
{
    qint64 freed = 0;
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->key == key) {
            freed += it->reply.body.size();
            m_held.erase(it);
            break;
        }
    }
    m_bytes -= freed;
    const qint64 size = reply.body.size();
    if (size <= m_maxBytes) {
        m_held.push_front({key, reply});
        m_bytes += size;
    }
    while (m_bytes > m_maxBytes) {
        const qint64 last = m_held.back().reply.body.size();
        m_bytes -= last;
        freed += last;
        m_held.pop_back();
    }
    dropped(freed);
}

void HeldReplies::dropStartingWith(const std::string& prefix)
{
    qint64 freed = 0;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->key.starts_with(prefix)) {
            freed += it->reply.body.size();
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    m_bytes -= freed;
    dropped(freed);
}

void HeldReplies::dropped(qint64 bytes)
{
    // A connection still writing a dropped reply holds it until it goes, and gives it back then.
    if (bytes < kTrimAfterBytes || g_trimQueued)
        return;
    g_trimQueued = true;
    QTimer::singleShot(kTrimDelayMs, [] {
        g_trimQueued = false;
        malloc_trim(0);
    });
}

} // namespace demo
