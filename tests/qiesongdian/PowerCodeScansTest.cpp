/*
 * Drives the power form's three scanners through a pushed screen and checks what each one does
 * with a scanned code. The equipment scanner either refuses the code with an alert or hands the
 * matching piece of the form to the equipment form. The code check posts the whole text to the
 * server and shows the answer. The padlock scanner looks up the first code and then opens or
 * closes the lock buttons. The fixture swaps in a fake equipment form, clears the current lock
 * data and records every close/open notification in order, so each case starts with no lock and no
 * notification.
 */
#include "PadlockSetup.h"
#include "PowerFixture.h"

#include "app/core/GlobalConstants.h"
#include "app/qiesongdian/PowerCodeScans.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "support/ScreenProbes.h"

#include <gtest/gtest.h>

using app::Json;
using app::QiesongdianData;

namespace {

// Stands for the equipment form: keeps the piece it was handed.
class FakeEquipmentForm : public ui::ViewController, public app::EquipmentFormScreen {
public:
    void setEquipment(const app::EquipmentHandover& piece) override { this->piece = piece; }
    // Stays empty unless the scanner calls setEquipment, which lets a test tell a refused code
    // from an opened piece.
    std::optional<app::EquipmentHandover> piece;
};

class PowerScans : public PowerTest {
protected:
    void SetUp() override
    {
        PowerTest::SetUp();
        // Registered after the base setup, so pushing the equipment form by name yields the fake,
        // which the tests then find on top of the stack.
        app::mainStoryboard().registerScreen(app::ScanqiesongViewController::EquipmentFormScreenName,
                                             [] { return new FakeEquipmentForm; });
        app::currentLockdata().reset();
        platform::NotificationCenter::defaultCenter().addObserver(
            &m_observer, app::kCloseOpenNotification, [this](const platform::Notification& n) {
                // Keeps only the CloseOpenvalue string of each notification; the padlock test
                // expects "true" when the buttons are closed and "false" when they open.
                m_closeOpen.append(n.object.toMap().value(QStringLiteral("CloseOpenvalue")).toString());
            });
    }
    // Every field holds three pieces joined by &#, so index 1 is piece B, and the lookup reports
    // each split list as length 3.
    static QiesongdianData threePieces()
    {
        QiesongdianData form;
        form.frmno = QStringLiteral("QD1");
        form.system = QStringLiteral("一号系统");
        form.scankey = QStringLiteral("A&#B&#C");
        form.pdsname = QStringLiteral("东&#东&#东");
        form.sbname = QStringLiteral("柜1&#柜2&#柜3");
        form.sbno = QStringLiteral("S1&#S2&#S3");
        form.pno = QStringLiteral("P1&#P2&#P3");
        // Splits into an empty first and last entry, so only piece B carries a record, and that
        // record names a person.
        form.beizhu = QStringLiteral("&#李工-设备处-13800000001&#");
        // Pieces A and C carry 1, the same mark that gets C refused as done; that leaves B as the
        // only piece still open, which is why its handover expects islastsb.
        form.operate = QStringLiteral("1&#&#1");
        form.lockout = QStringLiteral("1&#2&#1");
        return form;
    }

