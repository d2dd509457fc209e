/*
 * Drives LockSession through whole open and close runs on the LockRunTest fixture. It covers the
 * start checks (scan state, recorded or heard padlock state, battery, lock constants, radio
 * state), the open run's 20-byte command write, the close run's wait for a press, the report to
 * the lock server and how each run ends. Tests trigger padlock events and advance the manual
 * clock. They then check the outcomes passed to onRunEnded, toasts, the presented alert, the
 * padlock's connections and the server's requests. Several tests advance the clock by 120 s after
 * a run ends and still expect a single outcome.
 */
#include "LockRunFixture.h"

#include "platform/foundation/Plugin.h"
#include "support/TestPaths.h"
#include "support/WaitProbes.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using Outcome = app::LockSession::Outcome;
using Fault = bluetooth::SimulatedDevice::Fault;

// Toast texts compared exactly against Toast::messages: already open, already closed, battery
// under 30%, lock constants not configured.
const QString kOpenAlready = QStringLiteral("蓝牙锁是打开的状态，请勿再次开锁");
const QString kClosedAlready = QStringLiteral("蓝牙锁是关闭的状态，请勿再次关锁");
const QString kLowBattery = QStringLiteral("锁的电量低于30%，请跟换锁");
const QString kNotConfigured = QStringLiteral("蓝牙锁参数未配置");

