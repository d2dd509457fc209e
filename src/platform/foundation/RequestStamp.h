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
//  or
//     auto [found, failed] = m_lookupStamp.guard([this](...) { ... }, [this](qint64, const QString&) { ... });
//     lookup(code, std::move(found), std::move(failed));
class RequestStamp {
public:
    using Value = std::uint64_t;

    Value next() { return ++m_latest; }
    bool isCurrent(Value stamp) const { return stamp == m_latest; }
    void invalidate() { ++m_latest; }
    Value latest() const { return m_latest; }

    // Takes one new stamp for one request and wraps its success and its failure so that each
    // runs only while that stamp is the latest. Both callbacks are guarded in the one call: a
    // stamp taken for each would leave the first one stale before any reply came.
    // The stamp object must outlive the callbacks' calls (hold it in the screen and bind the
    // callbacks to the screen as well).
    template <class Success, class Failure>
    auto guard(Success&& success, Failure&& failure)
    {
        const Value stamp = next();
        return std::pair(wrap(stamp, std::forward<Success>(success)), wrap(stamp, std::forward<Failure>(failure)));
    }

private:
    template <class F>
    auto wrap(Value stamp, F&& f)
    {
        return [this, stamp, f = std::forward<F>(f)](auto&&... args) mutable {
            if (isCurrent(stamp))
                f(std::forward<decltype(args)>(args)...);
        };
    }

    Value m_latest = 0;
};

} // namespace platform