    QObject m_observer;
    QStringList m_closeOpen;
};

TEST_F(PowerScans, EquipmentScanRefusesOrOpensThePiece)
{
    struct Case {
        const char* name;
        QString text;
        QString message;   // empty: the piece opens
        QString button;
    };
    const QString unreadable = QStringLiteral("二维码解析失败，重新扫码");
    const Case cases[] = {
        {"plain text", QStringLiteral("hello"), unreadable, QStringLiteral("确认")},
        {"JSON array", QStringLiteral("[\"B\"]"), unreadable, QStringLiteral("确认")},
        {"numeric key", QStringLiteral("{\"key\":2}"), unreadable, QStringLiteral("确认")},
        {"invalid UTF-8", QString::fromUtf8("{\"key\":\"\xff\"}"), {}, {}},
        {"a megabyte", QString(1 << 20, u'x'), unreadable, QStringLiteral("确认")},
        {"not in form", QStringLiteral("{\"key\":\"b\"}"), QStringLiteral("此设备信息不存在于此表单内，请扫描正确的设备"),
         QStringLiteral("确定")},
        {"done", QStringLiteral("{\"key\":\"C\"}"), QStringLiteral("此设备已完成，不可继续处理，请更换设备扫码操作"),
         QStringLiteral("确定")},
        {"opens", QStringLiteral("{\"key\":\"B\"}"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scanner and form for each case keeps one case's state out of the next.
        auto* scanner = new app::ScanqiesongViewController;
        scanner->setQiesongdianForm(QStringLiteral("2"), threePieces());
        push(scanner);
        // An empty result comes before the code, and every expected outcome follows from the
        // second result alone, so the empty one must not be taken as the code.
        scanner->handleScanResults({scan::ScanResult{}, scannedCode(c.text)});
        probes::flushEvents();
        // fromUtf8 turns the 0xff byte into U+FFFD, so the text still parses as JSON, but with a
        // key that matches no piece; this case is checked by its message alone.
        if (QLatin1String(c.name) == QLatin1String("invalid UTF-8")) {
            // Replacement characters make a key that is in no form.
            EXPECT_EQ(probes::alertMessage(), QStringLiteral("此设备信息不存在于此表单内，请扫描正确的设备"));
            continue;
        }
        // A refusal leaves the scanner on top once the alert is dismissed.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(probes::alertTitle(), QStringLiteral("提示"));
            EXPECT_EQ(probes::alertMessage(), c.message);
            EXPECT_TRUE(probes::tapAlertAction(c.button));
            probes::flushEvents();
            EXPECT_EQ(probes::topScreen(), scanner);
            continue;
        }
        auto* form = probes::topScreenAs<FakeEquipmentForm>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->piece);
        const app::EquipmentHandover& piece = *form->piece;
        EXPECT_EQ(piece.formmain, QStringLiteral("2"));
        // Number is one-based: B sits at index 1 of scankey, so its number is 2, and the other
        // fields are taken from that same index.
        EXPECT_EQ(piece.number, QStringLiteral("2"));
        EXPECT_EQ(piece.sbname, QStringLiteral("柜2"));
        EXPECT_EQ(piece.pname, QStringLiteral("P2"));
        EXPECT_EQ(piece.beizhu, QStringLiteral("李工-设备处-13800000001"));
        EXPECT_EQ(piece.lockout, QStringLiteral("2"));
        EXPECT_EQ(piece.system, QStringLiteral("一号系统"));
        EXPECT_EQ(piece.dutyman, QString());
        EXPECT_EQ(piece.scanresult, QStringLiteral("B"));
        EXPECT_TRUE(piece.islastsb);
    }
}

TEST_F(PowerScans, EquipmentLookupWritesItsWorkingToTheConsole)
{
    QStringList console;
    // The lambda holds the local list by reference, so the sink is removed before the assertions
    // and before the list goes out of scope.
    platform::log::setSink([&](const QString& line) { console << line; });
    auto* scanner = new app::ScanqiesongViewController;
    scanner->setQiesongdianForm(QStringLiteral("2"), threePieces());
    push(scanner);
    scanner->handleScanResults({scannedCode(QStringLiteral("{\"key\":\"B\"}"))});
    probes::flushEvents();
    platform::log::setSink({});
    ASSERT_NE(probes::topScreenAs<FakeEquipmentForm>(), nullptr);
    // operate is logged joined with commas, so its empty middle entry shows as ",," and
    // operate[1]== ends in nothing; 位置 is the zero-based index 1, while the handed-over number is
    // 2.
    const QString lines[] = {
        QStringLiteral("设备码==B"),
        QStringLiteral("数组长度 scankey(3) pdsname(3) sbname(3) beizhu(3) operate(3) pno(3) sbno(3) lockout(3)"),
        QStringLiteral("operate==1,,1"),
        QStringLiteral("operate[1]=="),
        QStringLiteral("位置==1"),
    };
    for (const QString& line : lines)
        EXPECT_TRUE(console.contains(line)) << line.toStdString() << "\n" << console.join(u'\n').toStdString();
    EXPECT_FALSE(console.filter(QStringLiteral("二维码内容")).isEmpty());
    // The record names people: it stays off the console.
    EXPECT_TRUE(console.filter(QStringLiteral("李工")).isEmpty());
}

TEST_F(PowerScans, CodeCheckSendsTheWholeTextAndShowsTheAnswer)
{
    auto* scanner = new app::ScancheckViewController;
    push(scanner);
    scanner->handleScanResults({scannedCode(QStringLiteral("plain"))});
    probes::flushEvents();
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("二维码解析失败，重新扫码"));
    EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    // An unreadable code is refused before any request is made, so the check endpoint receives
    // nothing.
    EXPECT_EQ(countTo("/notesqsd/checkQRcode"), 0);

    const QString text = QStringLiteral("{\"key\":\"X\",\"note\":\"a\"}");
    server.replyJson(path("/notesqsd/checkQRcode"), {{"code", 1}});
    scanner->handleScanResults({scannedCode(text)});
    ASSERT_TRUE(waitForAlert(QStringLiteral("二维码信息")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("设备信息：\n") + text);
    // skey carries the whole scanned text, note field included, not just the key.
    EXPECT_EQ(server.requestsTo(path("/notesqsd/checkQRcode")).back().form().value(QStringLiteral("skey")), text);
    EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));

    // A reply code of 9 is answered with the login-elsewhere alert rather than the device text.
    server.replyJson(path("/notesqsd/checkQRcode"), {{"code", 9}, {"msg", "x"}});
    scanner->handleScanResults({scannedCode(text)});
    EXPECT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
}