TEST_F(LockRunTest, StartChecksRefuseWithTheFirstFailingReason)
{
    struct Case {
        const char* name;
        bool open = true;
        const char* formmain = "1";
        bool islocksan = false;
        bool noLock = false;
        std::optional<const char*> state = "0";
        std::optional<const char*> electricity = "80";
        const char* setting = nullptr;       // a constant to spoil: key=value
        bool powerOff = false;
        QString expected;                    // the toast, "系统提示" for the settings alert, or "" to start
    };
    // Battery passes at 30 or more after number parsing: "30", "+30" and "0000000000030" pass,
    // while "29", "-30", "abc", "" and an absent value (taken as 0) are refused. With formmain "2"
    // the battery check is skipped, even with no lock record. Spoiled constants are caught only
    // after the battery, and digits outside ASCII are rejected. The time-out must be a finite,
    // non-negative number; an empty value takes the default.
    const Case cases[] = {
        {"open recorded open while scanning", true, "1", true, false, "1", "80", nullptr, false, kOpenAlready},
        {"recorded state ignored outside a scan", true, "1", false, false, "1", "80", nullptr, false, {}},
        {"close recorded closed while scanning", false, "1", true, false, "0", "80", nullptr, false, kClosedAlready},
        {"battery 30 passes", true, "1", false, false, "0", "30", nullptr, false, {}},
        {"battery 29 refused", true, "1", false, false, "0", "29", nullptr, false, kLowBattery},
        {"battery +30 passes", false, "1", false, false, "1", "+30", nullptr, false, {}},
        {"battery abc refused", true, "1", false, false, "0", "abc", nullptr, false, kLowBattery},
        {"battery with leading zeros", true, "1", false, false, "0", "0000000000030", nullptr, false, {}},
        {"battery -30 refused", true, "1", false, false, "0", "-30", nullptr, false, kLowBattery},
        {"battery empty refused", true, "1", false, false, "0", "", nullptr, false, kLowBattery},
        {"battery absent counts as 0", true, "1", false, false, "0", std::nullopt, nullptr, false, kLowBattery},
        {"no lock record on a cut form", true, "1", false, true, "0", "80", nullptr, false, kLowBattery},
        {"restore form, battery abc", true, "2", false, false, "0", "abc", nullptr, false, {}},
        {"restore form, no lock record", false, "2", false, true, "0", "80", nullptr, false, {}},
        {"command code missing", true, "1", false, false, "0", "80", "lock.commandCode=", false, kNotConfigured},
        {"associated data malformed", true, "1", false, false, "0", "80", "lock.associatedData=short", false, kNotConfigured},
        {"selection malformed", true, "1", false, false, "0", "80", "lock.nonceSelection=1,2,3", false, kNotConfigured},
        {"constants checked after the battery", true, "1", false, false, "0", "10", "lock.commandCode=", false, kLowBattery},
        {"command code in Arabic-Indic digits", true, "1", false, false, "0", "80", "lock.commandCode=٥A3C96E1", false, kNotConfigured},
        {"command code with a full-width digit", true, "1", false, false, "0", "80", "lock.commandCode=5A3C96E１", false, kNotConfigured},
        {"selection in full-width digits", true, "1", false, false, "0", "80", "lock.nonceSelection=１５,2,9,4,11,0,13,6,1,8,3,12", false, kNotConfigured},
        {"time-out inf", true, "1", false, false, "0", "80", "lock.runTimeoutSeconds=inf", false, kNotConfigured},
        {"time-out nan", false, "1", false, false, "1", "80", "lock.runTimeoutSeconds=nan", false, kNotConfigured},
        {"time-out negative", true, "1", false, false, "0", "80", "lock.runTimeoutSeconds=-5", false, kNotConfigured},
        {"time-out not a number", true, "1", false, false, "0", "80", "lock.runTimeoutSeconds=soon", false, kNotConfigured},
        {"time-out unset takes the default", true, "1", false, false, "0", "80", "lock.runTimeoutSeconds=", false, {}},
        {"power off", true, "1", false, false, "0", "80", nullptr, true, QStringLiteral("系统提示")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the constants each case, so a setting spoiled by the previous case does not
        // leak into this one.
        configure();
        if (c.setting) {
            const QString setting = QString::fromUtf8(c.setting);
            // Splits at the first '='; the value after it may be empty, which is how "missing" and
            // "unset" cases are written.
            const qsizetype equals = setting.indexOf(u'=');
            platform::Settings::shared().set(setting.left(equals), setting.mid(equals + 1));
        }
        // Powered back on each case because the power-off case leaves the radio off.
        bluetooth::SimulatedRadio::shared().setState(bluetooth::ManagerState::PoweredOn);
        settle();
        app::Lockdata lock = *app::currentLockdata();
        lock.state = c.state ? std::optional<QString>(QString::fromUtf8(*c.state)) : std::nullopt;
        lock.electricity = c.electricity ? std::optional<QString>(QString::fromUtf8(*c.electricity)) : std::nullopt;
        // Saved so the fixture's record comes back after cases that drop it or change its state
        // and battery.
        const auto saved = app::currentLockdata();
        app::currentLockdata() = c.noLock ? std::nullopt : std::optional<app::Lockdata>(lock);
        session = makeSession(QString::fromLatin1(c.formmain));
        settle();
        if (c.powerOff) {
            bluetooth::SimulatedRadio::shared().setState(bluetooth::ManagerState::PoweredOff);
            settle();
            // Dismisses the settings alert raised by the power loss, so the one asserted
            // afterwards comes from the start attempt itself.
            window->presentedAlert()->tapAction(QStringLiteral("取消"));
        }
        session->setIslocksan(c.islocksan);
        // Cleared just before the start so only the start's own toast is counted.
        ui::Toast::clearRecord();
        c.open ? session->openPadlock() : session->closePadlock();

        if (c.expected.isEmpty()) {
            EXPECT_TRUE(session->isRunning());
            EXPECT_EQ(alertTitle(), c.open ? QStringLiteral("开锁中") : QStringLiteral("关锁中"));
            EXPECT_TRUE(ui::Toast::messages().isEmpty());
        } else if (c.expected == QStringLiteral("系统提示")) {
            EXPECT_FALSE(session->isRunning());
            EXPECT_EQ(alertTitle(), c.expected);
            EXPECT_EQ(window->presentedAlert()->actionTitles(), QStringList({"取消", "设置"}));
        } else {
            EXPECT_FALSE(session->isRunning());
            EXPECT_EQ(ui::Toast::messages(), QStringList{c.expected});
            EXPECT_EQ(window->presentedAlert(), nullptr);
        }
        session.reset();
        settle();
        // Dismisses any settings alert left by the session's end so it does not stand in for the
        // next case's alert.
        if (auto* alert = window->presentedAlert())
            alert->tapAction(QStringLiteral("取消"));
        app::currentLockdata() = saved;
    }
}

// While the padlock code is scanned, the padlock's own last word (this program run, any form)
// decides both start checks over the lock server's record; a padlock never heard leaves it to
// the record.
TEST_F(LockRunTest, ThePadlocksOwnWordBeatsTheRecordInTheStartChecks)
{
    enum Heard { nothing, open, closed };
    struct Case {
        Heard heard;
        const char* recorded;
        bool openRun;
        bool starts;
    };
    // Record "1" means open and "0" closed. With nothing heard, the record refuses an open on "1"
    // and a close on "0". With a heard state, that state alone refuses the same direction and lets
    // the other start, whatever the record says.
    const Case cases[] = {
        {nothing, "1", true, false}, {nothing, "0", true, true},  {nothing, "0", false, false}, {nothing, "1", false, true},
        {closed, "1", true, true},   {closed, "1", false, false}, {closed, "0", false, false},  {closed, "0", true, true},
        {open, "0", false, true},    {open, "0", true, false},    {open, "1", true, false},     {open, "1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "heard " << c.heard << ", recorded " << c.recorded << ", "
                                        << (c.openRun ? "open" : "close"));
        // Cleared each case, because a state heard in one case would otherwise decide the next.
        app::PadlockStates::shared().clear();
        if (c.heard != nothing)
            app::PadlockStates::shared().heard(QStringLiteral("LOCK-7"), c.heard == open);
        app::currentLockdata()->state = QString::fromLatin1(c.recorded);
        session = makeSession();
        settle();
        // Turned on because the state check only applies while scanning.
        session->setIslocksan(true);
        ui::Toast::clearRecord();
        c.openRun ? session->openPadlock() : session->closePadlock();
        EXPECT_EQ(session->isRunning(), c.starts);
        if (!c.starts) {
            EXPECT_EQ(ui::Toast::messages(), QStringList{c.openRun ? kOpenAlready : kClosedAlready});
        }
        session.reset();
        settle();
    }
}

TEST_F(LockRunTest, OpenRunWritesTheSealedCommandAndReportsOpenWithTheBattery)
{
    session->setIslocksan(true);
    session->openPadlock();
    // The opening alert has no actions, so the user cannot dismiss it while the run is in
    // progress.
    EXPECT_EQ(alertTitle(), QStringLiteral("开锁中"));
    EXPECT_EQ(window->presentedAlert()->message(), QStringLiteral("请按下锁的操作键打开蓝牙"));
    EXPECT_TRUE(window->presentedAlert()->actionTitles().isEmpty());
    settle();
    ASSERT_TRUE(reportsReach(1));

    EXPECT_EQ(padlock->acceptedCommands(), 1);
    EXPECT_TRUE(padlock->isOpen());
    const auto body = server.requestsTo(kReportPath).first().json();
    // The state is "1" for opened, electricity "57" comes from the padlock rather than the
    // record's "80", and workOrder comes from the context's frmno.
    EXPECT_EQ(body, app::Json({{"type", "1"}, {"state", "1"}, {"lockId", "LOCK-7"}, {"electricity", "57"},
                               {"createUser", "张三"}, {"equipmentName", "开关柜"}, {"equipmentNo", "SB-1"},
                               {"workOrder", "F-1"}}));
    EXPECT_EQ(outcomes, std::vector{Outcome::Succeeded});
    EXPECT_EQ(window->presentedAlert(), nullptr);
    EXPECT_EQ(padlock->connectionCount(), 0);
    // A successful run clears the scan flag; after a refused report it stays set, as
    // RefusedReportShowsTheMessageThenFailsFifteenSecondsLater shows.
    EXPECT_FALSE(session->islocksan());
    EXPECT_EQ(session->reply_lock_state(), 1);
    EXPECT_EQ(session->inputlock().size(), 20);
    // The console gets the command's size, never its bytes; the replies it gets whole.
    EXPECT_FALSE(console.filter(QStringLiteral("写数据至外设== 20 bytes")).isEmpty());
    // Each reply line ends in 40 upper-case hex digits, which is a whole 20-byte reply.
    for (const char* line : {"订阅信息data", "订阅信息1", "订阅信息databytes"})
        EXPECT_FALSE(console.filter(QRegularExpression(QStringLiteral("^%1[0-9A-F]{40}$").arg(QString::fromUtf8(line))))
                         .isEmpty())
            << line;
    EXPECT_TRUE(console.filter(QString::fromLatin1(session->inputlock().toHex()), Qt::CaseInsensitive).isEmpty());

    // After a reported open a second open is refused, whatever the server's record says.
    session->openPadlock();
    // The record still says "0"; the refusal comes from the open state heard during this run.
    EXPECT_EQ(ui::Toast::lastMessage(), kOpenAlready);
    EXPECT_FALSE(session->isRunning());
}

TEST_F(LockRunTest, CloseRunWritesNothingIgnoresOpenAndReportsOnceOnThePress)
{
    padlock->setOpen(true);
    session->closePadlock();
    EXPECT_EQ(alertTitle(), QStringLiteral("关锁中"));
    EXPECT_EQ(window->presentedAlert()->message(), QStringLiteral("链接蓝牙并按压锁头即可关锁"));
    settle();
    ASSERT_TRUE(listening());
    padlock->sendStatus(true);
    settle();
    EXPECT_TRUE(padlock->writes().isEmpty());
    // sendStatus(true) is an "open" reply; a close run records it but neither finishes nor reports
    // on it.
    EXPECT_EQ(session->reply_lock_state(), 1);   // heard, but not what a close run waits for
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());

    padlock->press();
    padlock->press();   // the second reply lands before the first report's answer
    settle();
    ASSERT_TRUE(reportsReach(1));
    // Gives the second press's reply real time to trigger a second report, which must not happen.
    QTest::qWait(100);
    EXPECT_EQ(server.requestsTo(kReportPath).size(), 1);
    EXPECT_EQ(server.requestsTo(kReportPath).first().json()["state"], "0");
    EXPECT_EQ(outcomes, std::vector{Outcome::Succeeded});
    EXPECT_EQ(window->presentedAlert(), nullptr);

    // Events after the end change nothing.
    padlock->sendStatus(true);
    settle();
    // Stays 0 from the finished close run; the later open status is no longer taken.
    EXPECT_EQ(session->reply_lock_state(), 0);
}

