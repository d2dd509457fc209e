/*
 * Drives the pallet record screen (Form) through its create and detail modes and checks the row
 * layout, the form-name and customer lookups, the plate keyboard, count input, the ordered send
 * checks, photo taking and upload, Escape handling, the filing request and the table's insets. The
 * PalletForm fixture scripts a form-name reply and sets the user before each test. openCreate
 * pushes a create-mode form and waits until the form-name request reaches the server. Tests script
 * each server reply before the tap or call that sends the request it answers, because the server
 * answers with whatever is scripted at that moment.
 */
#include "PalletFixture.h"

#include "app/formmakers/FormMaker.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/widgets/PhotoAttachment.h"
#include "app/widgets/PickNumberViewController.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/media/AlbumPickerView.h"
#include "platform/media/CameraCaptureView.h"
#include "platform/media/ImageData.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Responder.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using app::Json;
using Form = app::ZhanbanShenqingViewController;

namespace {

// Fixture that adds a default form-name reply, a known user and helpers that open, fill and upload
// on a form. Each helper works on the form it is given.
class PalletForm : public PalletTest {
protected:
    void SetUp() override
    {
        // Runs first so the account, widget and zhanban screens are registered before any form is
        // pushed.
        PalletTest::SetUp();
        // Every create form asks for this on open; companyname and frmname end up as the titles of
        // the company and form-name rows. Tests that need another answer replace it before calling
        // openCreate.
        server.replyJson(path("/common/getfromName"),
                         {{"code", 1}, {"companyname", "示例有限公司"}, {"frmname", "栈板管理单"}});
        // The username becomes the entry person row's subtitle and the filed "username". The
        // mobile number is sent as the second part of each photo upload.
        app::User::shared().setUsername(QStringLiteral("demo"));
        app::User::shared().setMobile(QStringLiteral("13800000000"));
    }

