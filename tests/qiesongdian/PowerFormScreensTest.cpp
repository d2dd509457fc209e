/*
 * Drives the power handover screens against the test server: the equipment form opened from a code
 * scan, and the read-only review of a whole form. powerForm builds a two-piece record whose
 * per-piece fields are joined with "&#". piece wraps that record with one piece's own values, the
 * lock endpoint under the server's base URL and the last-piece flag. openForm repeats the
 * scan-to-form push and uploadPhoto stores and uploads a picture. Each test then moves the form
 * through its checks, photo, call and send, and reads back rows, toasts, alerts and the requests
 * the server received.
 */
#include "PowerFixture.h"

#include "app/core/Colors.h"
#include "app/formlist/FormRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/qiesongdian/Lockdata.h"
#include "app/qiesongdian/LockSession.h"
#include "app/qiesongdian/PadlockStates.h"
#include "app/qiesongdian/PowerCodeScans.h"
#include "app/qiesongdian/PowerFormPieces.h"
#include "app/qiesongdian/QiesongdianSendViewController.h"
#include "app/qiesongdian/QiesongdianreadViewController.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemUrl.h"
#include "platform/media/ImagePicker.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextUtils.h"
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/WaitProbes.h"

#include <QImage>

#include <gtest/gtest.h>

using app::EquipmentHandover;
using app::QiesongdianData;

