/*
 * Tests the three step screens quyangViewController, centerViewController and
 * jieshouViewController, each opened directly with a decoded record list and a ManualClock fixing
 * every time stamp. A save goes through confirmButton, then the "确定保存吗？" confirmation, then a form
 * post to kSave, and the tests read that form to see which keys each step fills and which it
 * leaves empty. Typed or pasted text in the seal and remark rows is held to 45 characters, while a
 * scanned seal is kept whole and only kept from growing. The confirmation step will not save until
 * a photo has been taken and uploaded on that screen. Failed saves toast and unlock confirm, code
 * 9 shows the re-login alert, and a failed form-name lookup closes the step.
 */
#include "app/core/User.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/sample/SampleScanViewControllers.h"
#include "app/sample/centerViewController.h"
#include "app/sample/jieshouViewController.h"
#include "app/sample/quyangViewController.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "sample/SampleFixture.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

using namespace app;

namespace {

const char* kSave = "/notesdyrlqy/notesOperate";

class SampleStepTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // A fixed time lets samplingtime, confirmtime and samplingreceivetime be compared as exact
        // "yyyy/MM/dd HH:mm:ss" strings.
        clock.setDateTime(QDateTime(QDate(2026, 12, 1), QTime(8, 5, 9)));
    }

    static SampleList list(const nlohmann::json& item)
    {
        // decodeModel's result is dereferenced unchecked, so the item must decode.
        SampleList out;
        out.push_back(*decodeModel<SampleData>(item));
        return out;
    }
    template <class Step>
    Step* open(Step* step, const std::optional<SampleList>& records)
    {
        // The records are set before the push, so the screen has them when it first shows.
        step->setDetailmodel(records);
        push(step);
        return step;
    }
    // "确认", then "确定" in the confirmation; the saved form.
    QMap<QString, QString> confirmAndSave(SampleStepViewController* step)
    {
        // Counting first makes the wait below match this save and not an earlier one.
        const int before = countTo(kSave);
        probe::tap(step->confirmButton());
        EXPECT_EQ(probes::alertTitle(), QStringLiteral("确定保存吗？"));
        EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        EXPECT_TRUE(waitForRequest(kSave, before + 1));
        return server.lastRequest().form();
    }
    static void typeInto(ui::TextView* view, const QString& text)
    {
        // Interaction and focus are set first because probe::type goes to the focused view.
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();
        probe::type(view, text);
        probes::flushEvents();
    }
    void saveReplies(const nlohmann::json& reply) { server.replyJson(path(kSave), reply); }

    ManualClock clock;
};

} // namespace