    // Pushes a form in its default (create) mode. It waits only until the form-name request has
    // reached the server, not until its reply has been applied; tests that read the reply's rows
    // wait for that separately.
    Form* openCreate()
    {
        auto* form = push(new Form);
        // Taken pictures are stored under a Documents folder in m_dir, so filepath() points there
        // once a photo is saved.
        form->photo().setFolder(m_dir.path() + QStringLiteral("/Documents"));
        // EXPECT rather than ASSERT, so a missing request is reported and the form is still
        // returned to the caller.
        EXPECT_TRUE(waitForRequest("/common/getfromName"));
        probes::flushEvents();
        return form;
    }
    // Mode and record are set before the push, so the screen has both when it is shown. Unlike
    // openCreate, this does not wait for any request.
    Form* openDetail(const app::ZhanbanData& record)
    {
        auto* form = new Form;
        form->setFormType(Form::FormType::detail);
        form->setZhanbandetailmodel(record);
        return push(form);
    }
    // Enters a code in the "输入客户代码" dialog and confirms it.
    static void enterCustomerCode(Form* form, const QString& code)
    {
        // The dialog is presented at once, so the checks can follow directly. These ASSERTs return
        // only from this helper, so a caller continues after a failure here.
        form->askCustomerCode();
        ASSERT_EQ(probes::alertTitle(), QStringLiteral("输入客户代码"));
        auto* alert = probes::presentedAlert();
        ASSERT_EQ(alert->textFields().size(), 1u);
        // Sets the text without typing it. An empty code tests the "confirm nothing" path.
        alert->textFields().front()->setText(code);
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        // Lets the dismissal and any lookup it starts get processed before the caller checks.
        probes::flushEvents();
    }
    // A small one-colour 40×30 picture, used for savePickedPhoto and the fake picker; the colour
    // only tells pictures apart.
    static QImage picture(QColor colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // A form with every value a send needs, and no photo.
    static void fill(Form* form, const QString& damaged = QStringLiteral("0"))
    {
        // Writes the row values directly, so no lookup request is made. The plate goes through
        // applyPlateNumber instead of a row field.
        form->customerCodeRow().subTitle = QStringLiteral("C100");
        form->customerNameRow().subTitle = QStringLiteral("华东物流");
        form->applyPlateNumber(QStringLiteral("沪A12345"));
        form->useCountRow().text = QStringLiteral("12");
        form->qualifiedCountRow().text = QStringLiteral("10");
        // With the default "0" no photo is required. A positive count makes the send ask for an
        // uploaded photo first, as the checks test shows.
        form->damagedCountRow().text = damaged;
        form->rejectedCountRow().text = QStringLiteral("1");
    }
    // Scripts a successful upload reply, taps the upload button and reports whether the success
    // toast appeared. The given address becomes the form's imageurl.
    bool upload(Form* form, const char* address)
    {
        // The code is sent as a string here, whereas the other replies use a number.
        server.replyJson(path("/main/upload"), {{"code", "1"}, {"httpurl", address}});
        // Clears earlier toasts, so a success toast from an earlier upload cannot satisfy this
        // wait.
        ui::Toast::clearRecord();
        probe::tap(form->uploadButton());
        return waitForToast(QStringLiteral("图片上传成功!"));
    }
    // Looks for a footer button by its title inside the form's view. It returns null when there is
    // none, which the detail mode expects.
    static ui::Button* footerButton(Form* form, const QString& title)
    {
        return probe::findButton(form->view(), title);
    }
};

TEST_F(PalletForm, CreateAndDetailModesBuildTheirRows)
{
    auto* create = openCreate();
    // The server has the form-name request; its reply still has to reach the screen.
    EXPECT_TRUE(probes::waitUntil([create] { return create->formNameRow().title.has_value(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(create->title(), QStringLiteral("填写栈板纪录"));
    // Create mode has three sections, and the first has 14 rows; detail mode shows 13 in that
    // section.
    ASSERT_EQ(create->formMaker()->numberOfSections(), 3);
    EXPECT_EQ((*create->formMaker())[0]->numberOfRows(), 14);
    EXPECT_EQ(create->imageRow().rowHeight(), 60);
    EXPECT_NE(footerButton(create, QStringLiteral("上传照片")), nullptr);
    EXPECT_NE(footerButton(create, QStringLiteral("存档送签")), nullptr);
    EXPECT_EQ(create->companyNameRow().title, QStringLiteral("示例有限公司"));
    EXPECT_EQ(create->formNameRow().title, QStringLiteral("栈板管理单"));
    EXPECT_EQ(create->entryPersonRow().subTitle, QStringLiteral("demo"));
    // Nothing else has been sent yet, so the last request is the form-name one. Its form body
    // names the PalletManage table.
    const auto sent = server.lastRequest().form();
    EXPECT_EQ(sent.value(QStringLiteral("tableName")), QStringLiteral("PalletManage"));

    // frmno is optional: without it, the title falls back to the create title (second case).
    // attachedimage decides whether the photo loads, and loads is the expected outcome.
    struct Case {
        std::optional<QString> frmno;
        QString attachedimage;
        QString title;
        bool loads;
    };
    // The expected outcomes are: the http and https addresses load; the empty, file, data and qrc
    // ones do not.
    const Case cases[] = {
        {QStringLiteral("ZB1"), QStringLiteral("http://127.0.0.1:1/p.jpg"), QStringLiteral("ZB1"), true},
        {std::nullopt, QStringLiteral("https://127.0.0.1:1/p.jpg"), QStringLiteral("填写栈板纪录"), true},
        {QStringLiteral("ZB3"), QString(), QStringLiteral("ZB3"), false},
        {QStringLiteral("ZB4"), QStringLiteral("file:///etc/passwd"), QStringLiteral("ZB4"), false},
        {QStringLiteral("ZB5"), QStringLiteral("data:image/png;base64,AAAA"), QStringLiteral("ZB5"), false},
        {QStringLiteral("ZB6"), QStringLiteral("qrc:/images/x.png"), QStringLiteral("ZB6"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + c.attachedimage.toStdString());
        // Only some fields are set, so the plate row stays empty in the detail form.
        app::ZhanbanData record;
        record.frmno = c.frmno;
        record.attachedimage = c.attachedimage;
        record.customername = QStringLiteral("华东物流");
        record.damagedqty = QStringLiteral("2");
        auto* detail = openDetail(record);
        EXPECT_EQ(detail->title(), c.title);
        // Detail mode drops a row and both footer buttons.
        EXPECT_EQ((*detail->formMaker())[0]->numberOfRows(), 13);
        EXPECT_EQ(probe::findButton(detail->view(), QStringLiteral("上传照片")), nullptr);
        EXPECT_EQ(probe::findButton(detail->view(), QStringLiteral("存档送签")), nullptr);
        EXPECT_EQ(detail->customerNameRow().subTitle, QStringLiteral("华东物流"));
        EXPECT_EQ(detail->damagedCountRow().text, QStringLiteral("2"));
        EXPECT_EQ(detail->plateNumberRow().subTitle, QString());
        // In detail mode the counts can be shown but not edited.
        EXPECT_FALSE(detail->damagedCountRow().enabled());
        // The row's imageUrl and the cover view's address must agree with the expected loads
        // value.
        EXPECT_EQ(detail->imageRow().imageUrl.has_value(), c.loads);
        EXPECT_EQ(detail->imageRow().cell()->coverImageView()->imageUrl().isEmpty(), !c.loads);
        // Nothing is asked of a detail row.
        detail->customerCodeRow().onSelected ? detail->customerCodeRow().onSelected(detail->customerCodeRow())
                                             : void();
        // The call above runs onSelected only if the row has one. Either way, no dialog may
        // appear.
        EXPECT_EQ(probes::presentedAlert(), nullptr);
    }
}

TEST_F(PalletForm, FormNameFailuresCloseOnlyTheirOwnScreen)
{
    // Each case pairs a form-name reply with the message its alert must show.
    struct Case {
        Json reply;
        QString message;
    };
    // Code 1 with an empty or missing companyname gives the fixed profile message. Codes 9 and 0
    // show the server's msg.
    const Case cases[] = {
        {{{"code", 1}, {"companyname", ""}}, QStringLiteral("个人资料获取失败,请重新登录或咨询资讯处!")},
        {{{"code", 1}}, QStringLiteral("个人资料获取失败,请重新登录或咨询资讯处!")},
        {{{"code", 9}, {"msg", "已在别处登录"}}, QStringLiteral("已在别处登录")},
        {{{"code", 0}, {"msg", "无此单"}}, QStringLiteral("无此单")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // Replaces the fixture's reply before the form is opened, so its opening request gets this
        // answer.
        server.replyJson(path("/common/getfromName"), c.reply);
        auto* form = openCreate();
        // These replies end in a "提示" alert instead of a filled form.
        ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
        EXPECT_EQ(probes::alertMessage(), c.message);
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
        // After "确定" the form is removed and only the root remains, so each loop pass starts from
        // the same stack.
        EXPECT_NE(probes::topScreen(), form);
        EXPECT_EQ(probes::navigationStack().size(), 1u);
    }
    // The alert's "确定" leaves a screen pushed over the form alone.
    server.replyJson(path("/common/getfromName"), {{"code", 0}, {"msg", "稍后"}});
    // The 300 ms delay lets the plate keyboard be pushed over the form before the failure alert
    // comes.
    server.setDelay(path("/common/getfromName"), 300);
    auto* form = openCreate();
    form->openPlateKeyboard();
    probes::flushEvents();
    // The plate keyboard is now on top, above the form.
    ASSERT_NE(probes::topScreenAs<app::PickNumberViewController>(), nullptr);
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_NE(probes::topScreenAs<app::PickNumberViewController>(), nullptr);
    // Root, form and keyboard are all still there: with another screen on top, "确定" removes
    // nothing.
    EXPECT_EQ(probes::navigationStack().size(), 3u);
}

TEST_F(PalletForm, CustomerLookupFillsTheNameAndOnlyTheLatestCodeCounts)
{
    auto* form = openCreate();
    // Cancelling, or confirming nothing, asks nothing.
    form->askCustomerCode();
    // Cancelling the dialog sends no lookup.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    // Confirming an empty code sends no lookup either; the count below covers both cases.
    enterCustomerCode(form, QString());
    probes::flushEvents();
    EXPECT_EQ(countTo("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), 0);

    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 1}, {"custname", "华东物流"}});
    // The ampersand, equals sign, percent sign and emoji must reach the server unchanged in the
    // custno field.
    enterCustomerCode(form, QStringLiteral("C&1=%😀"));
    ASSERT_TRUE(probes::waitUntil([&] { return form->customerNameRow().subTitle == QStringLiteral("华东物流"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("custno")), QStringLiteral("C&1=%😀"));
    // No progress indicator is left over the form after the lookup.
    EXPECT_FALSE(probes::hudShown(form->view()));
    // The values live in the rows: a redraw of the table keeps them on screen.
    form->tableView()->reloadData();
    // The cells are refilled from the row values after the reload, so both labels still show them.
    probes::flushEvents();
    EXPECT_EQ(form->customerNameRow().cell()->subTitleLabel()->text(), QStringLiteral("华东物流"));
    EXPECT_EQ(form->customerCodeRow().cell()->subTitleLabel()->text(), QStringLiteral("C&1=%😀"));

    // A failed lookup empties the name, so the send stops at the name.
    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 1}, {"msg", "查无此客户"}});
    // Code 1 with only a msg counts as a failed lookup: the msg is shown as a toast, the name is
    // emptied and the code stays.
    enterCustomerCode(form, QStringLiteral("C999"));
    ASSERT_TRUE(waitForToast(QStringLiteral("查无此客户")));
    EXPECT_EQ(form->customerNameRow().subTitle, QString());
    EXPECT_EQ(form->customerCodeRow().cell()->subTitleLabel()->text(), QStringLiteral("C999"));
    // The send's first check is the customer name, so it stops there.
    probe::tap(form->sendButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("客户名称不可为空"));

    // Two lookups overlap: the first, slower reply is for a code no longer entered.
    server.reset();
    // reset drops every scripted reply, so the form-name route gets an answer again: any request
    // to it receives code 1.
    server.handle(path("/common/getfromName"), [](const support::RecordedRequest&) {
        return support::TestReply{200, R"({"code":1,"companyname":"x"})", {}};
    });
    // One queued reply for OLD, held for 400 ms so it is still pending when NEW is entered.
    server.enqueue(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), R"({"code":1,"custname":"旧客户"})");
    server.setDelay(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), 400);
    enterCustomerCode(form, QStringLiteral("OLD"));
    // OLD's request must already be out before NEW's lookup starts, so the two really overlap.
    ASSERT_TRUE(waitForRequest("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"));
    // NEW's reply comes without delay and so arrives before OLD's.
    server.setDelay(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), 0);
    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 1}, {"custname", "新客户"}});
    enterCustomerCode(form, QStringLiteral("NEW"));
    ASSERT_TRUE(probes::waitUntil([&] { return form->customerNameRow().subTitle == QStringLiteral("新客户"); }, probes::kWaitCeilingMs));
    // Waits for every pending reply, including OLD's slow one, before checking that it changed
    // nothing.
    ASSERT_TRUE(probes::waitForReplies());   // the older, slower reply too
    EXPECT_EQ(form->customerNameRow().subTitle, QStringLiteral("新客户"));
    // The late OLD reply has overwritten neither the name nor the code.
    EXPECT_EQ(form->customerCodeRow().subTitle, QStringLiteral("NEW"));
}