namespace {

// Two pieces: each per-piece field holds two parts split by "&#", which matches rowcount "2". An
// empty part, after the last "&#" in mage and description, is a piece with nothing recorded. The
// first remark has three dash-separated parts and so yields a number to call; the second has two
// and yields none. operate "1&#0" holds one pending mark among the two.
QiesongdianData powerForm()
{
    QiesongdianData form;
    form.frmno = QStringLiteral("QD1");
    form.system = QStringLiteral("一号系统");
    form.scankey = QStringLiteral("A&#B");
    form.pdsname = QStringLiteral("东区&#西区");
    form.pno = QStringLiteral("P1&#P2");
    form.sbno = QStringLiteral("S1&#S2");
    form.sbname = QStringLiteral("进线柜&#出线柜");
    form.beizhu = QStringLiteral("李工-设备处-13800000001&#王工-13800000002");
    form.mage = QStringLiteral("http://127.0.0.1:1/a.png&#");
    form.description = QStringLiteral("已断开&#");
    form.operate = QStringLiteral("1&#0");
    form.rowcount = QStringLiteral("2");
    form.zbzgdeptflow = QStringLiteral("李四,周七");
    form.dyjhrdeptflow = QStringLiteral("王五,赵六");
    return form;
}

// A screen's navigation below the form: a list, then the equipment code scan.
// A power heading looks like the kit's heading of its size, the one the other workflow forms
// show: font, alignment and the forms' blue. The company's has no bottom line, the form name's has.
void expectKitHeadings(app::LabelTitleRow& company, app::LabelTitleRow& formName)
{
    // Each heading is compared with a kit heading built fresh at the same point size, 22 for the
    // company row and 20 for the form name row, so a change to the kit's style moves the
    // expectation with it. The colour is also pinned to the forms' heading colour itself.
    const std::pair<app::LabelTitleRow*, double> headings[] = {{&company, 22}, {&formName, 20}};
    for (const auto& [row, size] : headings) {
        auto kit = app::formrows::heading(size);
        ui::Label* expected = kit->cell()->titleLabel();
        ui::Label* shown = row->cell()->titleLabel();
        EXPECT_EQ(shown->textColor().name(), app::colors::formHeading.name()) << size;
        EXPECT_EQ(shown->textColor().name(), expected->textColor().name()) << size;
        EXPECT_EQ(shown->font(), expected->font()) << size;
        EXPECT_EQ(shown->alignment(), expected->alignment()) << size;
        // The kit row's cell is built only for comparison and is not placed in any view here, so
        // the loop deletes it before the next size.
        delete kit->cell();
    }
    EXPECT_FALSE(company.cell()->isSeparatorShown());
    EXPECT_TRUE(formName.cell()->isSeparatorShown());
}

// Each test starts with no current lock data and no remembered padlock states, because both are
// process-wide and would otherwise carry from an earlier test into the step checks. The form-name
// lookup is answered for every screen. The system URL opener is swapped for one that appends each
// URL to opened, so a call can be checked without dialling.
class PowerFormScreens : public PowerTest {
protected:
    void SetUp() override
    {
        PowerTest::SetUp();
        app::currentLockdata().reset();
        app::PadlockStates::shared().clear();
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "某电力公司"}, {"frmname", "切送电单"}});
        platform::setSystemURLOpener([this](const QUrl& url) { opened.append(url.toString()); });
    }
    void TearDown() override
    {
        // Puts back every process-wide hook that SetUp or a test installed (the URL opener, the
        // camera fake and the log sink) and clears the lock data again before the base fixture
        // tears down.
        platform::setSystemURLOpener({});
        media::ImagePicker::setFake({});
        platform::log::setSink({});
        app::currentLockdata().reset();
        PowerTest::TearDown();
    }

    // formmain selects the form kind that the title row shows: "1" gives one kind, "2" the other.
    // lockout "2" marks a padlocked piece. last marks the last piece, which asks for a reviewer
    // and a guardian. The piece is the second one of powerForm, number 2 with scan result B, and
    // its lock calls go to /lockapi under the server's base URL.
    EquipmentHandover piece(const char* formmain, const char* lockout, bool last)
    {
        EquipmentHandover p;
        p.formmain = QString::fromLatin1(formmain);
        p.number = QStringLiteral("2");
        p.system = QStringLiteral("一号系统");
        p.pdsname = QStringLiteral("西区");
        p.pname = QStringLiteral("P2");
        p.sbname = QStringLiteral("出线柜");
        p.sbno = QStringLiteral("S2");
        p.beizhu = QStringLiteral("李工-设备处-13800000001");
        p.lockout = QString::fromLatin1(lockout);
        p.dutyman = QStringLiteral("张三");
        p.qsdurlname = server.baseUrl().toString() + QStringLiteral("/lockapi");
        p.scanresult = QStringLiteral("B");
        p.islastsb = last;
        p.qiesongdiandetailmodel = powerForm();
        return p;
    }
    // The form opened as the code scan opens it: pushed over the scan, which gives way.
    app::QiesongdianSendViewController* openForm(const EquipmentHandover& p)
    {
        auto* scan = new app::ScanqiesongViewController;
        push(scan);
        auto* form = new app::QiesongdianSendViewController;
        form->setEquipment(p);
        // The photo is written into the fixture's m_dir folder.
        form->photo().setFolder(m_dir.path());
        navigation->push(form, false);
        // Lets the push and the scan's removal finish before the test reads the stack.
        probes::flushEvents();
        return form;
    }
    // A stored and uploaded photo.
    void uploadPhoto(app::QiesongdianSendViewController* form, const char* address = "http://h/p.png")
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        form->storePickedPhoto(picture);
        // The upload reply carries the address as httpurl. An empty address makes the upload count
        // as a failure, as ANewPhotoNeedsItsOwnUploadAndAnEmptyAddressIsAFailure shows.
        server.replyJson(path("/main/upload"), {{"code", "1"}, {"httpurl", address}});
        // Counting from the current total lets the helper run several times in one test and still
        // wait for its own request.
        const int before = countTo("/main/upload");
        form->uploadEquipmentPhoto();
        ASSERT_TRUE(waitForRequest("/main/upload", before + 1));
        // The HUD going away marks the reply as handled, so the caller can read imageurl and the
        // toasts right after.
        ASSERT_TRUE(probes::waitUntil([&] { return !probes::hudShown(form->view()); }, probes::kWaitCeilingMs));
    }
    QStringList opened;
};