TEST_F(SampleStepTest, SamplingShowsTheRecordAndSavesItsSeal)
{
    nlohmann::json item = record("QY1", "FQ-01");
    item["mage"] = "http://img.example/a.png";
    auto* step = open(new quyangViewController, list(item));
    EXPECT_EQ(step->title(), QStringLiteral("填写取样记录"));
    ASSERT_TRUE(probes::waitUntil([&] { return step->companyNameRow().title == QStringLiteral("示例集团总部"); }, probes::kWaitCeilingMs));
    // The form-name request carries the step's table name under tableName.
    EXPECT_EQ(server.requestsTo(path("/common/getfromName")).front().form().value("tableName"), "yrldhqyd");
    EXPECT_EQ(step->itemNameRow().subTitle, QStringLiteral("聚丙烯颗粒"));
    EXPECT_EQ(step->plasticBinderIDviewRow().text, QStringLiteral("FQ-01"));
    // The record's seal is not counted; typing is.
    EXPECT_EQ(step->plasticBinderIDviewRow().subTitle, QStringLiteral("0/45"));
    typeInto(step->plasticBinderIDviewRow().cell()->textView(), QStringLiteral("9"));
    // The typed "9" joins the 5 characters of "FQ-01", giving 6/45: once edited, the whole text is
    // counted.
    EXPECT_EQ(step->plasticBinderIDviewRow().subTitle, QStringLiteral("6/45"));

    saveReplies({{"code", 1}, {"frmname", "原料取样记录单"}, {"msg", "保存成功"}});
    const auto form = confirmAndSave(step);
    EXPECT_EQ(form.value("key"), "1");
    EXPECT_EQ(form.value("frmnob"), "QY1");
    // The digit lands before the record's seal, so the caret starts at the front of the row.
    EXPECT_EQ(form.value("plasticbinderid"), "9FQ-01");
    // samplingtime is the clock's fixed time in the screen's format.
    EXPECT_EQ(form.value("samplingtime"), "2026/12/01 08:05:09");
    // quyangViewController sends back the record's own mage.
    EXPECT_EQ(form.value("mage"), "http://img.example/a.png");
    // Keys this step does not use are still sent, as empty strings.
    for (const char* empty : {"accompanyman", "confirmstatus", "confirmtime", "samplingreceivetime",
                              "samplingreceiveoperator", "sealnnotes", "mage2", "sealnumberstatus", "jcplasticbinderid"}) {
        EXPECT_TRUE(form.contains(QString::fromLatin1(empty))) << empty;
        EXPECT_EQ(form.value(QString::fromLatin1(empty)), QString()) << empty;
    }
    // The success alert is titled with the reply's frmname and shows its msg.
    ASSERT_TRUE(waitForAlert(QStringLiteral("原料取样记录单")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("保存成功"));
    // confirm stays locked under the success alert, and tapping "确定" closes the step.
    EXPECT_FALSE(step->confirmButton()->isEnabled());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_NE(probes::topScreen(), step);
}

TEST_F(SampleStepTest, SealLimitAndScannedSeals)
{
    // A nullptr seal starts the row empty, so the typed text alone fills it.
    auto* step = open(new quyangViewController, list(record("QY1", nullptr)));
    ui::TextView* view = step->plasticBinderIDviewRow().cell()->textView();
    typeInto(view, QString(45, QLatin1Char('a')));
    EXPECT_EQ(step->plasticBinderIDviewRow().subTitle, QStringLiteral("45/45"));
    // At 45 characters one more is refused with the toast, and the text and counter stay the same.
    typeInto(view, QStringLiteral("b"));
    EXPECT_EQ(step->plasticBinderIDviewRow().text, QString(45, QLatin1Char('a')));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));
    EXPECT_EQ(step->plasticBinderIDviewRow().subTitle, QStringLiteral("45/45"));

    // A scanned seal is taken whole and saved whole.
    probe::tap(step->plasticBinderIDviewRow().cell()->rightButton());
    probes::flushEvents();
    ASSERT_NE(probes::topScreenAs<ScanQuYangViewController>(), nullptr);
    // The 60-character scan goes past the 45 limit and is saved without being cut.
    const QString scanned(60, QLatin1Char('S'));
    ASSERT_TRUE(scanTexts({scanned}));
    EXPECT_EQ(probes::topScreen(), step);
    EXPECT_EQ(step->plasticBinderIDviewRow().text, scanned);
    saveReplies({{"code", 1}, {"frmname", "单"}, {"msg", "好"}});
    EXPECT_EQ(confirmAndSave(step).value("plasticbinderid"), scanned);
}

// The seal and remark areas are the form's own text rows: past 45 a paste keeps what fits where
// it goes, and Return starts a line.
TEST_F(SampleStepTest, SealAndRemarkAreasCutAPasteWhereItGoesAndTakeReturnAsALine)
{
    const QString a10(10, QLatin1Char('a'));
    const QString a30(30, QLatin1Char('a'));
    // Forty characters are typed and the caret is put at 10; of the ten pasted digits only five
    // fit (40 + 5 = 45), so "01234" goes in at the caret, which then ends at 15.
    const auto check = [&](auto& row) {
        ui::TextView* view = row.cell()->textView();
        typeInto(view, QString(40, QLatin1Char('a')));
        view->setSelectedRange({10, 0});
        probe::paste(view, QStringLiteral("0123456789"));
        probes::flushEvents();
        const QString kept = a10 + QStringLiteral("01234") + a30;
        EXPECT_EQ(row.text, kept);
        EXPECT_EQ(view->text(), kept);
        EXPECT_EQ(view->selectedRange(), (ui::TextRange{15, 0}));
        EXPECT_EQ(row.subTitle, QStringLiteral("45/45"));
        EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));

        // Backspace removes the "4" (44 characters), and Return adds a newline as the 45th,
        // keeping focus.
        probe::pressBackspace(view);
        probe::pressReturn(view);
        probes::flushEvents();
        EXPECT_EQ(row.text, a10 + QStringLiteral("0123\n") + a30);
        EXPECT_TRUE(view->isFirstResponder());
    };
    {
        SCOPED_TRACE("sampling seal");
        check(open(new quyangViewController, list(record("QY1", nullptr)))->plasticBinderIDviewRow());
    }
    auto* receipt = open(new jieshouViewController, list(record("QY4")));
    {
        SCOPED_TRACE("received seal");
        check(receipt->pcnoviewRow());
    }
    {
        SCOPED_TRACE("remark");
        check(receipt->plasticBinderIDviewRow());
    }
}