TEST_F(PowerScans, PadlockScanGatesTheLockButtonsOnTheChecks)
{
    platform::Settings::shared().set(QStringLiteral("lock.uuid"), QStringLiteral("u"));
    const QString lockPath = QStringLiteral("/lockapi/lock/getLockInfo");
    struct Case {
        const char* name;
        const char* formmain;
        Json data;          // null: no data in the reply
        QString alert;      // empty: passes
    };
    // bound has status 1 and a keyNumber equal to the scanner's scanresult K1; each other case
    // changes one field from it.
    const Json bound = {{"lockId", "L1"}, {"status", "1"}, {"keyNumber", "K1"}, {"isDiscard", "0"}};
    Json boundElsewhere = bound;
    boundElsewhere["keyNumber"] = "K9";
    Json unkeyed = bound;
    unkeyed["keyNumber"] = "";
    // Status 0 with the foreign key K9 passes a cut, so refusing a cut needs both status 1 and a
    // key other than K1. A restore instead needs keyNumber to equal K1, which fails on an empty
    // key or on no data.
    Json notBound = boundElsewhere;
    notBound["status"] = "0";
    const Case cases[] = {
        {"scrapped, empty id", "1", {{"lockId", ""}, {"isDiscard", "1"}}, QStringLiteral("该锁已被废弃")},
        {"restore, empty key", "2", unkeyed, QStringLiteral("该锁没有和此设备绑定")},
        {"restore, no data", "2", nullptr, QStringLiteral("该锁没有和此设备绑定")},
        {"cut, bound elsewhere", "1", boundElsewhere, QStringLiteral("该锁已已绑定")},
        {"cut, bound here", "1", bound, {}},
        {"cut, unbound key", "1", unkeyed, {}},
        {"cut, not bound", "1", notBound, {}},
        {"cut, no data", "1", nullptr, {}},
        {"restore, bound here", "2", bound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = {{"code", 200}};
        if (!c.data.is_null())
            reply["data"] = c.data;
        server.replyJson(lockPath, reply);
        m_closeOpen.clear();
        // Set to an engaged empty value first, so the expectations below show the scan itself
        // filled or cleared it: filled when data came back and passed, cleared on every refusal.
        app::currentLockdata() = app::Lockdata{};
        auto* scanner = new app::ScanlockViewController;
        scanner->formmain = QString::fromLatin1(c.formmain);
        scanner->scanresult = QStringLiteral("K1");
        // The stub sits at /lockapi/lock/getLockInfo, and the scanner's request reaches it through
        // this base url.
        scanner->url = server.baseUrl().toString() + QStringLiteral("/lockapi");
        push(scanner);
        const int before = int(server.requestsTo(lockPath).size());
        // Two codes are handed over, but only the first is looked up, giving one request with
        // lockId L1.
        scanner->handleScanResults({scannedCode(QStringLiteral("L1")), scannedCode(QStringLiteral("L2"))});
        // The close/open notification arrives in both outcomes, so it marks the end of the check.
        ASSERT_TRUE(probes::waitUntil([&] { return !m_closeOpen.isEmpty(); }, probes::kWaitCeilingMs));
        probes::flushEvents();
        EXPECT_EQ(int(server.requestsTo(lockPath).size()), before + 1);   // the first code only
        ASSERT_FALSE(server.requestsTo(lockPath).isEmpty());
        EXPECT_EQ(server.requestsTo(lockPath).back().json().value("lockId", ""), "L1");
        EXPECT_TRUE(probes::waitUntil([&] { return probes::topScreen() != scanner; }));
        if (c.alert.isEmpty()) {
            EXPECT_EQ(m_closeOpen, QStringList{QStringLiteral("false")});
            EXPECT_EQ(app::currentLockdata().has_value(), !c.data.is_null());
            EXPECT_EQ(probes::alertTitle(), QString());
        } else {
            // A refusal closes the buttons and leaves no lock data, whatever the reply carried.
            EXPECT_EQ(m_closeOpen, QStringList{QStringLiteral("true")});
            EXPECT_FALSE(app::currentLockdata());
            EXPECT_EQ(probes::alertMessage(), c.alert);
            EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
            probes::flushEvents();
            EXPECT_EQ(m_closeOpen.size(), 1);   // "确定" only closes
        }
    }
}

} // namespace