TEST_F(PowerFormScreens, EquipmentFormTakesTheScansPlaceAndShowsThePiece)
{
    struct Case {
        const char* formmain;
        const char* lockout;
        bool last;
        const char* title;
    };
    // A cut piece that is padlocked but not last, then a restore piece that is last but not
    // padlocked, so every conditional row is seen both shown and hidden.
    for (const Case& c : {Case{"1", "2", false, "切电单"}, Case{"2", "1", true, "送电单"}}) {
        SCOPED_TRACE(c.formmain);
        auto* form = openForm(piece(c.formmain, c.lockout, c.last));
        const auto stack = probes::navigationStack();
        // Two screens, not three: the scan pushed under the form has left the stack.
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack.back(), form);
        EXPECT_EQ(form->title(), QStringLiteral("QD1"));
        EXPECT_EQ(form->formNameRow().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(probes::waitUntil([&] { return form->companyNameRow().title == QStringLiteral("某电力公司"); }));
        expectKitHeadings(form->companyNameRow(), form->formNameRow());
        // The equipment row joins the piece's sbno and sbname with a run of spaces.
        EXPECT_EQ(form->sbnameRow().subTitle, QStringLiteral("S2        出线柜"));
        const bool restore = QLatin1String(c.formmain) == QLatin1String("2");
        // The remark row's call button shows only on formmain "2". The lock button row shows only
        // for lockout "2". The reviewer and guardian rows show only on the last piece.
        EXPECT_EQ(form->beizhuRow().cell()->rightButton()->isHidden(), !restore);
        EXPECT_EQ(form->lockgsButtonRow().cell()->isHidden(), QLatin1String(c.lockout) != QLatin1String("2"));
        EXPECT_FALSE(form->lockButtonsShown());
        EXPECT_EQ(form->setfuheRow1().cell()->isHidden(), !c.last);
        EXPECT_EQ(form->setDuardianRow().cell()->isHidden(), !c.last);
        // The pickers fill the fields; their clear buttons never show here.
        EXPECT_TRUE(form->setfuheRow1().cell()->leftButton()->isHidden());
        EXPECT_FALSE(form->setDuardianRow().cell()->rightButton()->isHidden());
        // The counter reads length/45 and starts at 0/45 for an empty description. The photo cover
        // stays hidden until a photo is stored.
        EXPECT_EQ(form->descriptiontextviewRow().subTitle, QStringLiteral("0/45"));
        EXPECT_TRUE(form->imageRow().cell()->coverImageView()->isHidden());
        // 50 characters keep 45.
        form->setDescriptionText(QString(50, QLatin1Char('x')));
        EXPECT_EQ(form->descriptionText().size(), 45);
        EXPECT_EQ(form->descriptiontextviewRow().subTitle, QStringLiteral("45/45"));
    }
}

TEST_F(PowerFormScreens, TheDescriptionCutsAPasteWhereItGoesAndReturnStartsALine)
{
    auto* form = openForm(piece("1", "1", false));
    ui::TextView* view = form->descriptiontextviewRow().cell()->textView();
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    // Worked through: 40 typed characters leave 5 of 45 free, so of the ten pasted at offset 10
    // only 01234 goes in and the 30 characters after the caret stay behind it. The caret ends at
    // 10 + 5 = 15, and a toast names the limit.
    probe::type(view, QString(40, QLatin1Char('a')));
    view->setSelectedRange({10, 0});
    probe::paste(view, QStringLiteral("0123456789"));
    probes::flushEvents();
    const QString kept = QString(10, QLatin1Char('a')) + QStringLiteral("01234") + QString(30, QLatin1Char('a'));
    EXPECT_EQ(form->descriptionText(), kept);
    EXPECT_EQ(view->text(), kept);
    EXPECT_EQ(view->selectedRange(), (ui::TextRange{15, 0}));
    EXPECT_EQ(form->descriptiontextviewRow().subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));

    // With room again, Return starts a line and the editing goes on.
    probe::pressBackspace(view);
    // Backspace at 15 removes the 4 and frees one place (44/45), so Return fits and the newline
    // lands at 14. The view stays first responder, so Return does not end editing.
    probe::pressReturn(view);
    probes::flushEvents();
    EXPECT_EQ(form->descriptionText(),
              QString(10, QLatin1Char('a')) + QStringLiteral("0123\n") + QString(30, QLatin1Char('a')));
    EXPECT_TRUE(view->isFirstResponder());
}

