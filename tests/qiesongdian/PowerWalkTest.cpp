#include "PadlockSetup.h"
#include "PowerFixture.h"

#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/qiesongdian/LockSession.h"
#include "app/qiesongdian/PadlockStates.h"
#include "app/qiesongdian/PowerCodeScans.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "app/qiesongdian/QiesongdianSendViewController.h"
#include "app/qiesongdian/QiesongdianreadViewController.h"
#include "app/qiesongdian/SimulatedPadlock.h"
#include "app/qiesongdian/SimulatedPadlocks.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/bluetooth/SimulatedRadio.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SystemUrl.h"
#include "platform/ui/Storyboard.h"
#include "support/DemoServerProcess.h"
#include "support/ManualClock.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The duty person's whole day on one restore form, against the stand-in server of the demo (its
// forms, photo upload and lock server) and its padlock on the simulated radio: both pieces worked
// through from the list, then the form sent on from the review screen.
class PowerWalk : public PowerTest {
protected:
    void SetUp() override
    {
        PowerTest::SetUp();
        ASSERT_TRUE(m_demo.ready());
        app::setBaseURL(m_demo.base());
        configureSimulatedLocks();
        // The access value the program ships with, which the demo's lock server expects.
        platform::Settings::shared().set(QStringLiteral("lock.uuid"), QStringLiteral("7f4e08b3d29c61a5e07b3f94c8d25e16"));
        bluetooth::SimulatedRadio::shared().reset();
        m_padlock = std::make_unique<app::SimulatedPadlock>(QStringLiteral("a1b2c3d4e5f6"),
                                                            *app::LockConstants::fromSettings());
        bluetooth::SimulatedRadio::shared().addDevice(m_padlock.get());
        platform::setSystemURLOpener([this](const QUrl& url) { m_dialled.append(url.toString()); });
        app::currentLockdata().reset();
        app::PadlockStates::shared().clear();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
        m_padlock.reset();
        bluetooth::SimulatedRadio::shared().reset();
        platform::setSystemURLOpener({});
        app::currentLockdata().reset();
        PowerTest::TearDown();
    }

    // Waits while letting the main queue's due work run (the radio answers there).
    bool until(const std::function<bool()>& condition) { return untilDue(m_clock, condition); }
    int reportsOf(const char* kind)
    {
        return int(m_demo.output().count(QStringLiteral("lock %1 report").arg(QString::fromLatin1(kind))));
    }
    // The restore list once its load shows the form with these done marks.
    app::QiesongdianListViewController* restoreList(app::QieSongdianViewController* pager, const char* operate)
    {
        return formList(pager, 1, operate);
    }
    // The list of the tab `tab` (0 cut, 1 restore) once its load shows its first form with these
    // done marks.
    app::QiesongdianListViewController* formList(app::QieSongdianViewController* pager, int tab, const char* operate)
    {
        pager->selectTab(tab);
        auto* list = static_cast<app::QiesongdianListViewController*>(pager->viewControllers().at(tab));
        EXPECT_TRUE(until([&] {
            const app::QiesongdianData* form = list->recordAt(0);
            return form && form->operate == QString::fromLatin1(operate) && list->tableView()->numberOfRows(0) > 0;
        }));
        return list;
    }
    // The row's sheet, then the action.
    void act(app::QiesongdianListViewController* list, const QString& action)
    {
        list->didSelect(*list->tableView(), {0, 0});
        ASSERT_TRUE(until([] { return probes::alertTitle() == QStringLiteral("请选择查看或者编辑"); }));
        ASSERT_TRUE(probes::tapAlertAction(action));
        probes::flushEvents();
    }
    // Scans the piece's code and waits for its form.
    app::QiesongdianSendViewController* scanPiece(const char* key)
    {
        auto* scan = probes::topScreenAs<app::ScanqiesongViewController>();
        EXPECT_NE(scan, nullptr);
        if (!scan)
            return nullptr;
        scan->handleScanResults({scannedCode(QStringLiteral("{\"key\":\"%1\"}").arg(QString::fromLatin1(key)))});
        probes::flushEvents();
        auto* form = probes::topScreenAs<app::QiesongdianSendViewController>();
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        form->photo().setFolder(m_dir.path());
        EXPECT_TRUE(until([&] { return form->companyNameRow().title.has_value(); }));
        return form;
    }
    // The lock row's scan button and the padlock's code, back on the form with its buttons.
    void scanPadlock(app::QiesongdianSendViewController* form, const char* lockId)
    {
        form->openPadlockScan();
        probes::flushEvents();
        auto* lockScan = probes::topScreenAs<app::ScanlockViewController>();
        ASSERT_NE(lockScan, nullptr);
        lockScan->handleScanResults({scannedCode(QString::fromLatin1(lockId))});
        ASSERT_TRUE(until([&] { return probes::topScreen() == form && form->lockButtonsShown(); }))
            << probes::alertMessage().toStdString();
        EXPECT_EQ(app::currentLockdata()->lockId, QString::fromLatin1(lockId));
    }
    void photograph(app::QiesongdianSendViewController* form)
    {
        form->startPhotoCapture();
        ASSERT_TRUE(until([] { return probes::alertTitle() == QStringLiteral("拍照记录"); }));
        EXPECT_EQ(probes::alertActions(), (QStringList{QStringLiteral("取消"), QStringLiteral("拍照")}));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        form->storePickedPhoto(picture);
        form->uploadEquipmentPhoto();
        ASSERT_TRUE(until([&] { return !form->imageurl().isEmpty(); }));
    }
    // "存档送签", "确定", the success alert and back to the list.
    void send(app::QiesongdianSendViewController* form, const QString& title)
    {
        form->checkEquipmentStep();
        ASSERT_TRUE(until([] { return probes::alertTitle() == QStringLiteral("确定存档送签吗？"); }))
            << ui::Toast::lastMessage().toStdString();
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        ASSERT_TRUE(until([&] { return probes::alertTitle() == title; }));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
        EXPECT_TRUE(until([] { return probes::topScreenAs<app::QieSongdianViewController>() != nullptr; }));
    }

