#include "platform/net/ReplyWorker.h"

#include "support/ScreenProbes.h"
#include "support/WaitProbes.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What ran on the worker, in order, and on which thread.
struct Ran {
    std::mutex lock;
    std::vector<std::string> names;
    std::vector<QThread*> threads;

    void add(const std::string& name)
    {
        const std::lock_guard<std::mutex> locked(lock);
        names.push_back(name);
        threads.push_back(QThread::currentThread());
    }
};

// Holds the worker in its first piece of work until opened, so that what is given meanwhile
// waits behind it.
class Gate {
public:
    void wait()
    {
        std::unique_lock<std::mutex> locked(m_lock);
        m_opened.wait(locked, [this] { return m_open; });
    }
    void open()
    {
        {
            const std::lock_guard<std::mutex> locked(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Reads run one after another in the order given, all on one thread that is not the main one;
// work that frees memory goes before the reads still waiting, in its own order.
TEST(ReplyWorker, ReadsRunInOrderOnOneThreadAndFreeingGoesFirst)
{
    // Shared with the work, which may outlive a failed test.
    auto ran = std::make_shared<Ran>();
    auto gate = std::make_shared<Gate>();
    auto holding = std::make_shared<std::atomic<bool>>(false);
    net::ReplyWorker::read([ran, gate, holding] {
        *holding = true;
        gate->wait();
        ran->add("held read");
    });
    const bool held = probes::waitUntil([holding] { return holding->load(); }, probes::kWaitCeilingMs);
    net::ReplyWorker::read([ran] { ran->add("read 1"); });
    net::ReplyWorker::release([ran] { ran->add("release 1"); });
    net::ReplyWorker::read([ran] { ran->add("read 2"); });
    net::ReplyWorker::release([ran] { ran->add("release 2"); });
    EXPECT_FALSE(net::ReplyWorker::idle());
    gate->open();
    ASSERT_TRUE(held);
    ASSERT_TRUE(probes::waitUntil([] { return net::ReplyWorker::idle(); }, probes::kWaitCeilingMs));

    const std::lock_guard<std::mutex> locked(ran->lock);
    EXPECT_EQ(ran->names, (std::vector<std::string>{"held read", "release 1", "release 2", "read 1", "read 2"}));
    ASSERT_FALSE(ran->threads.empty());
    for (QThread* thread : ran->threads) {
        EXPECT_EQ(thread, ran->threads.front());
        EXPECT_NE(thread, QThread::currentThread());
    }
}

} // namespace
