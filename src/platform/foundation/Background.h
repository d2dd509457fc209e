#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `work` on a worker thread, then `done` on the main thread with what `work` returned
// (nothing when it returns nothing). When `context` is gone by then, `done` is dropped: a
// screen closed meanwhile hears nothing. Pictures are decoded and modules loaded this way, so
// that the window never waits for them.
//
// Memory running out in `work` (a picture can ask for more than there is) ends the work, not
// the program: `done` gets an empty result (a default-made one), which every caller already
// takes for "nothing read". A program that is closing hears nothing either: its event loop is
// gone, and what `done` would touch may be.
template <class Work, class Done>
void inBackground(QObject* context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work&>;
    static_assert(std::is_void_v<Result> || std::is_default_constructible_v<Result>,
                  "an empty result stands for work that ran out of memory");
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return;
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), done = std::move(done)]() mutable {
        auto deliver = [](auto finish) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app || QCoreApplication::closingDown())
                return;
            QMetaObject::invokeMethod(app, std::move(finish), Qt::QueuedConnection);
        };
        if constexpr (std::is_void_v<Result>) {
            try {
                work();
            } catch (const std::bad_alloc&) {
                // done all the same: the caller stops waiting
            }
            deliver([guard, done = std::move(done)]() mutable {
                if (guard)
                    done();
            });
        } else {
            Result result{};
            try {
                result = work();
            } catch (const std::bad_alloc&) {
                // left empty
            }
            deliver([guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(std::move(result));
            });
        }
    });
}

} // namespace platform