// A scanned seal is counted at its whole length; one past the limit can be edited down, and
// nothing of it is cut.
TEST_F(SampleStepTest, AScannedSealIsCountedWhole)
{
    auto* sampling = open(new quyangViewController, list(record("QY1", "FQ-01")));
    // The scan replaces the record's "FQ-01"; both the row and the cell's label show its 7
    // characters.
    sampling->applySealScan(QStringLiteral("FQ-0001"));
    EXPECT_EQ(sampling->plasticBinderIDviewRow().text, QStringLiteral("FQ-0001"));
    EXPECT_EQ(sampling->plasticBinderIDviewRow().subTitle, QStringLiteral("7/45"));
    EXPECT_EQ(sampling->plasticBinderIDviewRow().cell()->subTitleLabel()->text(), QStringLiteral("7/45"));

    auto* receipt = open(new jieshouViewController, list(record("QY4")));
    TextViewScanRow& seal = receipt->pcnoviewRow();
    const QString scanned(60, QLatin1Char('S'));
    receipt->applySealScan(scanned);
    EXPECT_EQ(seal.text, scanned);
    // The counter shows the real length even past the limit.
    EXPECT_EQ(seal.subTitle, QStringLiteral("60/45"));

    ui::TextView* view = seal.cell()->textView();
    view->setUserInteractionEnabled(true);
    // With the caret at the end, Backspace shortens the scan to 59, and the counter follows.
    view->setSelectedRange({60, 0});
    probe::pressBackspace(view);
    probes::flushEvents();
    EXPECT_EQ(seal.text, QString(59, QLatin1Char('S')));
    EXPECT_EQ(seal.subTitle, QStringLiteral("59/45"));
    // It does not grow past what it holds.
    probe::type(view, QStringLiteral("x"));
    probes::flushEvents();
    EXPECT_EQ(seal.text, QString(59, QLatin1Char('S')));
    EXPECT_EQ(view->text(), QString(59, QLatin1Char('S')));
}

// Only the scanned seal may stay past the limit: what is typed or pasted into it, over a
// selection too, is cut to the limit with the toast, and the counter shows the true length.
TEST_F(SampleStepTest, WhatIsTypedOrPastedIntoAScannedSealIsHeldToTheLimit)
{
    // Each case begins from 59 S, left by one Backspace on a fresh 60-character scan.
    const QString s56(56, QLatin1Char('S')), s58(58, QLatin1Char('S')), s59(59, QLatin1Char('S'));
    const QString toast = QStringLiteral("最多可输入45个字");
    struct Case {
        const char* what;
        std::function<void(ui::TextView*)> edit;
        QString text;
        QString shownToast;
    };
    // Deleting a selection is always applied, but text goes in only up to 45. Select-all leaves 0,
    // and 45 of the 59 pasted characters go in. Removing three of 59 leaves 56, still past the
    // limit, so the letter or composed word is dropped with the toast. A paste over no selection
    // changes nothing, and Backspace gives 58 with no toast.
    const Case cases[] = {
        {"select all, paste 59 others",
         [](ui::TextView* view) {
             QTest::keySequence(view, QKeySequence::SelectAll);
             probe::paste(view, QString(59, QLatin1Char('p')));
         },
         QString(45, QLatin1Char('p')), toast},
        {"select three, type a letter",
         [](ui::TextView* view) {
             view->setSelectedRange({10, 3});
             probe::type(view, QStringLiteral("x"));
         },
         s56, toast},
        {"select three, compose a word",
         [](ui::TextView* view) {
             view->setSelectedRange({10, 3});
             probe::setPreedit(view, QStringLiteral("ni"));
             probe::commit(view, QStringLiteral("你"));
         },
         s56, toast},
        {"paste with nothing selected",
         [](ui::TextView* view) {
             view->setSelectedRange({20, 0});
             probe::paste(view, QStringLiteral("xyz"));
         },
         s59, toast},
        {"another Backspace",
         [](ui::TextView* view) { probe::pressBackspace(view); },
         s58, QString()},
    };
    auto* step = open(new quyangViewController, list(record("QY1", nullptr)));
    TextViewScanRow& seal = step->plasticBinderIDviewRow();
    ui::TextView* view = seal.cell()->textView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scan for every case keeps the cases from depending on each other.
        step->applySealScan(QString(60, QLatin1Char('S')));
        EXPECT_EQ(seal.subTitle, QStringLiteral("60/45"));
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();
        view->setSelectedRange({60, 0});
        probe::pressBackspace(view);
        probes::flushEvents();
        ASSERT_EQ(seal.text, s59);
        // Clearing the record makes lastMessage show only what this edit produced.
        ui::Toast::clearRecord();

        c.edit(view);
        probes::flushEvents();
        EXPECT_EQ(seal.text, c.text);
        EXPECT_EQ(view->text(), c.text);
        EXPECT_EQ(seal.subTitle, QStringLiteral("%1/45").arg(c.text.size()));
        EXPECT_EQ(seal.cell()->subTitleLabel()->text(), seal.subTitle);
        EXPECT_EQ(ui::Toast::lastMessage(), c.shownToast);
    }
}