// The name on screen always belongs to the code on screen: a new code empties it at once, so
// a send before the new name arrives stops at the name instead of filing the old customer's.
TEST_F(PalletForm, ANewCustomerCodeEmptiesTheNameWhileItsLookupRuns)
{
    auto* form = openCreate();
    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 1}, {"custname", "甲客户"}});
    enterCustomerCode(form, QStringLiteral("A1"));
    ASSERT_TRUE(probes::waitUntil([&] { return form->customerNameRow().subTitle == QStringLiteral("甲客户"); }, probes::kWaitCeilingMs));
    fill(form);
    // fill wrote C100 and its own name over the lookup result, so the A1 pair is restored.
    form->customerCodeRow().subTitle = QStringLiteral("A1");
    form->customerNameRow().subTitle = QStringLiteral("甲客户");

    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 1}, {"custname", "乙客户"}});
    // The delay keeps the B2 lookup running while the send is tapped.
    server.setDelay(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), 400);
    enterCustomerCode(form, QStringLiteral("B2"));
    EXPECT_EQ(form->customerCodeRow().subTitle, QStringLiteral("B2"));
    // The old name is cleared right away, both in the row and in its cell label.
    EXPECT_EQ(form->customerNameRow().subTitle.value_or(QString()), QString());
    EXPECT_EQ(form->customerNameRow().cell()->subTitleLabel()->text(), QString());
    ui::Toast::clearRecord();
    probe::tap(form->sendButton());
    probes::flushEvents();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("客户名称不可为空"));
    // The send stops at the name check, so no confirmation dialog opens.
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    // Once the delayed reply arrives, the name for B2 is filled in.
    ASSERT_TRUE(probes::waitUntil([&] { return form->customerNameRow().subTitle == QStringLiteral("乙客户"); }, probes::kWaitCeilingMs));
}