TEST_F(PowerFormScreens, RestoreFormAsksForTheCallFirstAndCallsTheThirdPart)
{
    auto* form = openForm(piece("2", "2", true));
    // On a restore form before the call, each of these four actions shows the same toast, pushes
    // no screen and presents no alert.
    const std::function<void()> refused[] = {[&] { form->openPadlockScan(); }, [&] { form->startPhotoCapture(); },
                                             [&] { form->openReviewerPicker(); }, [&] { form->openGuardianPicker(); }};
    for (const auto& action : refused) {
        ui::Toast::clearRecord();
        action();
        probes::flushEvents();
        EXPECT_EQ(ui::Toast::lastMessage(), app::QiesongdianSendViewController::kCallFirstMessage);
        EXPECT_EQ(probes::topScreen(), form);
        EXPECT_EQ(probes::presentedAlert(), nullptr);
    }
    // The upload has no such rule.
    form->uploadEquipmentPhoto();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请先拍照，再点击上传"));

    // A remark of two or four parts has no number to call.
    struct Case {
        const char* remark;
        const char* dialled;
    };
    // Only a remark of exactly three dash-separated parts gives a number, and its last part is
    // dialled as a tel: URL. Two or four parts give the no-number toast, open nothing and record
    // no call time.
    for (const Case& c : {Case{"李工-13800000001", nullptr}, Case{"a-b-c-13800000001", nullptr},
                          Case{"李工-设备处-13800000001", "tel://13800000001"}}) {
        SCOPED_TRACE(c.remark);
        EquipmentHandover p = piece("2", "2", true);
        p.beizhu = QString::fromUtf8(c.remark);
        auto* f = openForm(p);
        ui::Toast::clearRecord();
        opened.clear();
        {
            // The call time comes from this clock while it is set. strNowTime keeps it, formatted
            // as year/month/day hour:minute, after the clock goes out of scope.
            ManualClock clock;
            clock.setDateTime(QDateTime(QDate(2026, 12, 13), QTime(8, 5)));
            f->callDutyPerson();
        }
        if (c.dialled) {
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.dialled)});
            EXPECT_EQ(f->strNowTime(), QStringLiteral("2026/12/13 08:05"));
            // Once the call is recorded, the guardian picker is no longer refused and opens over
            // the form.
            f->openGuardianPicker();
            probes::flushEvents();
            EXPECT_NE(probes::topScreen(), f);
        } else {
            EXPECT_EQ(ui::Toast::lastMessage(), app::kNoPhoneNumberMessage);
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(f->strNowTime().isEmpty());
        }
    }
}

TEST_F(PowerFormScreens, CloseOpenShowsTheLockButtonsAndAPadlockScanHidesThem)
{
    auto* form = openForm(piece("1", "2", false));
    const auto post = [](const QVariant& value) {
        platform::NotificationCenter::defaultCenter().post(app::kCloseOpenNotification,
                                                           QVariantMap{{QStringLiteral("CloseOpenvalue"), value}});
    };
    // Only the texts "false" and "true" change anything: "false" shows the lock buttons and "true"
    // hides them.
    post(QStringLiteral("false"));
    EXPECT_TRUE(form->lockButtonsShown());
    post(42);   // no text: left as it was
    EXPECT_TRUE(form->lockButtonsShown());
    post(QStringLiteral("true"));
    EXPECT_FALSE(form->lockButtonsShown());
    post(QStringLiteral("false"));
    app::Lockdata lock;
    lock.lockId = QStringLiteral("L-1");
    app::currentLockdata() = lock;
    // A padlock scan starts from nothing: it clears the current lock data, hides the lock buttons
    // and marks the lock session as scanning before it pushes the scan screen.
    form->openPadlockScan();
    probes::flushEvents();
    EXPECT_FALSE(form->lockButtonsShown());
    EXPECT_FALSE(app::currentLockdata());
    EXPECT_TRUE(form->lockSession()->islocksan());
    // The scan screen is handed the piece's scan result, its formmain and the lock endpoint built
    // from qsdurlname.
    auto* scan = probes::topScreenAs<app::ScanlockViewController>();
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->scanresult, QStringLiteral("B"));
    EXPECT_EQ(scan->formmain, QStringLiteral("1"));
    EXPECT_TRUE(scan->url.endsWith(QStringLiteral("/lockapi")));
}