TEST_F(SampleStepTest, SamplingChecksAndFailedSaves)
{
    // An empty optional: no records, so the save is left to the server.
    auto* step = open(new quyangViewController, std::optional<SampleList>{});
    probe::tap(step->confirmButton());
    // With no seal, the tap toasts and no confirmation alert opens.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("封签号不可为空"));
    EXPECT_EQ(probes::presentedAlert(), nullptr);

    step->applySealScan(QStringLiteral("FQ-9"));
    probe::tap(step->confirmButton());
    // Cancelling sends nothing and unlocks confirm.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    probes::flushEvents();
    EXPECT_EQ(countTo(kSave), 0);
    EXPECT_TRUE(step->confirmButton()->isEnabled());

    // A server code shows its msg, HTML or a dropped connection shows the network error, and a
    // code given as text fails decoding with the data error.
    struct Failure {
        const char* name;
        std::function<void()> script;
        QString toast;
    } failures[] = {
        {"server code", [&] { saveReplies({{"code", 4}, {"msg", "已取样"}}); }, QStringLiteral("已取样")},
        {"html", [&] { server.reply(path(kSave), "<html>oops</html>"); }, QStringLiteral("网络错误!")},
        {"hang-up", [&] { server.hangUp(path(kSave)); }, QStringLiteral("网络错误!")},
        {"text code", [&] { saveReplies({{"code", "1"}, {"msg", "x"}}); }, QStringLiteral("数据错误!!!")},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        ui::Toast::clearRecord();
        f.script();
        const auto form = confirmAndSave(step);
        EXPECT_EQ(form.value("frmnob"), QString());  // no record: the server decides
        ASSERT_TRUE(waitForToast(f.toast));
        EXPECT_TRUE(step->confirmButton()->isEnabled());
        // The seal survives a failed save, so the user can confirm again.
        EXPECT_EQ(step->plasticBinderIDviewRow().text, QStringLiteral("FQ-9"));
    }

    saveReplies({{"code", 9}, {"msg", "别处登录"}});
    confirmAndSave(step);
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    // Code 9 opens the re-login alert and still unlocks confirm.
    EXPECT_TRUE(step->confirmButton()->isEnabled());
}

TEST_F(SampleStepTest, FormNameFailuresCloseTheStep)
{
    struct Case {
        nlohmann::json reply;
        QString message;
    } cases[] = {
        {{{"code", 1}, {"frmname", "单"}}, QStringLiteral("个人资料获取失败,请重新登录或咨询资讯处!")},
        {{{"code", 5}, {"msg", "无此人"}}, QStringLiteral("无此人")},
    };
    for (const Case& c : cases) {
        server.replyJson(path("/common/getfromName"), c.reply);
        auto* step = open(new jieshouViewController, list(record("QY1")));
        ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
        EXPECT_EQ(probes::alertMessage(), c.message);
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
        EXPECT_NE(probes::topScreen(), step);
    }
}

