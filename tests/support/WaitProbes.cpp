#include "support/WaitProbes.h"

#include "platform/net/HttpSession.h"
#include "support/ScreenProbes.h"

#include <QDeadlineTimer>
#include <QThreadPool>

#include <algorithm>
#include <functional>

namespace probes {

namespace {

// Waits for `idle`, lets what was posted meanwhile run, and starts over while that made the
// waited-for thing busy again.
bool settle(const std::function<bool()>& idle, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (!waitUntil(idle, int(std::max<qint64>(deadline.remainingTime(), 0))))
            return false;
        flushEvents();
    } while (!idle());
    return true;
}

} // namespace

bool waitForReplies(const net::HttpSession& session, int timeoutMs)
{
    // A reply's completion is posted to a later turn of the loop when the request leaves the
    // session; flushing runs it.
    return settle([&session] { return session.inFlight() == 0; }, timeoutMs);
}

bool waitForReplies(int timeoutMs)
{
    return waitForReplies(net::HttpSession::shared(), timeoutMs);
}

bool waitForBackgroundWork(int timeoutMs)
{
    // A pool with work queued has every thread busy, so no active thread means nothing queued.
    return settle([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, timeoutMs);
}

} // namespace probes