TEST_F(LockRunTest, OpenReplyBeforeTheWriteCompletesIsIgnored)
{
    // The write stays pending until the manual clock moves 1 s, so a reply can arrive before it
    // completes.
    padlock->setWriteLatency(1.0);
    session->openPadlock();
    settle();
    ASSERT_TRUE(listening());
    padlock->sendStatus(true);   // a stale "open" while the command is still on its way
    settle();
    EXPECT_EQ(session->reply_lock_state(), 1);
    EXPECT_FALSE(session->islockWrite());
    QTest::qWait(50);
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());

    // Completes the write; the padlock's reply to it then triggers the report.
    clock.advance(1.0);
    settle();
    ASSERT_TRUE(reportsReach(1));
    EXPECT_EQ(outcomes, std::vector{Outcome::Succeeded});
}

TEST_F(LockRunTest, TamperedAndShortRepliesChangeNothing)
{
    // For each reply style, a press plus raw 500-byte and empty notifications leave
    // reply_lock_state at 100, the value before any valid reply, and the run keeps going.
    for (auto style : {app::SimulatedPadlock::ReplyStyle::Tampered, app::SimulatedPadlock::ReplyStyle::Short}) {
        padlock->setReplyStyle(style);
        session->closePadlock();
        settle();
        padlock->press();
        padlock->sendRaw(QByteArray(500, '\x6F'));
        padlock->sendRaw(QByteArray());
        settle();
        EXPECT_EQ(session->reply_lock_state(), 100);
        EXPECT_TRUE(session->isRunning());
        // Replacing a running session ends that run without calling onRunEnded, so outcomes stays
        // empty.
        session = makeSession();
        settle();
    }
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
}