TEST_F(PowerFormScreens, StepChecksRunInOrder)
{
    app::User::shared().setUsername(QStringLiteral("张三"));
    auto* form = openForm(piece("2", "2", true));
    // stepProblem returns the first check that fails, or nothing when all of them pass; problem()
    // turns nothing into an empty string.
    const auto problem = [&] { return form->stepProblem().value_or(QString()); };

    // The checks run in this order, and each fix below moves the message on to the next: a lock
    // scanned in the session, then a lock state other than "1", then an uploaded photo, then a
    // non-empty description, then the call (this is a restore form), then a reviewer pick, then a
    // guardian pick, then a guardian whose name differs from the signed-in name.
    EXPECT_EQ(problem(), QStringLiteral("请先扫码蓝牙锁，再进行存档送签"));
    app::Lockdata lock;
    lock.lockId = QStringLiteral("L-1");
    lock.state = QStringLiteral("1");
    app::currentLockdata() = lock;
    form->lockSession()->setIslocksan(true);
    EXPECT_EQ(problem(), QStringLiteral("请先关闭蓝牙锁，再进行存档送签"));
    // State "1" fails the lock check; "0" passes it.
    app::currentLockdata()->state = QStringLiteral("0");
    EXPECT_EQ(problem(), QStringLiteral("请点击 上传照片"));
    uploadPhoto(form);
    EXPECT_EQ(problem(), QStringLiteral("处理说明不可为空"));
    form->setDescriptionText(QStringLiteral("已合闸"));
    EXPECT_EQ(problem(), QStringLiteral("请先拨打电话，再进行存档送签"));
    form->callDutyPerson();
    EXPECT_EQ(problem(), QStringLiteral("请挑选复核人员"));
    form->selectFuhe(QStringLiteral("李四"), QString());
    EXPECT_EQ(form->guardianText(), QStringLiteral("李四"));
    form->selectFuhe(QString(), QStringLiteral("1"));
    EXPECT_EQ(form->reviewerText(), QStringLiteral("李四"));
    EXPECT_EQ(problem(), QStringLiteral("请挑选监护人"));
    // The signed-in name set at the start makes this guardian the user.
    form->selectFuhe(QStringLiteral("张三"), QStringLiteral("1"));
    EXPECT_EQ(problem(), QStringLiteral("监护人不能为自己"));
    form->selectFuhe(QStringLiteral("王五"), QStringLiteral("1"));
    EXPECT_FALSE(form->stepProblem());
    // Without a signed-in name the guardian cannot be told apart from the user.
    app::User::shared().setUsername(QString());
    EXPECT_EQ(problem(), QStringLiteral("监护人不能为自己"));
    app::User::shared().setUsername(QStringLiteral("张三"));

    // The toast, then the confirmation whose "取消" sends nothing.
    form->selectFuhe(QString(), QStringLiteral("1"));
    // checkEquipmentStep shows a failing check as a toast and otherwise presents a confirmation.
    form->checkEquipmentStep();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请挑选监护人"));
    form->selectFuhe(QStringLiteral("王五"), QStringLiteral("1"));
    form->checkEquipmentStep();
    ASSERT_TRUE(waitForAlert(QStringLiteral("确定存档送签吗？")));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    probes::flushEvents();
    // Cancelling the confirmation reaches the server with no send request.
    EXPECT_EQ(countTo("/notesqsd/notesOperateQSD4"), 0);
}

// The camera closed without a picture leaves the photo as it was, and the console says so.
TEST_F(PowerFormScreens, ACancelledCameraIsNotedAndChangesNothing)
{
    QStringList console;
    platform::log::setSink([&console](const QString& line) { console << line; });
    std::optional<QImage> answer;
    // The camera answers with whatever answer holds: nothing at first, as if it were closed, then
    // an 8×8 picture.
    media::ImagePicker::setFake([&answer](media::ImageSource) { return answer; });
    auto* form = openForm(piece("1", "1", false));
    const auto takePhoto = [&] {
        form->startPhotoCapture();
        // Taking a photo goes through a sheet titled 拍照记录 and its 拍照 action before the camera
        // runs.
        ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("拍照记录"); }, probes::kWaitCeilingMs));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
        probes::flushEvents();
    };

    takePhoto();
    EXPECT_TRUE(probes::waitUntil([&] { return console.contains(QStringLiteral("我取消了")); }, probes::kWaitCeilingMs));
    EXPECT_FALSE(form->photo().hasPhoto());
    EXPECT_TRUE(form->imageRow().cell()->coverImageView()->isHidden());

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    answer = picture;
    takePhoto();
    EXPECT_TRUE(probes::waitUntil([&] { return form->photo().hasPhoto(); }, probes::kWaitCeilingMs));
    EXPECT_FALSE(form->imageRow().cell()->coverImageView()->isHidden());
    // Still one logged cancel: a delivered picture logs nothing.
    EXPECT_EQ(console.count(QStringLiteral("我取消了")), 1);
}