TEST_F(SampleStepTest, ConfirmationNeedsAPhotoUploadedHere)
{
    // A session with a mobile: the upload still sends the photo alone.
    app::User::shared().setMobile(QStringLiteral("13800000000"));
    nlohmann::json item = record("QY2", "FQ-02");
    item["mage"] = "http://img.example/old.png";
    auto* step = open(new centerViewController, list(item));
    step->photo().setFolder(m_dir.path() + QStringLiteral("/photos"));
    // The cover is shown because the record's mage is a web address.
    EXPECT_FALSE(step->imageRow().cell()->coverImageView()->isHidden());
    // This step shows the seal as the row's subtitle, not as a length counter.
    EXPECT_EQ(step->plasticBinderIDviewRow().subTitle, QStringLiteral("FQ-02"));
    // The record's own photo is shown, never sent.
    probe::tap(step->uploadButton());
    // Uploading before taking a photo toasts, and confirming before uploading toasts a different
    // message.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请先拍照，再点击上传"));
    probe::tap(step->confirmButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请点击 上传照片"));

    bool cancel = false;
    // The fake checks that only the camera is asked for; setting cancel makes it return no image.
    media::ImagePicker::setFake([&](media::ImageSource source) -> std::optional<QImage> {
        EXPECT_EQ(source, media::ImageSource::Camera);
        if (cancel)
            return std::nullopt;
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    });
    step->showPhotoSheet();
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("拍照记录"));
    QStringList actions = probes::alertActions();
    // Sorting makes the check independent of the order of the actions.
    actions.sort();
    EXPECT_EQ(actions, (QStringList{QStringLiteral("取消"), QStringLiteral("拍照")}));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
    // filepath is set once the picked image is stored in the folder set above.
    ASSERT_TRUE(probes::waitUntil([&] { return !step->filepath().isEmpty(); }, probes::kWaitCeilingMs));

    // The upload accepts code as the text "1", unlike the save, which needs a number.
    server.replyJson(path("/main/upload"), {{"code", "1"}, {"httpurl", "http://files/1.jpg"}});
    probe::tap(step->uploadButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("图片上传成功!")));
    EXPECT_EQ(step->imageurl(), QStringLiteral("http://files/1.jpg"));
    const auto parts = server.lastRequest().parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, QByteArray("file"));
    EXPECT_EQ(parts[0].fileName, QStringLiteral("image.png"));
    EXPECT_EQ(parts[0].contentType, QByteArray("image/*"));

    // The camera again, cancelled: the address is gone until the stored photo is uploaded again.
    cancel = true;
    QStringList console;
    platform::log::setSink([&console](const QString& line) { console << line; });
    step->openCamera();
    // The cancelled pick is logged; the wait runs until that line appears.
    EXPECT_TRUE(probes::waitUntil([&] { return console.contains(QStringLiteral("我取消了")); }, probes::kWaitCeilingMs));
    platform::log::setSink({});
    EXPECT_TRUE(step->imageurl().isEmpty());
    probe::tap(step->confirmButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请点击 上传照片"));

    // An upload without an address says only that it failed.
    ui::Toast::clearRecord();
    // success without httpurl counts as a failure, and exactly one toast, the failure, is shown.
    server.replyJson(path("/main/upload"), {{"code", "1"}, {"success", true}});
    probe::tap(step->uploadButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("上传失败!")));
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("上传失败!")});
    EXPECT_TRUE(step->imageurl().isEmpty());

    server.replyJson(path("/main/upload"), {{"code", "1"}, {"httpurl", "http://files/2.jpg"}});
    probe::tap(step->uploadButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("图片上传成功!")));

    // A failed save keeps the address: the next "确认" saves without a new upload.
    saveReplies({{"code", 2}, {"msg", "稍后再试"}});
    confirmAndSave(step);
    ASSERT_TRUE(waitForToast(QStringLiteral("稍后再试")));
    EXPECT_TRUE(step->confirmButton()->isEnabled());
    // A failed save also leaves the upload button usable.
    EXPECT_TRUE(step->uploadButton()->isEnabled());
    saveReplies({{"code", 1}, {"frmname", "单"}, {"msg", "好"}});
    const auto form = confirmAndSave(step);
    EXPECT_EQ(form.value("key"), "2");
    // The save sends the uploaded address, not the record's old mage.
    EXPECT_EQ(form.value("mage"), "http://files/2.jpg");
    EXPECT_EQ(form.value("confirmstatus"), "TRUE");
    // accompanyman is the signed-in user, and confirmtime the clock's fixed time.
    EXPECT_EQ(form.value("accompanyman"), QStringLiteral("张三"));
    EXPECT_EQ(form.value("confirmtime"), "2026/12/01 08:05:09");
    // plasticbinderid is the record's own seal.
    EXPECT_EQ(form.value("plasticbinderid"), "FQ-02");
    for (const char* empty : {"samplingtime", "samplingreceivetime", "samplingreceiveoperator", "sealnnotes", "mage2",
                              "sealnumberstatus", "jcplasticbinderid"})
        EXPECT_EQ(form.value(QString::fromLatin1(empty)), QString()) << empty;
}

