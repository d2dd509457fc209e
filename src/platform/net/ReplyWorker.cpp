#include "platform/net/ReplyWorker.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>

#include <atomic>
#include <deque>

namespace net {

namespace {

// Work given and not yet finished, the reads waiting for their turn included.
std::atomic<int> g_pending{0};

// The reads waiting for their turn, and whether one has the turn now.
struct Reads {
    QMutex lock;
    std::deque<std::function<void(ReplyWorker::Turn)>> waiting;
    bool turnTaken = false;
};

Reads& reads()
{
    static Reads* const all = new Reads;   // never destroyed: a turn may end at exit
    return *all;
}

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

void ReplyWorker::read(std::function<void(Turn)> work)
{
    finishWithApplication();
    ++g_pending;
    {
        const QMutexLocker locked(&reads().lock);
        reads().waiting.push_back(std::move(work));
        if (reads().turnTaken)
            return;
        reads().turnTaken = true;
    }
    startNextRead();
}

void ReplyWorker::release(std::function<void()> work)
{
    finishWithApplication();
    ++g_pending;
    start(std::move(work), 1);
}

bool ReplyWorker::idle()
{
    return g_pending.load() == 0;
}

void ReplyWorker::start(std::function<void()> work, int priority)
{
    pool().start(
        [work = std::move(work)]() mutable {
            work();
            work = nullptr;   // what it held goes here, on this thread, before it counts as done
            --g_pending;
        },
        priority);
}

// Called by the holder of the turn, to hand it to the next read waiting.
void ReplyWorker::startNextRead()
{
    std::function<void(Turn)> next;
    {
        const QMutexLocker locked(&reads().lock);
        if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
            g_pending -= int(reads().waiting.size());
            reads().waiting.clear();
        }
        if (reads().waiting.empty()) {
            reads().turnTaken = false;
            return;
        }
        next = std::move(reads().waiting.front());
        reads().waiting.pop_front();
    }
    start([next = std::move(next)] { next(Turn(nullptr, [](void*) { startNextRead(); })); }, 0);
}

} // namespace net