    support::DemoServerProcess m_demo{OA_DEMO_SERVER};
    ManualClock m_clock;
    std::unique_ptr<app::SimulatedPadlock> m_padlock;
    QStringList m_dialled;
};

TEST_F(PowerWalk, RestoreFormFromTheListToSentWithThePadlockOpenedAndClosed)
{
    auto* pager = app::mainStoryboard().instantiate<app::QieSongdianViewController>(
        QStringLiteral("QieSongdianViewController"));
    showInStack(pager);
    auto* list = restoreList(pager, "0&#0");

    // The padlocked first piece: call, padlock scan, open, close, describe, photograph, send.
    act(list, QStringLiteral("编辑送电单"));
    auto* form = scanPiece("QSD-KEY-0001");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(probes::navigationStack().size(), 2u);   // the scan gave way
    form->callDutyPerson();
    EXPECT_EQ(m_dialled, QStringList{QStringLiteral("tel://13800000001")});

    form->openPadlockScan();
    probes::flushEvents();
    auto* lockScan = probes::topScreenAs<app::ScanlockViewController>();
    ASSERT_NE(lockScan, nullptr);
    lockScan->handleScanResults({scannedCode(QStringLiteral("DEMO-LOCK-01"))});
    ASSERT_TRUE(until([&] { return probes::topScreen() == form && form->lockButtonsShown(); }));
    EXPECT_EQ(app::currentLockdata()->lockId, QStringLiteral("DEMO-LOCK-01"));

    form->openPadlock();
    ASSERT_TRUE(until([&] { return m_padlock->isOpen() && reportsOf("record") == 1 && !form->lockSession()->isRunning(); }))
        << ui::Toast::lastMessage().toStdString();
    EXPECT_EQ(form->lockSession()->reply_lock_state(), 1);
    form->setDescriptionText(QStringLiteral("已合闸送电"));
    photograph(form);
    form->checkEquipmentStep();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请先关闭蓝牙锁，再进行存档送签"));

    form->closePadlock();
    ASSERT_TRUE(until([&] { return m_padlock->connectionCount() == 1; }));
    m_padlock->press();
    ASSERT_TRUE(until([&] { return reportsOf("record") == 2 && !form->lockSession()->isRunning(); }));
    EXPECT_EQ(form->lockSession()->reply_lock_state(), 0);
    send(form, QStringLiteral("送电单送签成功"));
    ASSERT_TRUE(until([&] { return reportsOf("work") == 1; }));
    EXPECT_TRUE(m_demo.output().contains(QStringLiteral("\"keyNumber\":\"QSD-KEY-0001\"")));

    // The last piece: no padlock, but the reviewer and guardian.
    list = restoreList(pager, "1&#0");
    act(list, QStringLiteral("编辑送电单"));
    form = scanPiece("QSD-KEY-0003");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->setfuheRow1().cell()->isHidden());
    form->callDutyPerson();
    form->setDescriptionText(QStringLiteral("已送电"));
    photograph(form);
    form->openReviewerPicker();
    probes::flushEvents();
    auto* picks = probes::topScreenAs<app::FuheViewController>();
    ASSERT_NE(picks, nullptr);
    EXPECT_EQ(picks->fuhes(), (QStringList{QStringLiteral("李四"), QStringLiteral("周七")}));
    picks->didSelect(*picks->tableView(), {0, 0});
    ASSERT_TRUE(until([&] { return probes::topScreen() == form; }));
    form->openGuardianPicker();
    probes::flushEvents();
    picks = probes::topScreenAs<app::FuheViewController>();
    ASSERT_NE(picks, nullptr);
    picks->didSelect(*picks->tableView(), {0, 1});
    ASSERT_TRUE(until([&] { return probes::topScreen() == form; }));
    EXPECT_EQ(form->reviewerText(), QStringLiteral("李四"));
    EXPECT_EQ(form->guardianText(), QStringLiteral("赵六"));
    send(form, QStringLiteral("送电单送签成功"));
    EXPECT_EQ(reportsOf("work"), 1);

    // Every piece done: the review screen sends the form on, and it leaves the list.
    list = restoreList(pager, "1&#1");
    act(list, QStringLiteral("查看送电单"));
    auto* review = probes::topScreenAs<app::QiesongdianreadViewController>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->blockCount(), 2);
    EXPECT_FALSE(review->sendButton()->isHidden());
    review->selectFuhe(QStringLiteral("李四"), QString());
    review->saveAndSend();
    ASSERT_TRUE(until([] { return probes::alertTitle() == QStringLiteral("确定存档送签吗？"); }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(until([] { return probes::alertTitle() == QStringLiteral("送电单送签成功"); }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    pager->selectTab(0);
    probes::flushEvents();
    pager->selectTab(1);
    EXPECT_TRUE(until([&] { return list->tableView()->numberOfRows(0) == 0; }));
}

// The demo's own padlocks, as ./run --demo puts them on the air: both padlocks of the cut form's
// padlocked piece, each closing by itself a few seconds into a close run.
class DemoPadlocks : public PowerWalk {
protected:
    void SetUp() override
    {
        PowerWalk::SetUp();
        m_padlock.reset();
        bluetooth::SimulatedRadio::shared().reset();
        platform::Settings::shared().set(QStringLiteral("demo.padlock.mac"), QStringLiteral("a1b2c3d4e5f6,a1b2c3d4e5f7"));
        app::startSimulatedPadlocks();
        for (bluetooth::SimulatedDevice* device : bluetooth::SimulatedRadio::shared().devices())
            m_demoPadlocks.emplace_back(dynamic_cast<app::SimulatedPadlock*>(device));
    }
    void TearDown() override
    {
        PowerWalk::TearDown();   // the form and the radio let go of the padlocks first
        m_demoPadlocks.clear();
    }
    // A close run of the scanned padlock, which closes by itself as in the demo.
    void closeByItself(app::QiesongdianSendViewController* form, app::SimulatedPadlock& padlock, int reports)
    {
        form->closePadlock();
        ASSERT_TRUE(form->lockSession()->isRunning()) << ui::Toast::lastMessage().toStdString();
        ASSERT_TRUE(until([&] { return padlock.connectionCount() == 1; }));
        m_clock.advance(4.0);
        ASSERT_TRUE(until([&] { return reportsOf("record") == reports && !form->lockSession()->isRunning(); }));
        EXPECT_FALSE(padlock.isOpen());
    }

    std::vector<std::unique_ptr<app::SimulatedPadlock>> m_demoPadlocks;
};

// Padlock A ("DEMO-LOCK-01") opened on the cut form holds back "开锁" of the piece's other padlock
// B ("DEMO-LOCK-04") and the send until A is scanned again and closed; then B opens and closes
// and the piece is sent.
TEST_F(DemoPadlocks, TheSecondPadlockOfThePieceWaitsUntilTheFirstIsClosed)
{
    ASSERT_EQ(m_demoPadlocks.size(), 2u);
    app::SimulatedPadlock& first = *m_demoPadlocks[0];
    app::SimulatedPadlock& second = *m_demoPadlocks[1];
    EXPECT_EQ(first.mac(), QStringLiteral("a1b2c3d4e5f6"));
    EXPECT_EQ(second.mac(), QStringLiteral("a1b2c3d4e5f7"));

    auto* pager = app::mainStoryboard().instantiate<app::QieSongdianViewController>(
        QStringLiteral("QieSongdianViewController"));
    showInStack(pager);
    act(formList(pager, 0, "0&#1&#0"), QStringLiteral("编辑切电单"));
    auto* form = scanPiece("QSD-KEY-0001");
    ASSERT_NE(form, nullptr);
    form->callDutyPerson();

    scanPadlock(form, "DEMO-LOCK-01");
    form->openPadlock();
    ASSERT_TRUE(until([&] { return first.isOpen() && reportsOf("record") == 1 && !form->lockSession()->isRunning(); }))
        << ui::Toast::lastMessage().toStdString();

    scanPadlock(form, "DEMO-LOCK-04");
    form->openPadlock();
    EXPECT_FALSE(form->lockSession()->isRunning());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("蓝牙锁是打开的状态，请勿再次开锁"));
    form->setDescriptionText(QStringLiteral("已断开进线开关"));
    photograph(form);
    form->checkEquipmentStep();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请先关闭蓝牙锁，再进行存档送签"));
    EXPECT_FALSE(second.isOpen());

    scanPadlock(form, "DEMO-LOCK-01");
    closeByItself(form, first, 2);

    scanPadlock(form, "DEMO-LOCK-04");
    form->openPadlock();
    ASSERT_TRUE(until([&] { return second.isOpen() && reportsOf("record") == 3 && !form->lockSession()->isRunning(); }))
        << ui::Toast::lastMessage().toStdString();
    closeByItself(form, second, 4);
    send(form, QStringLiteral("切电单送签成功"));
    EXPECT_TRUE(until([&] { return reportsOf("work") == 1; }));
}

} // namespace