TEST_F(LockRunTest, RadioFaultsEndTheRunAsAFailureOrAtTheTimeOut)
{
    struct Case {
        const char* name;
        Fault fault;
        bool open;
        double endsAfter;       // seconds
        Outcome outcome;
    };
    // Write, notification and service-discovery faults fail the run at once. Failed and missing
    // connections, and a padlock that never answers, last until the 60 s time-out.
    const Case cases[] = {
        {"write error", Fault::WriteFails, true, 0, Outcome::Failed},
        {"notification error", Fault::NotificationFails, false, 0, Outcome::Failed},
        {"no services", Fault::NoServices, true, 0, Outcome::Failed},
        {"connection fails", Fault::ConnectFails, true, 60, Outcome::TimedOut},
        {"never connects", Fault::Unreachable, false, 60, Outcome::TimedOut},
        {"silent", Fault::Silent, true, 60, Outcome::TimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        ui::Toast::clearRecord();
        padlock->setFault(c.fault);
        c.open ? session->openPadlock() : session->closePadlock();
        settle();
        if (c.fault == Fault::NotificationFails)
            padlock->press();
        settle();
        if (c.endsAfter > 0) {
            // Half a second before the end the run must still be going, which pins the time-out at
            // exactly endsAfter.
            clock.advance(c.endsAfter - 0.5);
            EXPECT_TRUE(session->isRunning());
            clock.advance(0.5);
            settle();
        }
        EXPECT_EQ(outcomes, std::vector{c.outcome});
        EXPECT_EQ(ui::Toast::messages(), QStringList{c.open ? QStringLiteral("开锁失败") : QStringLiteral("关锁失败")});
        EXPECT_EQ(window->presentedAlert(), nullptr);
        EXPECT_EQ(padlock->connectionCount(), 0);
        EXPECT_FALSE(session->myCentralManager()->isScanning());
        clock.advance(120);
        EXPECT_EQ(outcomes.size(), 1u);
        // Cleared so the next case starts with a working padlock on the same session.
        padlock->setFault(Fault::None);
    }
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());
}