TEST_F(PalletForm, PlateKeyboardOpenedTwiceSetsThePlateOnce)
{
    // Collects the log lines for received plates, which shows how many times the form handled a
    // plate.
    QStringList lines;
    platform::log::setSink([&](const QString& line) {
        if (line.contains(QStringLiteral("收到车牌号")))
            lines << line;
    });
    auto* form = openCreate();
    form->applyPlateNumber(QStringLiteral("沪A1"));
    form->openPlateKeyboard();
    probes::flushEvents();
    auto* keyboard = probes::topScreenAs<app::PickNumberViewController>();
    ASSERT_NE(keyboard, nullptr);
    // The keyboard opens with the plate already on the form.
    EXPECT_EQ(keyboard->initialPlateNumber(), QStringLiteral("沪A1"));
    // Closing the keyboard without a plate leaves the first opening's observer registered, so
    // opening again makes two.
    ui::NavigationController::popSelf(keyboard, false);
    probes::flushEvents();
    form->openPlateKeyboard();
    probes::flushEvents();
    auto& center = platform::NotificationCenter::defaultCenter();
    EXPECT_EQ(center.observerCount(QStringLiteral("PlateNumberSelected")), 2u);

    center.post(QStringLiteral("PlateNumberSelected"), QStringLiteral("苏E8K627"));
    // A single post removes both observers.
    EXPECT_EQ(center.observerCount(QStringLiteral("PlateNumberSelected")), 0u);
    probes::flushEvents();
    EXPECT_EQ(form->plateNumberRow().subTitle, QStringLiteral("苏E8K627"));
    // Even with two observers, the plate is applied and logged once.
    EXPECT_EQ(lines.size(), 1);
    // Later plates are no longer this screen's business.
    center.post(QStringLiteral("PlateNumberSelected"), QStringLiteral("浙B0P199"));
    probes::flushEvents();
    // Later posts find no observer, so the plate stays as it was.
    EXPECT_EQ(form->plateNumberRow().subTitle, QStringLiteral("苏E8K627"));
    // The sink captures the local list by reference, so it is cleared before the list goes out of
    // scope.
    platform::log::setSink({});
}

TEST_F(PalletForm, CountsTakeDigitsOnlyAndAtMostNine)
{
    auto* form = openCreate();
    ui::TextField* field = form->useCountRow().cell()->textField();
    // The typing probe goes through the field itself, so the field is made interactive first.
    field->setUserInteractionEnabled(true);
    probe::type(field, QStringLiteral("12a-3"));
    // Letters and the minus sign are dropped: "12a-3" keeps "123".
    EXPECT_EQ(form->useCountRow().text, QStringLiteral("123"));
    probe::paste(field, QStringLiteral("4567890123"));
    // "123" plus ten pasted digits would be 13 characters; the field keeps 9.
    EXPECT_EQ(form->useCountRow().text.value_or(QString()).size(), 9);
    probe::paste(field, QStringLiteral("x1"));
    // Pasting into a full field, even with a non-digit, leaves it at 9 characters.
    EXPECT_EQ(form->useCountRow().text.value_or(QString()).size(), 9);
}