TEST_F(PowerFormScreens, ANewPhotoNeedsItsOwnUploadAndAnEmptyAddressIsAFailure)
{
    auto* form = openForm(piece("1", "1", false));
    uploadPhoto(form);
    EXPECT_EQ(form->imageurl(), QStringLiteral("http://h/p.png"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("图片上传成功!"));
    EXPECT_FALSE(form->imageRow().cell()->coverImageView()->isHidden());

    // Another photo forgets the address of the first.
    form->storePickedPhoto(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_TRUE(form->imageurl().isEmpty());
    form->setDescriptionText(QStringLiteral("已断开"));
    // With a description present, the missing upload is the first failing check for this lockout
    // "1" piece, whose lock checks do not apply.
    EXPECT_EQ(form->stepProblem(), QStringLiteral("请点击 上传照片"));

    ui::Toast::clearRecord();
    // An empty httpurl counts as a failure: imageurl stays empty, and the only toast is the
    // failure one, not the success one.
    uploadPhoto(form, "");
    EXPECT_TRUE(form->imageurl().isEmpty());
    EXPECT_EQ(ui::Toast::messages(), QStringList{QStringLiteral("上传失败!")});
}

TEST_F(PowerFormScreens, SendingRecordsThePieceAndReportsThePadlockWork)
{
    const QString lockWork = QStringLiteral("/lockapi/lock/workReport");
    // The work report is answered by its raw path under /lockapi, not through path().
    server.replyJson(lockWork, {{"code", 200}, {"msg", "ok"}});
    auto* form = openForm(piece("1", "2", true));
    app::Lockdata lock;
    lock.lockId = QStringLiteral("L-1");
    lock.state = QStringLiteral("0");
    app::currentLockdata() = lock;
    uploadPhoto(form);
    form->setDescriptionText(QStringLiteral("已断开"));
    form->selectFuhe(QStringLiteral("李四"), QString());
    form->selectFuhe(QStringLiteral("王五"), QStringLiteral("1"));

    // A refusal gives the buttons back and says why.
    server.enqueueJson(path("/notesqsd/notesOperateQSD4"), {{"code", 5}, {"msg", "表单已关闭"}});
    form->checkEquipmentStep();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // Sending disables the send and upload buttons until the reply arrives. A refusal enables both
    // again and toasts the server's msg.
    EXPECT_FALSE(form->sendButton()->isEnabled());
    EXPECT_FALSE(form->uploadButton()->isEnabled());
    ASSERT_TRUE(waitForToast(QStringLiteral("表单已关闭")));
    EXPECT_TRUE(form->sendButton()->isEnabled());
    EXPECT_TRUE(form->uploadButton()->isEnabled());

    // The report's operator is the signed-in name, which is set here.
    app::User::shared().setUsername(QStringLiteral("张三"));
    server.replyJson(path("/notesqsd/notesOperateQSD4"),
                     {{"code", 1}, {"frmname", "切电单"}, {"frmno", "QD1"}, {"db", "d"}, {"server", "s"}});
    form->checkEquipmentStep();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("切电单送签成功")));
    // The success alert takes its title from the reply's frmname, and its message carries frmno.
    // The send button stays disabled after success.
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：QD1"));
    EXPECT_FALSE(form->sendButton()->isEnabled());
    const auto sent = server.requestsTo(path("/notesqsd/notesOperateQSD4")).back().form();
    // In the fields sent, key is formmain, number is the piece number, nextSigner and jianhuMan
    // are the two picks and lockId is the current lock data. phoneTime and address go out empty
    // here. A missing field reads as <absent> and so fails.
    const std::pair<const char*, const char*> expected[] = {
        {"key", "1"},           {"frmNo", "QD1"},       {"mage", "http://h/p.png"}, {"description", "已断开"},
        {"number", "2"},        {"nextSigner", "李四"}, {"phoneTime", ""},          {"jianhuMan", "王五"},
        {"lockId", "L-1"},      {"address", ""},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(sent.value(QString::fromLatin1(key), QStringLiteral("<absent>")), QString::fromUtf8(value)) << key;

    // The report is polled for until it arrives rather than read at once.
    ASSERT_TRUE(probes::waitUntil([&] { return !server.requestsTo(lockWork).isEmpty(); }, probes::kWaitCeilingMs));
    const auto report = server.requestsTo(lockWork).back().json();
    EXPECT_EQ(report.value("state", ""), "100");   // no run reported a state
    EXPECT_EQ(report.value("lockId", ""), "L-1");
    // keyNumber is the piece's scan result; workOrder is the form number.
    EXPECT_EQ(report.value("keyNumber", ""), "B");
    EXPECT_EQ(report.value("operator", ""), "张三");
    EXPECT_EQ(report.value("workOrder", ""), "QD1");

    // Dismissing the success alert closes the form and leaves only the first screen on the stack.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(probes::navigationStack().size(), 1u);
}

TEST_F(PowerFormScreens, AnUnpadlockedPieceSendsNoLockIdAndNoReport)
{
    app::User::shared().setUsername(QStringLiteral("张三"));
    // lockout "1" and no current lock data: the lock checks do not apply and lockId goes out
    // empty. Because the piece is not last, no picks are needed.
    auto* form = openForm(piece("1", "1", false));
    uploadPhoto(form);
    form->setDescriptionText(QStringLiteral("已断开"));
    // Signed in elsewhere: the alert, and the buttons back for after the new sign-in.
    server.enqueueJson(path("/notesqsd/notesOperateQSD4"), {{"code", 9}, {"msg", "异地"}});
    form->checkEquipmentStep();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    EXPECT_TRUE(form->sendButton()->isEnabled());
    // The alert is dismissed directly, so the confirmation tapped next belongs to the second send.
    probes::presentedAlert()->dismiss(false);
    probes::flushEvents();
    server.replyJson(path("/notesqsd/notesOperateQSD4"), {{"code", 1}, {"frmname", "切电单"}, {"frmno", "QD1"}});
    form->checkEquipmentStep();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("切电单送签成功")));
    EXPECT_EQ(server.requestsTo(path("/notesqsd/notesOperateQSD4")).back().form().value(QStringLiteral("lockId")),
              QString());
    probes::flushEvents();
    // There is no padlock, so there is no work report. Flushing first gives a late report the
    // chance to show up.
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/lockapi/lock/workReport")).isEmpty());
}