TEST_F(LockRunTest, APadlockNeverFoundMeetsTheTimeOut)
{
    // The record's MAC differs only in letter case: no match, the scan goes on.
    app::currentLockdata()->mac = QStringLiteral("A1B2C3D4E5F6");
    session->openPadlock();
    settle();
    // At 59.9 s the run is still scanning; the extra 0.1 s reaches 60.0 s and ends it.
    clock.advance(59.9);
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(session->myCentralManager()->isScanning());
    EXPECT_EQ(padlock->connectionCount(), 0);
    clock.advance(0.1);
    EXPECT_EQ(outcomes, std::vector{Outcome::TimedOut});
    EXPECT_FALSE(session->myCentralManager()->isScanning());
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("开锁失败")});
}

TEST_F(LockRunTest, RefusedReportShowsTheMessageThenFailsFifteenSecondsLater)
{
    server.replyJson(kReportPath, {{"code", 0}, {"msg", "记录失败"}});
    // Recorded open with the scan flag on, so the close passes the state check.
    app::currentLockdata()->state = QStringLiteral("1");
    session->setIslocksan(true);
    session->closePadlock();
    settle();
    padlock->press();
    settle();
    ASSERT_TRUE(reportsReach(1));
    // The refusal's message is shown as a toast while the closing alert stays up.
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("记录失败")});
    EXPECT_EQ(alertTitle(), QStringLiteral("关锁中"));
    // The run's time-out stopped with the report: only the report's outcome decides now.
    clock.advance(14.9);
    EXPECT_EQ(alertTitle(), QStringLiteral("关锁中"));
    EXPECT_TRUE(outcomes.empty());
    // At 15.0 s after the refusal the run ends as Failed, and a close-failure toast follows the
    // refusal message.
    clock.advance(0.1);
    EXPECT_EQ(window->presentedAlert(), nullptr);
    EXPECT_EQ(ui::Toast::messages(), (QStringList{QStringLiteral("记录失败"), QStringLiteral("关锁失败")}));
    EXPECT_EQ(outcomes, std::vector{Outcome::Failed});
    EXPECT_TRUE(session->islocksan());
    settle();
    EXPECT_EQ(padlock->connectionCount(), 0);
    clock.advance(120);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(LockRunTest, ASlowReportOutlivesTheTimeOut)
{
    // A 300 ms real-time delay keeps the report in flight while the manual clock moves.
    server.setDelay(kReportPath, 300);
    session->closePadlock();
    settle();
    padlock->press();
    settle();
    // 90 s is past the 60 s run time-out, yet no outcome comes, because sending the report stopped
    // that time-out.
    clock.advance(90);   // well past the run's time-out, with the report in flight
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(reportsReach(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(outcomes, std::vector{Outcome::Succeeded});
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
}

TEST_F(LockRunTest, OwnerGoingMidRunCancelsWithoutReportOrMessage)
{
    session->closePadlock();
    settle();
    ASSERT_TRUE(listening());
    // Dropping the session mid-run closes the alert and the connection and ends the run without
    // calling onRunEnded.
    session.reset();
    settle();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(window->presentedAlert(), nullptr);
    EXPECT_EQ(padlock->connectionCount(), 0);
    padlock->press();
    // A press and 120 s after the session is gone produce no report, toast or outcome.
    clock.advance(120);
    settle();
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());
}

TEST_F(LockRunTest, BluetoothSwitchedOffEndsTheRunThenAsksForSettings)
{
    session->openPadlock();
    ASSERT_TRUE(session->isRunning()) << ui::Toast::messages().join(u',').toStdString() << alertTitle().toStdString();
    // Power loss mid-run fails the run, shows a toast, then raises the settings alert.
    bluetooth::SimulatedRadio::shared().setState(bluetooth::ManagerState::PoweredOff);
    settle();
    EXPECT_EQ(outcomes, std::vector{Outcome::Failed});
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("开锁失败")});
    EXPECT_EQ(alertTitle(), QStringLiteral("系统提示"));
    // tapAction returns true only if the alert has that action; the console check after it looks
    // for a line written on this path.
    EXPECT_TRUE(window->presentedAlert()->tapAction(QStringLiteral("设置")));
    EXPECT_FALSE(console.filter(QStringLiteral("打不开")).isEmpty());
    EXPECT_EQ(padlock->connectionCount(), 0);
    clock.advance(120);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(LockRunTest, EachOpenRunWaitsForItsOwnWrite)
{
    // A first open run whose command goes through but whose padlock never says so.
    padlock->setReplyStyle(app::SimulatedPadlock::ReplyStyle::None);
    session->openPadlock();
    settle();
    ASSERT_TRUE(session->islockWrite());
    clock.advance(60);
    ASSERT_EQ(outcomes, std::vector{Outcome::TimedOut});
    settle();

    // The next open run: an "open" heard before its own write has completed is not taken.
    padlock->setReplyStyle(app::SimulatedPadlock::ReplyStyle::Sealed);
    // Closed again so the second open passes the start checks and the padlock can answer the new
    // command.
    padlock->setOpen(false);
    padlock->setWriteLatency(1.0);
    session->openPadlock();
    ASSERT_TRUE(session->isRunning());
    settle();
    ASSERT_TRUE(listening());
    // A new run starts with the write flag cleared, even though the previous run's write
    // completed.
    EXPECT_FALSE(session->islockWrite());
    padlock->sendStatus(true);
    settle();
    QTest::qWait(50);
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());

    clock.advance(1.0);
    settle();
    ASSERT_TRUE(reportsReach(1));
    EXPECT_EQ(outcomes, (std::vector{Outcome::TimedOut, Outcome::Succeeded}));
}

