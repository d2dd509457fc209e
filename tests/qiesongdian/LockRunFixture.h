/*
 * Sets up the shared fixture for lock-run tests. SetUp resets the shared radio and padlock-state
 * singletons, then builds a simulated padlock with battery 57 on the radio, a lock record for
 * LOCK-7 (state "0", electricity "80"), a shown window whose root controller hosts a LockSession,
 * and a test server that answers every record report with code 200. TearDown undoes these so no
 * state carries into the next test. Tests move a run forward with settle(), which runs due timers
 * on the manual clock and drains Qt events. They use reportsReach() to wait on the real HTTP
 * traffic over loopback.
 */
#pragma once

#include "PadlockSetup.h"

#include "app/qiesongdian/LockServer.h"
#include "app/qiesongdian/LockSession.h"
#include "app/qiesongdian/Lockdata.h"
#include "app/qiesongdian/PadlockStates.h"
#include "app/qiesongdian/SimulatedPadlock.h"
#include "httpserver/TestServer.h"
#include "platform/bluetooth/SimulatedRadio.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "support/WaitProbes.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// A padlock on the simulated radio, the stand-in lock server, and a session on a shown screen.
// The radio answers on later turns of the main queue (settle()); the lock server over loopback.
class LockRunTest : public ::testing::Test {
protected:
    // The padlock and the lock record both use this MAC in the same letter case; the scan match
    // depends on that, and a test changes only the case to make the padlock unfindable.
    static constexpr const char* kMac = "a1b2c3d4e5f6";
    // Every run that reaches its report posts here; SetUp answers it with code 200, and a test
    // replaces the reply with replyJson to make the report fail.
    static inline const QString kReportPath = QStringLiteral("/lockapi/lock/lockRecordReport");

    // Writes the lock constants through configureSimulatedLocks; a test calls it again per case to
    // undo a constant it spoiled.
    static void configure() { configureSimulatedLocks(); }

    void SetUp() override
    {
        configure();
        // Cleared before anything is built, so a device or a heard open/closed state from an
        // earlier test cannot affect this test's start checks.
        bluetooth::SimulatedRadio::shared().reset();
        app::PadlockStates::shared().clear();
        // Every log line goes into console, so tests can check both what is logged and what never
        // is.
        platform::log::setSink([this](const QString& line) { console << line; });
        ui::Toast::clearRecord();
        window = std::make_unique<ui::Window>();
        host = new ui::ViewController;
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        // Built from the constants configure() just stored; the dereference assumes fromSettings
        // yields a value for them.
        padlock = std::make_unique<app::SimulatedPadlock>(QString::fromLatin1(kMac), *app::LockConstants::fromSettings());
        // Set to 57, which differs from the record's "80", so a report whose electricity is "57"
        // shows that the battery was read from the padlock.
        padlock->setBattery(57);
        bluetooth::SimulatedRadio::shared().addDevice(padlock.get());
        app::Lockdata lock;
        lock.lockId = QStringLiteral("LOCK-7");
        lock.mac = QString::fromLatin1(kMac);
        lock.state = QStringLiteral("0");
        lock.electricity = QStringLiteral("80");
        // Must be in place before makeSession, because the start checks read the current lock
        // record.
        app::currentLockdata() = lock;
        server.replyJson(kReportPath, {{"code", 200}, {"msg", "ok"}});
        session = makeSession();
        // Lets the new session see the radio's initial state before the test starts a run.
        settle();
    }

    void TearDown() override
    {
        // The session goes first, while the padlock and radio still exist, so any run it cancels
        // can still reach them.
        session.reset();
        padlock.reset();
        bluetooth::SimulatedRadio::shared().reset();
        window.reset();
        app::currentLockdata().reset();
        app::PadlockStates::shared().clear();
        platform::log::setSink({});
        probes::flushEvents();
    }

    // Builds a session whose context points its reports at this server: base URL plus "/lockapi",
    // which matches kReportPath. formmain "1" runs every start check; tests pass "2" for the
    // restore form. Every ended run appends its outcome to outcomes.
    std::unique_ptr<app::LockSession> makeSession(const QString& formmain = QStringLiteral("1"))
    {
        auto s = std::make_unique<app::LockSession>(host);
        app::LockRunContext context;
        context.formmain = formmain;
        context.qsdurlname = server.baseUrl().toString() + QStringLiteral("/lockapi");
        context.dutyman = QStringLiteral("张三");
        context.sbname = QStringLiteral("开关柜");
        context.sbno = QStringLiteral("SB-1");
        context.frmno = QStringLiteral("F-1");
        s->setContext(context);
        s->onRunEnded = [this](app::LockSession::Outcome o) { outcomes.push_back(o); };
        return s;
    }

    // Lets the radio answer: every turn of the main queue due now, and the events they post.
    void settle()
    {
        // A fixed 20 rounds, because one radio answer can post further events; advance(0) fires
        // only timers that are due now and never moves time.
        for (int i = 0; i < 20; ++i) {
            clock.advance(0);
            QCoreApplication::processEvents();
        }
    }
    // Waits for the lock server to have received `count` reports, then lets the replies land.
    bool reportsReach(int count)
    {
        // This polls in real time because HTTP goes over loopback. It then waits for the shared
        // lock-server session's replies and settles so their callbacks run. It returns true only
        // if both waits succeed.
        const bool reached = QTest::qWaitFor([&] { return server.requestsTo(kReportPath).size() >= count; }, probes::kWaitCeilingMs);
        const bool landed = probes::waitForReplies(app::lockServerSession());
        settle();
        return reached && landed;
    }
    QString alertTitle() const
    {
        auto* alert = window->presentedAlert();
        // An empty title stands for "no alert presented", so tests can compare titles without a
        // null check.
        return alert ? alert->title() : QString();
    }
    // The run is in place: found, connected, subscribed (and, for an open run, written).
    bool listening() const { return padlock->connectionCount() == 1; }

    // Time-outs of 60 s and 15 s pass only when a test advances this clock, so they cost no real
    // time.
    ManualClock clock;
    support::TestServer server;
    std::unique_ptr<ui::Window> window;
    ui::ViewController* host = nullptr;
    std::unique_ptr<app::SimulatedPadlock> padlock;
    std::unique_ptr<app::LockSession> session;
    std::vector<app::LockSession::Outcome> outcomes;
    QStringList console;
};
