#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

namespace platform {

// A callback tied to a screen (or any QObject): once the object is gone, calling it does
// nothing. Replies, timers and delayed calls reach screens that the user has already closed;
// this is the one guard for all of them.
//
//     requestSomething(params, bound(this, [this](const Reply& r) { show(r); }), ...);
template <class F>
auto bound(QObject* context, F&& f)
{
    return [guard = QPointer<QObject>(context), f = std::forward<F>(f)](auto&&... args) mutable {
        if (guard)
            f(std::forward<decltype(args)>(args)...);
    };
}

} // namespace platform