// Every check fails on an empty form; each value filled in moves the send on to the next
// check in turn, so each message shows only once the checks before it pass.
TEST_F(PalletForm, ChecksRunInOrderOnTheRows)
{
    auto* form = openCreate();
    // name labels the trace, toast is the message the current check must show, and then sets the
    // value for the next pass.
    struct Step {
        const char* name;
        QString toast;                 // empty: passes to the confirmation
        std::function<void()> then;    // the value that answers this check
    };
    // Traced: after the refused count, two broken pieces with no photo give the photo message. A
    // taken photo does not change that. With a broken count of 0, the message becomes "take the
    // upload". After the upload and with the count back at 2, every check passes.
    const Step steps[] = {
        {"customer name", QStringLiteral("客户名称不可为空"), [&] { form->customerNameRow().subTitle = QStringLiteral("华东物流"); }},
        {"plate", QStringLiteral("车牌号码不可为空"), [&] { form->applyPlateNumber(QStringLiteral("沪A12345")); }},
        {"used count", QStringLiteral("使用数量不可为空"), [&] { form->useCountRow().text = QStringLiteral("12"); }},
        {"good count", QStringLiteral("合格数量不可为空"), [&] { form->qualifiedCountRow().text = QStringLiteral("10"); }},
        {"broken count", QStringLiteral("破损数量不可为空"), [&] { form->damagedCountRow().text = QStringLiteral("2"); }},
        // Two pieces broken and no photo: the refused count still comes first.
        {"refused count", QStringLiteral("拒收数量不可为空"), [&] { form->rejectedCountRow().text = QStringLiteral("1"); }},
        // A photo taken but not uploaded: the broken count's own message still comes first.
        {"broken without upload", QStringLiteral("破损数量大于0，请先拍照并上传照片"),
         [&] { form->savePickedPhoto(picture(Qt::red)); }},
        {"broken, photo not uploaded", QStringLiteral("破损数量大于0，请先拍照并上传照片"),
         [&] { form->damagedCountRow().text = QStringLiteral("0"); }},
        {"photo not uploaded", QStringLiteral("已拍照，请先上传照片再存档送签"),
         [&] { ASSERT_TRUE(upload(form, "http://img.example/p.jpg")); form->damagedCountRow().text = QStringLiteral("2"); }},
        {"everything answered", QString(), [] {}},
    };
    // Each pass taps send, checks the one expected outcome, then runs then() to move on to the
    // next check.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ui::Toast::clearRecord();
        probe::tap(form->sendButton());
        probes::flushEvents();
        if (step.toast.isEmpty()) {
            EXPECT_EQ(probes::alertTitle(), QStringLiteral("确定存档送签吗？"));
            // Cancelling the confirmation keeps anything from being filed, so the final count of
            // create requests must be 0.
            ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
        } else {
            EXPECT_EQ(ui::Toast::lastMessage(), step.toast);
            EXPECT_EQ(probes::presentedAlert(), nullptr);
        }
        // An ASSERT inside a step's lambda returns only from that lambda, and the loop goes on.
        step.then();
    }
    probes::flushEvents();
    EXPECT_EQ(countTo("/notesPallet/notescreatePallet"), 0);
}

TEST_F(PalletForm, PhotoSheetTakesAPictureAndANewPhotoNeedsANewUpload)
{
    auto* form = openCreate();
    // Without a photo, the upload button only shows a toast and sends no request.
    probe::tap(form->uploadButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请先拍照，再点击上传"));
    EXPECT_EQ(countTo("/main/upload"), 0);
    // No picture, no zoom.
    const auto pictures = [this] { return window->findChildren<ui::ImageView*>().size(); };
    // Counts image views in the window, so a zoomed copy shows up as one more.
    const auto before = pictures();
    // With no picture, previewing adds nothing.
    form->previewPhoto();
    EXPECT_EQ(pictures(), before);

    int asked = 0;
    // The fake ignores the source, so the camera and the album both return the red picture; asked
    // counts the calls.
    media::ImagePicker::setFake([&](media::ImageSource) -> std::optional<QImage> {
        ++asked;
        return picture(Qt::red);
    });
    form->showPhotoSheet();
    ASSERT_EQ(probes::alertTitle(), QStringLiteral("拍照记录"));
    // Both lists are sorted, so only the set of actions is compared, not their order.
    QStringList actions = probes::alertActions();
    actions.sort();
    QStringList expected{QStringLiteral("取消"), QStringLiteral("拍照"), QStringLiteral("从相册选取")};
    expected.sort();
    EXPECT_EQ(actions, expected);
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
    // The picture is saved asynchronously, so the test waits until a file path exists.
    ASSERT_TRUE(probes::waitUntil([&] { return !form->filepath().isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form->imageRow().cell()->coverImageView()->isHidden());
    EXPECT_FALSE(form->imageRow().cell()->coverImageView()->image().isNull());
    form->previewPhoto();
    // Previewing now adds one image view.
    EXPECT_EQ(pictures(), before + 1); // the zoomed copy over the window

    ASSERT_TRUE(upload(form, "http://files/1.jpg"));
    // After a successful upload, the button is disabled.
    EXPECT_FALSE(form->uploadButton()->isEnabled());
    EXPECT_EQ(form->imageurl(), QStringLiteral("http://files/1.jpg"));
    // The upload is multipart with two parts; the second carries the fixture user's mobile number.
    const auto parts = server.lastRequest().parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].data, QByteArray("13800000000"));

    // Another photo: the earlier address goes, the upload button comes back, and the send
    // waits for the new upload.
    form->showPhotoSheet();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("从相册选取")));
    // The second picker call comes from the album action.
    ASSERT_TRUE(probes::waitUntil([&] { return asked == 2; }, probes::kWaitCeilingMs));
    probes::flushEvents();
    // A new photo clears the earlier address and enables the upload button again.
    EXPECT_TRUE(form->imageurl().isEmpty());
    EXPECT_TRUE(form->uploadButton()->isEnabled());
    fill(form, QStringLiteral("2"));
    probe::tap(form->sendButton());
    // The broken count is 2 and the new photo has not been uploaded, so the send stops with the
    // photo message.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("破损数量大于0，请先拍照并上传照片"));

    // A failed upload keeps the photo and says so.
    server.reply(path("/main/upload"), "<html>bad gateway</html>", 502);
    // A 502 with an HTML body gives the network-error toast.
    probe::tap(form->uploadButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("网络错误!")));
    // A failed upload keeps the photo, leaves the button usable and removes the progress
    // indicator.
    EXPECT_FALSE(form->filepath().isEmpty());
    EXPECT_TRUE(form->uploadButton()->isEnabled());
    EXPECT_FALSE(probes::hudShown(form->view()));
}