TEST_F(LockRunTest, ASecondStartDuringARunChangesNothing)
{
    padlock->setWriteLatency(1.0);   // holds the open run at its write
    session->openPadlock();
    settle();
    // The alert from the first open; the same pointer later shows that the extra starts presented
    // nothing new.
    ui::AlertController* alert = window->presentedAlert();
    ASSERT_NE(alert, nullptr);
    // Both calls during the run are dropped without a toast; only one write and one report with
    // state "1" follow.
    session->openPadlock();
    session->closePadlock();
    settle();
    EXPECT_TRUE(session->isOpenLock());
    EXPECT_EQ(window->presentedAlert(), alert);
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    EXPECT_EQ(padlock->connectionCount(), 1);

    clock.advance(1.0);
    settle();
    ASSERT_TRUE(reportsReach(1));
    QTest::qWait(100);
    EXPECT_EQ(server.requestsTo(kReportPath).size(), 1);
    EXPECT_EQ(server.requestsTo(kReportPath).first().json()["state"], "1");
    EXPECT_EQ(padlock->writes().size(), 1);
    EXPECT_EQ(outcomes, std::vector{Outcome::Succeeded});
}

TEST_F(LockRunTest, ANotificationLandingAfterTheRunEndedReachesTheSessionAndChangesNothing)
{
    const QString heardLine = QStringLiteral("----didUpdateValueForCharacteristic---");
    // Each notification arrives 0.5 s of manual time after it is sent, so one can still be on its
    // way after the run has ended.
    padlock->setNotifyLatency(0.5);
    server.setDelay(kReportPath, 300);
    session->closePadlock();
    settle();
    padlock->press();
    // Lets the press's reply land, which triggers the delayed report.
    clock.advance(0.5);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(kReportPath).size() == 1; }, probes::kWaitCeilingMs));
    // Sent now, but held by the 0.5 s latency until the clock moves again, after the report's
    // reply has ended the run.
    padlock->sendStatus(true);   // on the air while the report is out
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, probes::kWaitCeilingMs));
    ASSERT_EQ(padlock->connectionCount(), 0);
    const qsizetype heard = console.filter(heardLine).size();

    clock.advance(0.5);
    settle();
    EXPECT_EQ(console.filter(heardLine).size(), heard + 1);   // it did arrive
    EXPECT_EQ(session->reply_lock_state(), 0);
    QTest::qWait(100);
    EXPECT_EQ(server.requestsTo(kReportPath).size(), 1);
    EXPECT_EQ(outcomes, std::vector{Outcome::Succeeded});
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
}

