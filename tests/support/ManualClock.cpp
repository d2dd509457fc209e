#include "ManualClock.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <cmath>

namespace {
// A block that keeps re-queueing itself at the same instant would otherwise hang the test.
constexpr int kMaxDrainsAtOneInstant = 100'000;
}

ManualClock::ManualClock()
    : m_wallBase(QDateTime::currentDateTime())
    , m_previous(&platform::Clock::current())
{
    // The system clock is the fallback, so restoring it means installing nothing.
    if (dynamic_cast<platform::SystemClock*>(m_previous))
        m_previous = nullptr;
    // Work queued on the previous clock's scale would fire at random on this one.
    platform::MainQueue::main().reset();
    platform::Clock::install(this);
}

ManualClock::~ManualClock()
{
    platform::Clock::install(m_previous);
    platform::MainQueue::main().reset();
}

double ManualClock::now() const
{
    return static_cast<double>(m_micros) / 1e6;
}

QDateTime ManualClock::currentDateTime() const
{
    return m_wallBase.addMSecs((m_micros - m_wallBaseMicros) / 1000);
}

void ManualClock::advance(double seconds)
{
    auto& queue = platform::MainQueue::main();
    const qint64 target = m_micros + std::max<qint64>(0, std::llround(seconds * 1e6));
    int drainsAtThisInstant = 0;
    for (;;) {
        const double due = queue.nextDueTime();
        if (std::isinf(due) || std::llround(due * 1e6) > target)
            break;
        const qint64 step = std::clamp<qint64>(std::llround(due * 1e6), m_micros, target);
        drainsAtThisInstant = step == m_micros ? drainsAtThisInstant + 1 : 0;
        if (drainsAtThisInstant == kMaxDrainsAtOneInstant) {
            platform::log::warning(QStringLiteral("ManualClock: work keeps re-queueing itself; advance stopped"));
            break;
        }
        m_micros = step;
        queue.drainDue();
    }
    m_micros = target;
    queue.drainDue();
}

void ManualClock::setDateTime(const QDateTime& dateTime)
{
    m_wallBase = dateTime;
    m_wallBaseMicros = m_micros;
}
