#include "platform/net/ReplyWorker.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>

#include <atomic>

namespace net {

namespace {

// Work given and not yet finished.
std::atomic<int> g_pending{0};

QThreadPool& pool()
{
    // Never destroyed: work may be given up to the last moment of the program. One thread that
    // never expires, so that the same thread (and so the same heap) serves every piece.
    static QThreadPool* const threads = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *threads;
}

// Work running when the application object goes would deliver to it while it is taken down:
// the application waits for this thread first, as it waits for its own pool.
void finishWithApplication()
{
    static QMutex lock;
    static QCoreApplication* waitedFor = nullptr;
    QCoreApplication* const app = QCoreApplication::instance();
    const QMutexLocker locked(&lock);
    if (!app || app == waitedFor)
        return;
    waitedFor = app;
    qAddPostRoutine([] { pool().waitForDone(); });
}

} // namespace

void ReplyWorker::read(std::function<void()> work)
{
    start(std::move(work), 0);
}

void ReplyWorker::release(std::function<void()> work)
{
    start(std::move(work), 1);
}

void ReplyWorker::start(std::function<void()> work, int priority)
{
    finishWithApplication();
    ++g_pending;
    pool().start(
        [work = std::move(work)]() mutable {
            work();
            work = nullptr;   // what it held goes here, on this thread, before it counts as done
            --g_pending;
        },
        priority);
}

bool ReplyWorker::idle()
{
    return g_pending.load() == 0;
}

} // namespace net
