#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <type_traits>
#include <utility>

namespace platform {

// Runs `work` on a worker thread, then `done` on the main thread with what `work` returned
// (nothing when it returns nothing). When `context` is gone by then, `done` is dropped: a
// screen closed meanwhile hears nothing. Pictures are decoded and modules loaded this way, so
// that the window never waits for them.
template <class Work, class Done>
void inBackground(QObject* context, Work work, Done done)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), done = std::move(done)]() mutable {
        auto deliver = [&](auto finish) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(finish), Qt::QueuedConnection);
        };
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            deliver([guard, done = std::move(done)]() mutable {
                if (guard)
                    done();
            });
        } else {
            deliver([guard, done = std::move(done), result = work()]() mutable {
                if (guard)
                    done(std::move(result));
            });
        }
    });
}

} // namespace platform
