#include "platform/foundation/Clock.h"

#include "platform/foundation/MainQueue.h"

#include <QElapsedTimer>

namespace platform {

namespace {
Clock* g_installed = nullptr;
}

Clock& Clock::current()
{
    static SystemClock systemClock;
    return g_installed ? *g_installed : systemClock;
}

void Clock::install(Clock* clock)
{
    g_installed = clock;
    // Pending work keeps its due times; the queue only needs to know how to wake up now.
    MainQueue::main().clockChanged();
}

double SystemClock::now() const
{
    static QElapsedTimer elapsed = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
}

QDateTime SystemClock::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

} // namespace platform