// The review screen.

TEST_F(PowerFormScreens, SendControlsShowUnlessExactlyRowcountMarksHoldAPendingOne)
{
    struct Case {
        const char* rowcount;
        std::optional<const char*> operate;
        bool shown;
    };
    // Worked cases: against rowcount 2, "1&#0" has two marks, one of them pending, so the controls
    // are hidden. "1&#1" has none pending, and "0" or an absent operate has fewer than two marks,
    // so they are shown. Against rowcount 1, "0" is hidden. A non-numeric rowcount always shows
    // them. "0&#01" against 2 is hidden.
    const Case cases[] = {
        {"2", "1&#0", false}, {"2", "1&#1", true}, {"2", "0", true},  {"2", std::nullopt, true},
        {"1", "0", false},    {"abc", "0", true},  {"2", "0&#01", false},
    };
    for (const Case& c : cases) {
        QiesongdianData record;
        record.rowcount = QString::fromLatin1(c.rowcount);
        if (c.operate)
            record.operate = QString::fromLatin1(*c.operate);
        EXPECT_EQ(app::QiesongdianreadViewController::sendControlsShown(record), c.shown)
            << c.rowcount << " " << c.operate.value_or("<absent>");
    }
}

TEST_F(PowerFormScreens, ReviewBuildsOneClampedBlockPerPiece)
{
    struct Case {
        const char* rowcount;
        int blocks;
    };
    // The block count is clamped to the pieces present. A rowcount of 5 or an overflowing number
    // gives the 2 pieces of powerForm, while 0, a negative count or a non-numeric count gives
    // none.
    for (const Case& c : {Case{"2", 2}, Case{"0", 0}, Case{"-1", 0}, Case{"abc", 0}, Case{"99999999999", 2},
                          Case{"5", 2}}) {
        SCOPED_TRACE(c.rowcount);
        QiesongdianData record = powerForm();
        record.rowcount = QString::fromLatin1(c.rowcount);
        auto* review = new app::QiesongdianreadViewController;
        review->setQiesongdianForm(QStringLiteral("2"), record);
        push(review);
        EXPECT_EQ(review->blockCount(), c.blocks);
        // The first section holds 5 rows before the pieces, 6 per piece and 3 after them: for two
        // pieces that is 5 + 12 + 3 = 20.
        EXPECT_EQ(int(review->firstSection().rowMakers().size()), 5 + 6 * c.blocks + 3);
        EXPECT_EQ(review->formNameRow().title, QStringLiteral("送电单"));
        EXPECT_EQ(review->title(), QStringLiteral("QD1"));
        expectKitHeadings(review->companyNameRow(), review->formNameRow());
    }
}