TEST_F(LockRunTest, TheOwnOpenCommandEchoedBackIsNoReply)
{
    // An open run whose padlock opens without a word; the command comes back instead.
    padlock->setReplyStyle(app::SimulatedPadlock::ReplyStyle::None);
    session->openPadlock();
    settle();
    ASSERT_TRUE(session->islockWrite());
    const QByteArray command = session->inputlock();
    ASSERT_EQ(command.size(), 20);
    padlock->sendRaw(command);
    settle();
    // The echoed command is not taken as a reply: the state stays at 100 and the run continues
    // until it times out.
    EXPECT_EQ(session->reply_lock_state(), 100);
    EXPECT_TRUE(session->isRunning());
    // Echoed, the command is still the command: its bytes stay off the console.
    EXPECT_TRUE(console.filter(QString::fromLatin1(command.toHex()), Qt::CaseInsensitive).isEmpty());
    clock.advance(60);
    ASSERT_EQ(outcomes, std::vector{Outcome::TimedOut});

    // A close run hearing the same bytes must not take them for "closed".
    session->closePadlock();
    settle();
    ASSERT_TRUE(listening());
    padlock->sendRaw(command);
    settle();
    QTest::qWait(50);
    EXPECT_EQ(session->reply_lock_state(), 100);
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(server.requestsTo(kReportPath).isEmpty());
}

TEST_F(LockRunTest, BluetoothOffWhileTheReportIsOutAsksForSettingsOnceTheAlertHasGone)
{
    struct Case {
        const char* name;
        bool refused;
        QStringList toasts;
    };
    const Case cases[] = {
        {"recorded", false, {}},
        {"refused", true, {QStringLiteral("记录失败"), QStringLiteral("关锁失败")}},
    };
    // Counts reports across both cases, because the server keeps requests from earlier cases.
    int reports = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& radio = bluetooth::SimulatedRadio::shared();
        // Powered back on because the previous case ended with the radio off.
        radio.setState(bluetooth::ManagerState::PoweredOn);
        // Each case closes a padlock not heard yet: one heard closed would refuse the close.
        app::PadlockStates::shared().clear();
        session = makeSession();
        settle();
        outcomes.clear();
        ui::Toast::clearRecord();
        server.replyJson(kReportPath, c.refused ? app::Json({{"code", 0}, {"msg", "记录失败"}})
                                                : app::Json({{"code", 200}, {"msg", "ok"}}));
        server.setDelay(kReportPath, 300);
        session->closePadlock();
        settle();
        padlock->press();
        settle();
        ++reports;
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(kReportPath).size() == reports; }, probes::kWaitCeilingMs));
        radio.setState(bluetooth::ManagerState::PoweredOff);
        settle();
        // With the report in flight, the power loss neither ends the run nor replaces the closing
        // alert.
        EXPECT_EQ(alertTitle(), QStringLiteral("关锁中"));   // the report decides the run
        ASSERT_TRUE(probes::waitForReplies(app::lockServerSession()));
        settle();
        if (c.refused) {
            EXPECT_EQ(alertTitle(), QStringLiteral("关锁中"));
            // A refused report ends the run only after 15 s; the settings alert comes after that.
            clock.advance(15);
            settle();
        }
        EXPECT_EQ(outcomes, std::vector{c.refused ? Outcome::Failed : Outcome::Succeeded});
        EXPECT_EQ(ui::Toast::messages(), c.toasts);
        ASSERT_EQ(alertTitle(), QStringLiteral("系统提示"));
        window->presentedAlert()->tapAction(QStringLiteral("取消"));
        settle();
        EXPECT_EQ(window->presentedAlert(), nullptr);   // told once
    }
}

} // namespace

