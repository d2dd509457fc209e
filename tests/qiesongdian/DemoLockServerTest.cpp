#include "LockRunFixture.h"

#include "app/qiesongdian/LockServer.h"
#include "support/DemoServerProcess.h"
#include "support/WaitProbes.h"

#include <memory>

namespace {

// The demo's own pieces together: the stand-in lock server of ./run --demo and the simulated
// padlock with the demo's MAC. An open run, then a close run, each reported and reflected in
// the server's record of the padlock.
class DemoLockServer : public LockRunTest {
protected:
    void SetUp() override
    {
        LockRunTest::SetUp();
        // Listening once it has printed its address.
        m_demo = std::make_unique<support::DemoServerProcess>(OA_DEMO_SERVER);
        ASSERT_TRUE(m_demo->ready());
        m_base = QStringLiteral("http://127.0.0.1:%1/LockAPI").arg(m_demo->port());
        // The access value the program ships with, which the demo server expects.
        platform::Settings::shared().set(QStringLiteral("lock.uuid"), QStringLiteral("7f4e08b3d29c61a5e07b3f94c8d25e16"));
        app::LockRunContext context = session->context();
        context.qsdurlname = m_base;
        session->setContext(context);
    }
    void TearDown() override
    {
        m_demo.reset();
        LockRunTest::TearDown();
    }
    std::optional<app::Lockdata> lookUp()
    {
        std::optional<app::Lockdata> found;
        bool done = false;
        app::fetchLockInfo(m_base, QStringLiteral("DEMO-LOCK-01"),
                           [&](const app::LockResutdata& r) { found = r.data; done = true; },
                           [&](qint64, const QString&) { done = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, probes::kWaitCeilingMs));
        return found;
    }

    std::unique_ptr<support::DemoServerProcess> m_demo;
    QString m_base;
};

TEST_F(DemoLockServer, OpenAndCloseRunsCompleteAgainstTheDemoPadlockAndServer)
{
    app::currentLockdata() = lookUp();
    ASSERT_TRUE(app::currentLockdata());
    EXPECT_EQ(app::currentLockdata()->mac, QString::fromLatin1(kMac));
    EXPECT_EQ(app::currentLockdata()->state, QStringLiteral("0"));

    session->setIslocksan(true);
    session->openPadlock();
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return !outcomes.empty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(outcomes.back(), app::LockSession::Outcome::Succeeded);
    EXPECT_EQ(lookUp()->state, QStringLiteral("1"));

    padlock->setPressAfterSubscription(3.0);
    session->closePadlock();
    settle();
    clock.advance(3.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { settle(); return outcomes.size() == 2; }, probes::kWaitCeilingMs));
    EXPECT_EQ(outcomes.back(), app::LockSession::Outcome::Succeeded);
    const auto after = lookUp();
    EXPECT_EQ(after->state, QStringLiteral("0"));
    EXPECT_EQ(after->electricity, QStringLiteral("57"));
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
}

} // namespace
