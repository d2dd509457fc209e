#include "platform/foundation/MainQueue.h"

#include "platform/foundation/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace platform {

namespace {

// Due times come from sums of doubles (now + 0.3 against 0.1 + 0.1 + 0.1); anything within a
// microsecond of the clock counts as due so that such sums never leave work behind.
constexpr double kDueTolerance = 1e-6;

// A repeating timer with no interval would fire forever within one drain; like the phone's
// timers, it gets the smallest interval instead.
constexpr double kMinimumRepeatInterval = 0.0001;

bool onMainThread()
{
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

struct MainQueue::Impl {
    struct Item {
        double due = 0;
        quint64 sequence = 0;
        std::function<void()> block;
        QPointer<QObject> context;
        bool hasContext = false;
        std::shared_ptr<Timer> timer;

        bool isLive() const
        {
            if (hasContext && !context)
                return false;
            return !timer || timer->m_valid;
        }
    };

    std::vector<Item> pending; // sorted by (due, sequence)
    quint64 nextSequence = 0;
    QTimer* waker = nullptr;

    void insert(Item item)
    {
        item.sequence = nextSequence++;
        auto at = std::upper_bound(pending.begin(), pending.end(), item,
                                   [](const Item& a, const Item& b) {
                                       return a.due < b.due
                                           || (a.due == b.due && a.sequence < b.sequence);
                                   });
        pending.insert(at, std::move(item));
    }

    // Takes the earliest live item that is due and was scheduled before `limit`; dead items met
    // on the way are dropped.
    std::optional<Item> takeDue(double now, quint64 limit)
    {
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due > now + kDueTolerance)
                break;
            if (!it->isLive()) {
                Item dead = std::move(*it);
                it = pending.erase(it);
                if (dead.timer)
                    dead.timer->m_valid = false;
                continue;
            }
            if (it->sequence < limit) {
                Item item = std::move(*it);
                pending.erase(it);
                return item;
            }
            ++it;
        }
        return std::nullopt;
    }

    void arm()
    {
        if (!QCoreApplication::instance() || !onMainThread())
            return;
        if (!waker) {
            waker = new QTimer;
            waker->setSingleShot(true);
            waker->setTimerType(Qt::PreciseTimer);
            QObject::connect(waker, &QTimer::timeout, [] { MainQueue::main().drainDue(); });
        }
        double next = earliestLiveDue();
        if (std::isinf(next)) {
            waker->stop();
            return;
        }
        Clock& clock = Clock::current();
        double wait = next - clock.now();
        if (wait <= kDueTolerance) {
            waker->start(0);
        } else if (clock.followsRealTime()) {
            double ms = std::ceil(wait * 1000.0);
            waker->start(static_cast<int>(std::min(ms, double(std::numeric_limits<int>::max()))));
        } else {
            // A manual clock wakes nobody: advancing it fires the rest.
            waker->stop();
        }
    }

    double earliestLiveDue() const
    {
        for (const Item& item : pending)
            if (item.isLive())
                return item.due;
        return std::numeric_limits<double>::infinity();
    }

    void removeTimer(const Timer* timer)
    {
        auto it = std::find_if(pending.begin(), pending.end(),
                               [timer](const Item& item) { return item.timer.get() == timer; });
        if (it == pending.end())
            return;
        // Move the item out first: releasing the block may destroy captures that call back in.
        Item removed = std::move(*it);
        pending.erase(it);
    }
};

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    // Release the block (and what it holds) now rather than at its due time.
    if (onMainThread())
        MainQueue::main().d->removeTimer(this);
}

MainQueue::MainQueue()
    : d(new Impl)
{
}

MainQueue& MainQueue::main()
{
    // Never destroyed: blocks may still be queued while the process exits.
    static MainQueue* queue = new MainQueue;
    return *queue;
}

void MainQueue::runAsync(std::function<void()> block, QObject* context)
{
    runAfter(0, std::move(block), context);
}

void MainQueue::runAfter(double seconds, std::function<void()> block, QObject* context)
{
    schedule(seconds, Repeat::Once, std::move(block), context);
}

std::shared_ptr<Timer> MainQueue::scheduleOnce(double seconds, std::function<void()> block, QObject* context)
{
    return schedule(seconds, Repeat::Once, std::move(block), context);
}

std::shared_ptr<Timer> MainQueue::scheduleRepeating(double seconds, std::function<void()> block,
                                                    QObject* context)
{
    return schedule(seconds, Repeat::Every, std::move(block), context);
}

std::shared_ptr<Timer> MainQueue::schedule(double seconds, Repeat repeat, std::function<void()> block,
                                           QObject* context)
{
    const bool repeats = repeat == Repeat::Every;
    auto timer = std::make_shared<Timer>();
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    if (repeats)
        seconds = std::max(seconds, kMinimumRepeatInterval);
    timer->m_interval = seconds;
    timer->m_repeats = repeats;
    if (!block) {
        timer->m_valid = false;
        return timer;
    }

    Impl::Item item;
    item.block = std::move(block);
    item.context = context;
    item.hasContext = context != nullptr;
    item.timer = timer;

    auto enqueue = [this, seconds](Impl::Item item) {
        item.due = Clock::current().now() + seconds;
        d->insert(std::move(item));
        d->arm();
    };
    if (onMainThread()) {
        enqueue(std::move(item));
    } else {
        // Work handed in from another thread joins the queue on the main thread.
        auto shared = std::make_shared<Impl::Item>(std::move(item));
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  [enqueue, shared] { enqueue(std::move(*shared)); },
                                  Qt::QueuedConnection);
    }
    return timer;
}

void MainQueue::once(const QString& token, const std::function<void()>& block)
{
    static std::recursive_mutex lock;
    static std::set<QString> used;
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!used.insert(token).second)
        return;
    if (block)
        block();
}

void MainQueue::drainDue()
{
    // Only work scheduled before this drain runs in it: a block that schedules more (runAsync
    // from inside a block) sees it run on a later turn, never nested inside itself.
    const quint64 limit = d->nextSequence;
    while (auto item = d->takeDue(Clock::current().now(), limit)) {
        item->block();
        if (item->timer->m_repeats && item->isLive()) {
            item->due += item->timer->m_interval;
            d->insert(std::move(*item));
        } else {
            item->timer->m_valid = false;
        }
    }
    d->arm();
}

double MainQueue::nextDueTime() const
{
    return d->earliestLiveDue();
}

std::size_t MainQueue::pendingCount() const
{
    return static_cast<std::size_t>(std::count_if(
        d->pending.begin(), d->pending.end(), [](const Impl::Item& item) { return item.isLive(); }));
}

void MainQueue::reset()
{
    std::vector<Impl::Item> dropped;
    dropped.swap(d->pending);
    for (auto& item : dropped)
        if (item.timer)
            item.timer->m_valid = false;
    if (d->waker)
        d->waker->stop();
    dropped.clear();
}

void MainQueue::clockChanged()
{
    d->arm();
}

} // namespace platform
