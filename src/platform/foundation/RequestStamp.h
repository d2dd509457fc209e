#pragma once

#include <cstdint>
#include <utility>

namespace platform {

// "Only the latest request's reply counts": each request takes a new stamp, and a reply whose
// stamp is no longer the latest is dropped. Invalidate when the inputs change without a new
// request (the reply would describe inputs the screen no longer shows).
//
//     auto stamp = m_lookupStamp.next();
//     lookup(code, [this, stamp](...) { if (!m_lookupStamp.isCurrent(stamp)) return; ... });
//  or lookup(code, m_lookupStamp.guard([this](...) { ... }));
class RequestStamp {
public:
    using Value = std::uint64_t;

    Value next() { return ++m_latest; }
    bool isCurrent(Value stamp) const { return stamp == m_latest; }
    void invalidate() { ++m_latest; }
    Value latest() const { return m_latest; }

    // Takes a new stamp and wraps `f` so that it runs only while that stamp is the latest.
    // The stamp object must outlive the callback's calls (hold it in the screen and bind the
    // callback to the screen as well).
    template <class F>
    auto guard(F&& f)
    {
        return [this, stamp = next(), f = std::forward<F>(f)](auto&&... args) mutable {
            if (isCurrent(stamp))
                f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    Value m_latest = 0;
};

} // namespace platform
