/*
 * Tests the shared main queue against a manual clock. Each test schedules work with runAsync,
 * runAfter or timers, then advances the clock or pumps the Qt event loop. It then checks the order
 * and the elapsed times that the fixture's callbacks recorded. The record helper returns a
 * callback that appends its label and the time since start to fired, and labels reads that order
 * back. The cases also cover work tied to a destroyed context, timer invalidation, queue reset,
 * process-wide once tokens and one run on the real clock.
 */
#include "support/ManualClock.h"

#include "platform/foundation/MainQueue.h"
#include "support/WaitProbes.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::MainQueue;

namespace {

class MainQueueTest : public ::testing::Test {
protected:
    MainQueue& queue = MainQueue::main();
    ManualClock clock;
    // Initialised once at construction from clock; members initialise in declaration order, so
    // clock must stay declared above start.
    double start = clock.now();
    std::vector<std::pair<QString, double>> fired; // label, seconds since start

    std::function<void()> record(const QString& label)
    {
        // The callback captures this, so it must not run after the fixture is gone; it stores time
        // relative to start, not the absolute clock value.
        return [this, label] { fired.emplace_back(label, clock.now() - start); };
    }
    QStringList labels() const
    {
        QStringList out;
        for (const auto& entry : fired)
            out << entry.first;
        return out;
    }
};

TEST_F(MainQueueTest, firesInDueOrderTiesInSchedulingOrderEachAtItsOwnTime)
{
    queue.runAfter(2, record("A"));
    queue.runAfter(0.3, record("B"));
    queue.runAfter(0.3, record("C"));
    // runAsync work has no delay, so D is expected first even though it was scheduled after B and
    // C.
    queue.runAsync(record("D"));
    queue.runAfter(5, record("late"));

    clock.advance(0.1);
    clock.advance(0.1);
    clock.advance(0.1); // 0.1 + 0.1 + 0.1 must reach work due at 0.3
    EXPECT_EQ(labels(), (QStringList{"D", "B", "C"}));
    // From 0.3 this advance passes A's due time of 2 and stops at 2.3, short of late at 5; A's
    // recorded 2.0 shows it fired at its own due time, not at the end of the advance.
    clock.advance(2);

    ASSERT_EQ(labels(), (QStringList{"D", "B", "C", "A"}));
    EXPECT_NEAR(fired[1].second, 0.3, 1e-9);
    EXPECT_NEAR(fired[3].second, 2.0, 1e-9);
    EXPECT_NEAR(clock.now() - start, 2.3, 1e-9);
    // Only late is left, and nextDueTime gives its absolute due time, hence the subtraction of
    // start.
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_NEAR(queue.nextDueTime() - start, 5.0, 1e-9);
}

TEST_F(MainQueueTest, runAsyncFromABlockRunsAfterItNotInsideIt)
{
    queue.runAsync([this] {
        fired.emplace_back("outer begins", 0);
        // The nested block goes behind second, which was queued before outer ran, so it lands last
        // rather than inside outer.
        queue.runAsync(record("inner"));
        fired.emplace_back("outer ends", 0);
    });
    queue.runAsync(record("second"));

    // Under the manual clock due work still runs from the event loop.
    QCoreApplication::processEvents();
    // The second pass lets the work queued from inside outer run, whether or not the first pass
    // already reached it.
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(), (QStringList{"outer begins", "outer ends", "second", "inner"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MainQueueTest, workForADestroyedContextIsDropped)
{
    auto context = std::make_unique<QObject>();
    QObject survivor;
    queue.runAfter(1, record("dropped"), context.get());
    queue.runAsync(record("dropped too"), context.get());
    auto timer = queue.scheduleRepeating(1, record("timer dropped"), context.get());
    queue.runAfter(1, record("kept"), &survivor);

    // Destroying the context takes its delayed, async and repeating work with it at once, so only
    // kept is pending before any time passes.
    context.reset();
    EXPECT_EQ(queue.pendingCount(), 1u);
    clock.advance(3);

    EXPECT_EQ(labels(), (QStringList{"kept"}));
    // The repeating timer tied to the destroyed context reads as invalid.
    EXPECT_FALSE(timer->isValid());
}

TEST_F(MainQueueTest, repeatingTimerKeepsItsCadenceUntilInvalidatedFromItsOwnBlock)
{
    std::shared_ptr<platform::Timer> timer;
    // The block captures timer by reference because timer is assigned only after scheduleRepeating
    // returns; it invalidates the timer on the fourth tick.
    timer = queue.scheduleRepeating(1, [this, &timer] {
        fired.emplace_back("tick", clock.now() - start);
        if (fired.size() == 4)
            timer->invalidate();
    });

    clock.advance(0.5);
    clock.advance(0.7); // the tick lands at 1.0, not at 1.2
    // This advance would allow ten more ticks, but the fourth invalidates the timer, so ticks land
    // at exactly 1, 2, 3 and 4.
    clock.advance(10);

    ASSERT_EQ(fired.size(), 4u);
    for (std::size_t i = 0; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i].second, double(i + 1), 1e-9);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MainQueueTest, invalidatedTimerNeverFiresAndReleasesWhatItHolds)
{
    auto held = std::make_shared<int>(7);
    auto timer = queue.scheduleOnce(2, [this, held] { fired.emplace_back("fired", 0); });
    // Two owners: held itself and the copy captured in the scheduled block.
    EXPECT_EQ(held.use_count(), 2);

    clock.advance(1);
    timer->invalidate();
    EXPECT_EQ(held.use_count(), 1); // released at once, not at the due time
    clock.advance(5);

    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(queue.pendingCount(), 0u);

    // A one-shot timer that has fired also reads as invalid afterwards.
    auto oneShot = queue.scheduleOnce(1, record("one shot"));
    clock.advance(1);
    EXPECT_EQ(labels(), (QStringList{"one shot"}));
    EXPECT_FALSE(oneShot->isValid());
}

TEST_F(MainQueueTest, resetDropsPendingWorkAndInvalidatesTimers)
{
    queue.runAfter(1, record("dropped"));
    auto timer = queue.scheduleRepeating(1, record("dropped"));
    // reset drops the pending runAfter work and invalidates the repeating timer, so nothing fires
    // after the advance.
    queue.reset();
    clock.advance(5);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(timer->isValid());
}

TEST(MainQueueOnce, runsEachTokenOnceAndAllowsNestedTokens)
{
    // Tokens are process-wide: fresh ones for every run of this test.
    static int run = 0;
    // Each repetition of the test, for example under --gtest_repeat, gets token strings that no
    // earlier run has used.
    ++run;
    const QString outer = QStringLiteral("once-outer-%1").arg(run);
    const QString inner = QStringLiteral("once-inner-%1").arg(run);
    QStringList ran;

    MainQueue::once(outer, [&] {
        ran << "outer";
        MainQueue::once(inner, [&] { ran << "inner"; }); // another token: runs (lock is recursive)
        MainQueue::once(outer, [&] { ran << "outer again"; }); // its own token: already used
    });
    // Both tokens were used during the first call, so these later calls run nothing.
    MainQueue::once(outer, [&] { ran << "outer later"; });
    MainQueue::once(inner, [&] { ran << "inner later"; });

    EXPECT_EQ(ran, (QStringList{"outer", "inner"}));
}

TEST(MainQueueRealClock, delayedWorkFiresFromTheEventLoop)
{
    // Cleared first because the fixture tests share this queue and may leave work pending, such as
    // late from the first test.
    MainQueue::main().reset();
    auto context = std::make_unique<QObject>();
    QStringList ran;
    MainQueue::main().runAfter(0.05, [&] { ran << "late"; });
    MainQueue::main().runAsync([&] { ran << "soon"; });
    MainQueue::main().runAfter(0.01, [&] { ran << "never"; }, context.get());
    context.reset();

    // Waits for soon and late only; never's context was destroyed before its 0.01 delay, so it
    // must not run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, probes::kWaitCeilingMs));
    // The extra 30 ms gives dropped work a chance to show up before the final checks.
    QTest::qWait(30);
    EXPECT_EQ(ran, (QStringList{"soon", "late"}));
    EXPECT_EQ(MainQueue::main().pendingCount(), 0u);
}

} // namespace
