/*
 * Hands a JSON tree or a shared value to ReplyWorker::release as one piece of work that drops it
 * on the worker thread and then trims freed memory. With no application object, or one closing
 * down, nothing is queued.
 */
#include "platform/net/ReleaseOffMainThread.h"

#include "platform/net/FreedMemory.h"
#include "platform/net/JsonTree.h"
#include "platform/net/ReplyWorker.h"

#include <QCoreApplication>

namespace net {

void releaseTreeOffMainThread(nlohmann::json&& tree)
{
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return;   // dropped here, with the caller's
    ReplyWorker::release([tree = std::move(tree)]() mutable {
        takeApart(tree);
        releaseFreedMemory();
    });
}

void releaseOffMainThread(std::shared_ptr<const void> value)
{
    // An empty pointer returns before any work is queued, so it costs no trim.
    if (!value)
        return;
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return;   // dropped here, with the last reference
    ReplyWorker::release([value = std::move(value)]() mutable {
        value.reset();
        releaseFreedMemory();
    });
}

} // namespace net