namespace {

TEST_F(LockRunTest, SettingsAlertWhenASessionStartsWithBluetoothOffOrDenied)
{
    struct Case {
        bluetooth::ManagerState state;
        bluetooth::Authorization authorization;
        bool alert;
    };
    using S = bluetooth::ManagerState;
    using A = bluetooth::Authorization;
    // The settings alert appears only for PoweredOff, and for Unauthorized with Denied; Restricted
    // and Unsupported show none, and powered on needs none.
    const Case cases[] = {
        {S::PoweredOff, A::AllowedAlways, true},
        {S::Unauthorized, A::Denied, true},
        {S::Unauthorized, A::Restricted, false},
        {S::Unsupported, A::AllowedAlways, false},
        {S::PoweredOn, A::AllowedAlways, false},
    };
    for (const auto& c : cases) {
        // A single number so each case is named in failure output.
        SCOPED_TRACE(int(c.state) * 10 + int(c.authorization));
        session.reset();
        auto& radio = bluetooth::SimulatedRadio::shared();
        radio.setAuthorization(c.authorization);
        radio.setState(c.state);
        session = makeSession();
        settle();
        EXPECT_EQ(alertTitle(), c.alert ? QStringLiteral("系统提示") : QString());
        if (auto* alert = window->presentedAlert())
            alert->tapAction(QStringLiteral("取消"));
        // A run cannot start unless powered on; the user is sent to the settings again.
        session->closePadlock();
        // Only the powered-on case starts the run; the others leave the session idle.
        EXPECT_EQ(session->isRunning(), c.state == S::PoweredOn);
        session.reset();
        settle();
        if (auto* alert = window->presentedAlert())
            alert->tapAction(QStringLiteral("取消"));
    }
}

TEST_F(LockRunTest, MissingBluetoothModuleIsAnAlertOnStartNeverACrash)
{
    // The adapter backend with no module to load: an empty module folder.
    session.reset();
    // An empty folder as the only plugin folder, so the bluetooth module cannot be found.
    QTemporaryDir empty;
    platform::Plugin::setFolders({empty.path()});
    // The destructor restores the plugin folders even if a fatal assertion returns early.
    struct Restore {
        ~Restore() { platform::Plugin::setFolders({testsupport::besideTests(OA_PLUGIN_DIR)}); }
    } restore;
    platform::Settings::shared().set(QStringLiteral("bluetooth.backend"), QStringLiteral("qt"));
    // Cleared so the missing-module line checked below must come from this session's start.
    console.clear();
    session = makeSession();
    settle();
    EXPECT_EQ(session->myCentralManager()->state(), bluetooth::ManagerState::Unsupported);
    EXPECT_TRUE(session->myCentralManager()->isComponentMissing());
    EXPECT_EQ(alertTitle(), QString());   // nothing until the user asks for the padlock
    EXPECT_FALSE(console.filter(QStringLiteral("oa-bluetooth.so not found")).isEmpty()) << console.join(u'\n').toStdString();

    // Both directions raise the same component alert instead of starting a run; dismissing it
    // leaves no alert behind.
    for (bool open : {true, false}) {
        open ? session->openPadlock() : session->closePadlock();
        EXPECT_FALSE(session->isRunning());
        ASSERT_NE(window->presentedAlert(), nullptr);
        EXPECT_EQ(window->presentedAlert()->message(), QStringLiteral("蓝牙组件不可用，请重新安装应用"));
        EXPECT_TRUE(window->presentedAlert()->tapAction(QStringLiteral("确定")));
        settle();
        EXPECT_EQ(window->presentedAlert(), nullptr);
    }
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(padlock->connectionCount(), 0);
}

} // namespace