TEST_F(PowerFormScreens, ReviewCallsPicksAndSendsTheFormOn)
{
    QiesongdianData record = powerForm();
    // Neither mark is pending, so with rowcount 2 the send controls show.
    record.operate = QStringLiteral("1&#1");
    auto* review = new app::QiesongdianreadViewController;
    review->setQiesongdianForm(QStringLiteral("2"), record);
    push(review);
    EXPECT_FALSE(review->sendButton()->isHidden());
    // Below the notes: in sight once scrolled to.
    review->tableView()->scrollToRow(*review->formMaker()->indexPathOf(&review->setfuheRow1()),
                                     ui::TableView::ScrollPosition::Top, false);
    probes::flushEvents();
    EXPECT_FALSE(review->setfuheRow1().cell()->isHidden());

    // callDutyPerson takes a piece index into the remark parts. Part 0 has three dash-separated
    // parts and is dialled; part 1 has two and gives the no-number toast.
    review->callDutyPerson(0);
    EXPECT_EQ(opened, QStringList{QStringLiteral("tel://13800000001")});
    review->callDutyPerson(1);
    EXPECT_EQ(ui::Toast::lastMessage(), app::kNoPhoneNumberMessage);

    // saveAndSend runs the reviewer check and then the guardian check before any confirmation.
    review->saveAndSend();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请挑选复核人员"));
    review->selectFuhe(QStringLiteral("张三"), QString());
    review->saveAndSend();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("监护人不能为自己"));
    review->selectFuhe(QStringLiteral("王五"), QStringLiteral("1"));
    EXPECT_EQ(review->reviewerText(), QStringLiteral("张三"));
    // Without a signed-in name the guardian cannot be told apart from the user.
    app::User::shared().setUsername(QString());
    review->saveAndSend();
    probes::flushEvents();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("监护人不能为自己"));
    // A failing check presents no alert.
    EXPECT_EQ(probes::alertTitle(), QString());
    app::User::shared().setUsername(QStringLiteral("张三"));

    // The review sends to its own endpoint, with key set to the review's formmain.
    server.replyJson(path("/notesqsd/notesQSDSDWZG3"), {{"code", 1}, {"frmname", "送电单"}, {"frmno", "QD1"}});
    review->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    EXPECT_FALSE(review->sendButton()->isEnabled());
    ASSERT_TRUE(waitForAlert(QStringLiteral("送电单送签成功")));
    const auto sent = server.requestsTo(path("/notesqsd/notesQSDSDWZG3")).back().form();
    EXPECT_EQ(sent.value(QStringLiteral("key")), QStringLiteral("2"));
    EXPECT_EQ(sent.value(QStringLiteral("frmNo")), QStringLiteral("QD1"));
    EXPECT_EQ(sent.value(QStringLiteral("nextSigner")), QStringLiteral("张三"));
    EXPECT_EQ(sent.value(QStringLiteral("jianhuMan")), QStringLiteral("王五"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    // Dismissing the success alert takes the review screen off the top.
    EXPECT_NE(probes::topScreen(), review);
}

TEST_F(PowerFormScreens, ReviewOfAFormWithAPendingPieceHidesTheSendControls)
{
    auto* review = new app::QiesongdianreadViewController;
    // formmain "1" with powerForm's operate "1&#0" and rowcount 2: there is a pending mark among
    // exactly two, so the send button and both pick rows are hidden.
    review->setQiesongdianForm(QStringLiteral("1"), powerForm());
    push(review);
    EXPECT_TRUE(review->sendButton()->isHidden());
    EXPECT_TRUE(review->setfuheRow1().cell()->isHidden());
    EXPECT_TRUE(review->setDuardianRow().cell()->isHidden());
    EXPECT_EQ(review->formNameRow().title, QStringLiteral("切电单"));
}

} // namespace
