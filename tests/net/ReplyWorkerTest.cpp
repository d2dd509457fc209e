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
// work that frees memory goes before the reads still waiting, in its own order. (Each read here
// lets its turn go as it ends.)
TEST(ReplyWorker, ReadsRunInOrderOnOneThreadAndFreeingGoesFirst)
{
    // Shared with the work, which may outlive a failed test.
    auto ran = std::make_shared<Ran>();
    auto gate = std::make_shared<Gate>();
    auto holding = std::make_shared<std::atomic<bool>>(false);
    net::ReplyWorker::read([ran, gate, holding](net::ReplyWorker::Turn) {
        *holding = true;
        gate->wait();
        ran->add("held read");
    });
    const bool held = probes::waitUntil([holding] { return holding->load(); }, probes::kWaitCeilingMs);
    net::ReplyWorker::read([ran](net::ReplyWorker::Turn) { ran->add("read 1"); });
    net::ReplyWorker::release([ran] { ran->add("release 1"); });
    net::ReplyWorker::read([ran](net::ReplyWorker::Turn) { ran->add("read 2"); });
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

// A read that hands its turn on (as to the delivery of what it read) holds the next read back
// until the turn is let go; work that frees memory runs meanwhile.
TEST(ReplyWorker, TheNextReadWaitsUntilTheTurnIsLetGo)
{
    auto ran = std::make_shared<Ran>();
    auto kept = std::make_shared<std::pair<std::mutex, net::ReplyWorker::Turn>>();
    // Let go however the test ends, or every later read would wait.
    const std::shared_ptr<void> letGo(nullptr, [kept](void*) {
        const std::lock_guard<std::mutex> locked(kept->first);
        kept->second.reset();
    });
    net::ReplyWorker::read([ran, kept](net::ReplyWorker::Turn turn) {
        ran->add("read that keeps its turn");
        const std::lock_guard<std::mutex> locked(kept->first);
        kept->second = std::move(turn);
    });
    net::ReplyWorker::read([ran](net::ReplyWorker::Turn) { ran->add("next read"); });
    const auto ranSoFar = [ran] {
        const std::lock_guard<std::mutex> locked(ran->lock);
        return ran->names.size();
    };
    ASSERT_TRUE(probes::waitUntil([&] { return ranSoFar() == 1; }, probes::kWaitCeilingMs));
    // Had the next read been started when the first one ended, it would be run before this.
    net::ReplyWorker::release([ran] { ran->add("release"); });
    ASSERT_TRUE(probes::waitUntil([&] { return ranSoFar() == 2; }, probes::kWaitCeilingMs));
    EXPECT_FALSE(net::ReplyWorker::idle());
    {
        const std::lock_guard<std::mutex> locked(kept->first);
        kept->second.reset();
    }
    ASSERT_TRUE(probes::waitUntil([] { return net::ReplyWorker::idle(); }, probes::kWaitCeilingMs));

    const std::lock_guard<std::mutex> locked(ran->lock);
    EXPECT_EQ(ran->names, (std::vector<std::string>{"read that keeps its turn", "release", "next read"}));
}

} // namespace