TEST_F(PalletForm, AFortyEightMegapixelAlbumPhotoReachesTheFormAndItsUpload)
{
    QTemporaryDir album;
    const QString photoPath = album.filePath(QStringLiteral("IMG_0001.jpg"));
    {
        // 8000×6000 pixels: the left half is painted red and the right half dark green.
        QImage photo(8000, 6000, QImage::Format_RGB888);   // 48 megapixels
        photo.fill(Qt::darkGreen);
        QPainter painter(&photo);
        painter.fillRect(0, 0, 4000, 6000, Qt::red);
        painter.end();
        QFile file(photoPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes a JPEG at quality 0.3. If encoding fails, an empty file is written.
        file.write(media::jpegData(photo, 0.3).value_or(QByteArray()));
    }

    auto* form = openCreate();
    form->showPhotoSheet();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("从相册选取")));
    media::AlbumPickerView* picker = nullptr;
    // The album view opens asynchronously, so the test waits for it to appear in the window.
    ASSERT_TRUE(probes::waitUntil([&] { return (picker = window->findChild<media::AlbumPickerView*>()) != nullptr; }, probes::kWaitCeilingMs));
    // Points the album at the temporary folder, which holds exactly one photo.
    picker->openFolder(album.path());
    auto* list = picker->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    // Clicks the centre of the only item to pick it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(probes::waitUntil([&] { return !form->filepath().isEmpty(); }, probes::kWaitCeilingMs));
    // Picking the large photo shows no toast.
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    EXPECT_FALSE(form->imageRow().cell()->coverImageView()->isHidden());
    const QImage stored = media::orientedImageFromFile(form->filepath());
    // The stored photo is 4000×3000, half the size on each side.
    ASSERT_EQ(stored.size(), QSize(4000, 3000));
    // Halving maps the red left half to x 0–1999, so x 100 is red and x 3900 is dark green, whose
    // green channel is 128.
    EXPECT_GT(qRed(stored.pixel(100, 1500)), 200);
    EXPECT_GT(qGreen(stored.pixel(3900, 1500)), 80);

    // The stored large photo uploads like any other.
    ASSERT_TRUE(upload(form, "http://files/48mp.jpg"));
    EXPECT_EQ(form->imageurl(), QStringLiteral("http://files/48mp.jpg"));
}

// Escape over a filled form goes to what is on top of it: the keyboard goes down, the camera and
// the album close as their own "取消", the zoomed photo shrinks back. The form stays, with
// everything typed in it.
TEST_F(PalletForm, EscapeClosesWhatIsOverTheFormAndKeepsTheForm)
{
    QTemporaryDir stills;
    const QString stillPath = stills.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(picture(Qt::red).save(stillPath));
    // The demo-camera setting points the camera at this still; it is cleared at the end of the
    // test.
    platform::Settings::shared().set(QStringLiteral("media.demoCamera"), stillPath);
    // Sends Escape to the focused widget if there is one, otherwise to the window.
    const auto escape = [this] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), Qt::Key_Escape);
        probes::flushEvents();
    };

    auto* form = openCreate();
    form->applyPlateNumber(QStringLiteral("沪A12345"));
    ui::TextField* field = form->useCountRow().cell()->textField();
    field->setUserInteractionEnabled(true);
    probe::type(field, QStringLiteral("12"));
    QPointer<Form> kept(form);
    // Checks that the form is still on top and still holds the plate and the typed count.
    const auto formStays = [&]() -> testing::AssertionResult {
        if (!kept || navigation->topViewController() != form)
            return testing::AssertionFailure() << "the form is gone";
        if (form->useCountRow().text != QStringLiteral("12") || form->plateNumberRow().subTitle != QStringLiteral("沪A12345"))
            return testing::AssertionFailure() << "the form lost what was typed";
        return testing::AssertionSuccess();
    };
    // Typing into the field brought up the keyboard.
    ASSERT_TRUE(ui::KeyboardNotifications::shared().isVisible());
    escape();
    ASSERT_TRUE(formStays());
    // The first Escape only ends the typing.
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(ui::KeyboardNotifications::shared().isVisible());

    // Returns whichever camera or album view is currently visible, or null.
    const auto shown = [this]() -> QWidget* {
        for (QWidget* view : window->findChildren<QWidget*>()) {
            if ((qobject_cast<media::CameraCaptureView*>(view) || qobject_cast<media::AlbumPickerView*>(view))
                && view->isVisible())
                return view;
        }
        return nullptr;
    };
    // Escape closes each source like its own "取消", and no file is saved.
    for (const QString& source : {QStringLiteral("拍照"), QStringLiteral("从相册选取")}) {
        SCOPED_TRACE(source.toStdString());
        form->showPhotoSheet();
        ASSERT_TRUE(probes::tapAlertAction(source));
        ASSERT_TRUE(probes::waitUntil([&] { return shown() != nullptr; }, probes::kWaitCeilingMs));
        escape();
        ASSERT_TRUE(formStays());
        EXPECT_EQ(shown(), nullptr);
        EXPECT_TRUE(form->filepath().isEmpty());
    }

    // A photo taken and zoomed: Escape shrinks it back and leaves the form.
    form->showPhotoSheet();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("拍照")));
    ASSERT_TRUE(probes::waitUntil([&] { return shown() != nullptr; }, probes::kWaitCeilingMs));
    // Clicks the camera view's untitled buttons; afterwards the test waits for a saved file path.
    for (QPushButton* button : shown()->findChildren<QPushButton*>()) {
        if (button->text().isEmpty())
            button->click();
    }
    ASSERT_TRUE(probes::waitUntil([&] { return !form->filepath().isEmpty(); }, probes::kWaitCeilingMs));
    const auto pictures = [this] { return window->findChildren<ui::ImageView*>().size(); };
    const auto before = pictures();
    form->previewPhoto();
    // Previewing adds the zoomed copy.
    ASSERT_EQ(pictures(), before + 1);
    escape();
    // Escape removes the zoomed copy asynchronously, so the test waits for the count to return.
    EXPECT_TRUE(probes::waitUntil([&] { return pictures() == before; }, probes::kWaitCeilingMs));
    EXPECT_TRUE(formStays());
    platform::Settings::shared().set(QStringLiteral("media.demoCamera"), QString());
}