TEST_F(SampleStepTest, RecordPhotosOtherThanWebAddressesShowNothing)
{
    // An empty value, a file URL, an ftp URL and a script URL all leave the cover hidden and
    // imageUrl empty.
    for (const char* address : {"", "file:///etc/passwd", "ftp://h/a.png", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        nlohmann::json item = record("QY3");
        item["mage"] = address;
        auto* step = open(new jieshouViewController, list(item));
        EXPECT_TRUE(step->imagequyang().cell()->coverImageView()->isHidden());
        EXPECT_FALSE(step->imagequyang().imageUrl);
    }
}

TEST_F(SampleStepTest, ReceiptChecksTheSealStateAndRemark)
{
    struct Case {
        const char* name;
        QString seal;
        bool intact;
        QString remark;
        // An empty toast means the case must save; status is the sealnumberstatus expected then.
        QString toast;    // empty: saved
        const char* status;
    } cases[] = {
        {"nothing", QString(), true, QString(), QStringLiteral("接收封签号不可为空"), ""},
        {"broken without remark", QStringLiteral("FQ-1"), false, QString(), QStringLiteral("备注不可为空"), ""},
        {"broken with a space", QStringLiteral("FQ-1"), false, QStringLiteral(" "), QString(), "False"},
        {"intact with remark", QStringLiteral("FQ-X"), true, QStringLiteral("外包装破损"), QString(), "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* step = open(new jieshouViewController, list(record("QY4", "FQ-1")));
        // Both counters start at 0/45 although the record has a seal, so the record's seal is not
        // put into these rows.
        EXPECT_EQ(step->pcnoviewRow().subTitle, QStringLiteral("0/45"));
        EXPECT_EQ(step->plasticBinderIDviewRow().subTitle, QStringLiteral("0/45"));
        // The radio row is given a height of at least 40.
        EXPECT_GE(step->plasticBinderRadio().rowHeight(), 40);
        if (!c.seal.isEmpty())
            step->applySealScan(c.seal);
        RadioGroupView* group = step->plasticBinderRadio().cell()->radioGroupView();
        // "是" is selected by default, and typing a remark does not change it.
        EXPECT_EQ(group->selectedValue(), QStringLiteral("是"));
        if (!c.remark.isEmpty())
            typeInto(step->plasticBinderIDviewRow().cell()->textView(), c.remark);
        EXPECT_EQ(group->selectedValue(), QStringLiteral("是"));
        ASSERT_EQ(group->butAry.size(), 2u);
        if (!c.intact)
            group->selectButton(group->butAry[1]);
        ui::Toast::clearRecord();
        if (!c.toast.isEmpty()) {
            probe::tap(step->confirmButton());
            EXPECT_EQ(ui::Toast::lastMessage(), c.toast);
            EXPECT_EQ(probes::presentedAlert(), nullptr);
            // A refused case stops here without scripting a save.
            continue;
        }
        saveReplies({{"code", 1}, {"frmname", "单"}, {"msg", "好"}});
        const auto form = confirmAndSave(step);
        EXPECT_EQ(form.value("key"), "3");
        // The status is "True" or "False" according to the radio choice.
        EXPECT_EQ(form.value("sealnumberstatus"), QString::fromLatin1(c.status));
        EXPECT_EQ(form.value("sealnnotes"), c.remark);
        // plasticbinderid keeps the record's seal, and jcplasticbinderid carries the scanned one.
        EXPECT_EQ(form.value("plasticbinderid"), "FQ-1");
        EXPECT_EQ(form.value("jcplasticbinderid"), c.seal);
        // The receipt operator is the signed-in user, and the receipt time the clock's fixed time.
        EXPECT_EQ(form.value("samplingreceiveoperator"), QStringLiteral("张三"));
        EXPECT_EQ(form.value("samplingreceivetime"), "2026/12/01 08:05:09");
        for (const char* empty : {"mage", "mage2", "samplingtime", "accompanyman", "confirmstatus", "confirmtime"})
            EXPECT_EQ(form.value(QString::fromLatin1(empty)), QString()) << empty;
        // The success alert is titled with the reply's frmname, and its "确定" closes the step
        // before the next case.
        ASSERT_TRUE(waitForAlert(QStringLiteral("单")));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
    }
}