// The walk as a user makes it, typing at a desk (no keyboard drawn): a code typed in its dialog,
// the plate keys opened and left with Escape, the four counts typed into their rows. Escape in
// 拒收数量 ends the typing and keeps the form, all of it; the next Escape leaves the form.
TEST_F(PalletForm, EscapeWhileTypingEndsTheTypingAndTheNextLeavesTheForm)
{
    // Keeps the on-screen keyboard from being drawn for this whole test.
    const probe::DeskTyping atADesk;
    const auto escape = [this] { probe::pressEscape(window.get()); };
    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 1}, {"custname", "华东物流"}});
    auto* form = openCreate();
    QPointer<Form> kept(form);
    // Finds the row's position in the table and taps it. Its ASSERT returns only from the lambda.
    const auto tapRow = [form](app::RowMaker& row) {
        const auto path = form->formMaker()->indexPathOf(&row);
        ASSERT_TRUE(path);
        probe::tapRow(form->tableView(), *path);
        probes::flushEvents();
    };

    // Tapping the code row opens the same dialog that askCustomerCode shows.
    tapRow(form->customerCodeRow());
    ASSERT_EQ(probes::alertTitle(), QStringLiteral("输入客户代码"));
    ASSERT_FALSE(probes::presentedAlert()->textFields().empty());
    probe::type(probes::presentedAlert()->textFields().front(), QStringLiteral("C100"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(probes::waitUntil([&] { return form->customerNameRow().subTitle == QStringLiteral("华东物流"); }, probes::kWaitCeilingMs));

    form->applyPlateNumber(QStringLiteral("沪A12345"));
    // Tapping the plate row pushes the plate screen.
    tapRow(form->plateNumberRow());
    auto* plate = dynamic_cast<app::PickNumberViewController*>(navigation->topViewController());
    ASSERT_TRUE(plate);
    // Clicking the second plate field puts focus on it and shows the plate keys.
    QTest::mouseClick(plate->textField(1), Qt::LeftButton);
    ASSERT_TRUE(plate->textField(1)->isFirstResponder());
    ASSERT_TRUE(plate->keyboardView()->isVisible());
    // The plate screen stays on top with its keys hidden.
    escape();   // the plate keys go down
    EXPECT_EQ(navigation->topViewController(), plate);
    EXPECT_FALSE(plate->keyboardView()->isVisible());
    escape();   // the plate screen goes back
    // The second Escape pops the plate screen back to the form.
    ASSERT_TRUE(probes::waitUntil([&] { return navigation->topViewController() == form; }));

    // Each count row with the value to type into it. The damaged count is 1 here, and no send is
    // attempted.
    const std::pair<app::TextFieldRow*, QString> counts[] = {
        {&form->useCountRow(), QStringLiteral("12")},
        {&form->qualifiedCountRow(), QStringLiteral("10")},
        {&form->damagedCountRow(), QStringLiteral("1")},
        {&form->rejectedCountRow(), QStringLiteral("1")},
    };
    // Each row is tapped first, so its field has focus before typing.
    for (auto [row, value] : counts) {
        tapRow(*row);
        ASSERT_TRUE(row->cell()->textField()->isFirstResponder());
        probe::type(row->cell()->textField(), value);
    }
    // Checks both each row's value and the text its field shows, and names the rows that differ.
    const auto everythingKept = [&]() -> testing::AssertionResult {
        if (!kept || navigation->topViewController() != form)
            return testing::AssertionFailure() << "the form is gone";
        QStringList lost;
        if (form->customerCodeRow().subTitle != QStringLiteral("C100"))
            lost << QStringLiteral("客户代码");
        if (form->plateNumberRow().subTitle != QStringLiteral("沪A12345"))
            lost << QStringLiteral("车牌号码");
        for (auto [row, value] : counts) {
            if (row->text != value || row->cell()->textField()->text() != value)
                lost << *row->title;
        }
        if (!lost.isEmpty())
            return testing::AssertionFailure() << "lost: " << lost.join(QLatin1Char(' ')).toStdString();
        return testing::AssertionSuccess();
    };
    ui::TextField* rejected = form->rejectedCountRow().cell()->textField();
    // The last row typed into keeps the focus.
    ASSERT_TRUE(rejected->isFirstResponder());

    escape();
    ASSERT_TRUE(everythingKept());
    EXPECT_FALSE(rejected->isFirstResponder());
    // After Escape nothing has focus, and the form keeps every value.
    EXPECT_EQ(ui::Responder::current(), nullptr);

    escape();
    EXPECT_TRUE(probes::waitUntil([&] { return !kept || navigation->topViewController() != form; }));
    // With no typing left to end, Escape pops the form back to the root screen.
    EXPECT_EQ(navigation->topViewController()->title(), QStringLiteral("根"));
}

TEST_F(PalletForm, SendFilesTheRowsAndAFailureGivesBothButtonsBack)
{
    // These user fields are sent as empno, costCenter, ou1 and ou2.
    auto& user = app::User::shared();
    user.setJobnumber(QStringLiteral("E1001"));
    user.setDept(QStringLiteral("CC1"));
    user.setOu1(QStringLiteral("总公司"));
    user.setOu2(QStringLiteral("华东分部"));
    auto* form = openCreate();
    form->savePickedPhoto(picture(Qt::blue));
    // An uploaded photo means the broken count of 3 passes its check.
    ASSERT_TRUE(upload(form, "http://files/2.jpg"));
    fill(form, QStringLiteral("3"));
    form->customerCodeRow().subTitle = QStringLiteral("C100");

    // Code 0 with a msg shows that msg as a toast.
    server.replyJson(path("/notesPallet/notescreatePallet"), {{"code", 0}, {"msg", "单据重复"}});
    probe::tap(form->sendButton());
    // The send first asks for confirmation; the request goes out only after "确定".
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForToast(QStringLiteral("单据重复")));
    // Even the upload button, though its photo had been uploaded.
    EXPECT_TRUE(form->uploadButton()->isEnabled());
    EXPECT_TRUE(form->sendButton()->isEnabled());
    // Exactly one create request went out, and its JSON body carries the rows, the user and the
    // photo address.
    const auto creates = server.requestsTo(path("/notesPallet/notescreatePallet"));
    ASSERT_EQ(creates.size(), 1u);
    const Json body = creates.back().json();
    EXPECT_EQ(body["attachedImageStr"], "http://files/2.jpg");
    EXPECT_EQ(body["customercode"], "C100");
    EXPECT_EQ(body["customername"], "华东物流");
    EXPECT_EQ(body["vehiclenumber"], "沪A12345");
    EXPECT_EQ(body["customerusageqty"], "12");
    EXPECT_EQ(body["qualifiedqty"], "10");
    EXPECT_EQ(body["damagedqty"], "3");
    EXPECT_EQ(body["rejectedqty"], "1");
    EXPECT_EQ(body["username"], "demo");
    EXPECT_EQ(body["empno"], "E1001");
    EXPECT_EQ(body["costCenter"], "CC1");
    EXPECT_EQ(body["ou1"], "总公司");
    EXPECT_EQ(body["ou2"], "华东分部");
    // imagecount is "1" for the one uploaded photo.
    EXPECT_EQ(body["imagecount"], "1");

    // Code 9 leads to the signed-in-elsewhere alert.
    server.replyJson(path("/notesPallet/notescreatePallet"), {{"code", 9}, {"msg", "x"}});
    form->saveAndSend(); // the button itself is still in its repeat-tap pause

    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    // The send button is enabled again while that alert is shown.
    EXPECT_TRUE(form->sendButton()->isEnabled());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();

    // Success: the buttons stay off and "确定" closes the form.
    auto* again = openCreate();
    fill(again);
    server.replyJson(path("/notesPallet/notescreatePallet"),
                     {{"code", 1}, {"frmname", "栈板管理单"}, {"frmno", "ZB20261201"}});
    probe::tap(again->sendButton());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // The title is the reply's frmname followed by "开立成功", and the message carries frmno.
    ASSERT_TRUE(waitForAlert(QStringLiteral("栈板管理单开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：ZB20261201"));
    // After success, both buttons stay disabled.
    EXPECT_FALSE(again->sendButton()->isEnabled());
    EXPECT_FALSE(again->uploadButton()->isEnabled());
    // With no photo uploaded, attachedImageStr is sent empty.
    EXPECT_EQ(server.lastRequest().json()["attachedImageStr"], "");
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    // After "确定", the stack is back to the root alone.
    EXPECT_EQ(probes::navigationStack().size(), 1u);
}

TEST_F(PalletForm, RepliesToAClosedFormDoNothing)
{
    auto* form = openCreate();
    server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), {{"code", 0}, {"msg", "迟到的回复"}});
    // The delay lets the form be closed before the lookup's failure reply arrives.
    server.setDelay(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), 300);
    enterCustomerCode(form, QStringLiteral("C1"));
    ASSERT_TRUE(waitForRequest("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"));
    // Closes the form while its lookup request is still pending.
    ui::NavigationController::popSelf(form, false);
    ASSERT_TRUE(probes::waitForReplies());
    // The late reply shows neither a toast nor a dialog.
    EXPECT_TRUE(ui::Toast::messages().filter(QStringLiteral("迟到的回复")).isEmpty());
    EXPECT_EQ(probes::presentedAlert(), nullptr);
}

// The form is the screen's main view: it rests right below the navigation bar, and its scroll
// range stops there too (no second inset under the bar's own).
TEST_F(PalletForm, TheFormRestsRightBelowTheBar)
{
    auto* form = openCreate();
    // The top safe-area inset is the bottom of the navigation bar.
    const int barBottom = form->safeAreaInsets().top();
    ASSERT_GT(barBottom, 0);
    // The table's content inset equals the bar inset exactly, without a second inset added on top.
    EXPECT_EQ(form->tableView()->adjustedContentInset().top(), barBottom);
    EXPECT_EQ(form->tableView()->minimumContentOffset().y(), -barBottom);
    // At rest the content sits right below the bar, at the top of its scroll range.
    EXPECT_EQ(form->tableView()->contentOffset().y(), -barBottom);
}

} // namespace
