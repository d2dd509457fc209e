/*
 * Exercises the trip-extension form screen against a scripted local HTTP server. SetUp scripts the
 * supervisor and company replies and a day-count handler that derives its totals from the request.
 * The helpers open the form inside a fresh navigation stack and drive the date sheet and then the
 * hour/minute sheet. They also tap the count button and wait for its request, and accept the send
 * confirmation alert. Tests cover the date bounds, the ordered validation toasts for counting and
 * sending, and count replies that are stale or malformed. They also cover the filed body, reply
 * endings, the supervisor-only create path, the reason length cap and the read-only detail mode.
 */
#include "CcyqFixture.h"

#include "app/chucaiyanqidan/ChuchaiyanqiSendViewController.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toast.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "support/TextViewProbes.h"
#include "support/WaitProbes.h"

#include <QPointer>

namespace {

using Form = app::ChuchaiyanqiSendViewController;

// The extension form pushed over a plain screen; the supervisor is 王主管 and the day count
// answers 2 days and the earlier trip's days plus 2.
class CcyqFormTest : public CcyqTest {
public:
    void SetUp() override
    {
        CcyqTest::SetUp();
        // The supervisor's name is the text before the slash; openForm waits until the form holds
        // it.
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
        // The handler reads the previous trip's days from the form field CCTS and answers "2"
        // extension days with a total of CCTS + 2. With CCTS "5" this is QString::number(7.0),
        // which gives "7".
        server.handle(path(kDays), [](const support::RecordedRequest& request) {
            const double earlier = request.form().value(QStringLiteral("CCTS")).toDouble();
            const Json reply = {{"code", 1}, {"days", "2"}, {"totaldays", QString::number(earlier + 2).toStdString()}};
            return support::TestReply{200, QByteArray::fromStdString(reply.dump()), {}};
        });
    }

    // Each call replaces the window's root with a new stack. form is a QPointer, so a popped and
    // destroyed form reads as null. Pass false when the supervisor reply is not expected to fill
    // zhuguan.
    Form* openForm(bool waitForSupervisor = true, std::optional<app::ChuchaiyanqiData> detail = std::nullopt)
    {
        nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
        form = new Form;
        if (detail) {
            form->setFormType(app::FormType::detail);
            form->setDetailRecord(*detail);
        }
        nav->push(form, false);
        probes::flushEvents();
        if (waitForSupervisor) {
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return form;
    }
    // A date on the sheet, then hour and minute rows of the stages sheet, confirmed.
    void pickMoment(bool start, const QDate& date, int hour, int minuteRow)
    {
        start ? form->pickStartDate() : form->pickEndDate();
        ASSERT_TRUE(form->pick().datePicker());
        confirmDate(date);
        ui::StringPickerSheet* sheet = form->pick().stringPicker();
        ASSERT_TRUE(sheet);
        // The hour row index equals the hour. Minute row 1 gives ":30", so hour 17 with row 1
        // shows 17:30.
        sheet->selectRow(0, hour);
        sheet->selectRow(1, minuteRow);
        sheet->confirm();
        probes::flushEvents();
    }
    void confirmDate(const QDate& date)
    {
        form->pick().datePicker()->wheel()->setDate(date);
        form->pick().datePicker()->confirm();
        probes::flushEvents();
    }
    void fillToCount()
    {
        // Previous trip CCD42 with 5 days, then a start at 08:30 and an end the next day at 17:30,
        // which are all the inputs a count needs.
        form->selectPreviousTripOrder(QStringLiteral("CCD42"), QStringLiteral("5"), QStringLiteral("深圳"),
                                      QStringLiteral("2026/12/07-2026/12/11"));
        pickMoment(true, QDate(2026, 12, 14), 8, 1);
        pickMoment(false, QDate(2026, 12, 15), 17, 1);
    }
    void count()
    {
        // The baseline count lets the wait match this tap's request rather than an earlier one.
        const int before = countTo(kDays);
        probe::tap(form->calculateButton());
        ASSERT_TRUE(waitForRequest(kDays, before + 1));
        ASSERT_TRUE(probes::waitUntil([&] { return !form->shown(*form->daysRow()).isEmpty(); }, probes::kWaitCeilingMs));
    }
    void send()
    {
        probe::tap(form->sendButton());
        // On timeout the last toast is printed, naming the check that kept the alert from opening.
        ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("确定存档送签吗？"); }, probes::kWaitCeilingMs))
            << ui::Toast::lastMessage().toStdString();
        probes::tapAlertAction(QStringLiteral("确定"));
    }

    static constexpr const char* kDays = "/notesccyq/setCCYQdays";
    static constexpr const char* kCreate = "/notesccyq/notescreateCCYQ";
    QPointer<ui::NavigationController> nav;
    QPointer<Form> form;
};

TEST_F(CcyqFormTest, TwoStepPickWithinTwoMonthsOfTheStart)
{
    // The clock fixes "today" for the form's date bounds.
    ManualClock clock;
    struct Case {
        QDate today;
        QDate startLatest;   // also the end's latest before a start is picked
        QDate start;
        QDate endLatest;
    };
    // The start's latest date is the last day of the month two months after today's month. Once a
    // start is picked, the end's latest is the same rule applied to the start. In the third case,
    // a start two months on moves the end's bound one month past the start's.
    const Case cases[] = {
        {QDate(2026, 10, 5), QDate(2026, 12, 31), QDate(2026, 10, 20), QDate(2026, 12, 31)},
        {QDate(2026, 11, 15), QDate(2027, 1, 31), QDate(2026, 11, 30), QDate(2027, 1, 31)},
        {QDate(2026, 12, 13), QDate(2027, 2, 28), QDate(2027, 1, 3), QDate(2027, 3, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        clock.setDateTime(QDateTime(c.today, QTime(9, 0)));
        openForm(false);
        // The end first: the start's bounds.
        form->pickEndDate();
        ASSERT_TRUE(form->pick().datePicker());
        EXPECT_EQ(form->pick().datePicker()->wheel()->minimumDate(), c.today);
        EXPECT_EQ(form->pick().datePicker()->wheel()->maximumDate(), c.startLatest);
        form->pick().datePicker()->cancel();

        pickMoment(true, c.start, 8, 1);
        EXPECT_EQ(form->startdate, c.start.toString(QStringLiteral("yyyy/MM/dd")));
        EXPECT_EQ(form->startTime, QStringLiteral("08:30"));
        EXPECT_EQ(form->shown(*form->startdatetimeRow()), form->startdate + QStringLiteral(" 08:30"));
        form->pickEndDate();
        EXPECT_EQ(form->flag, QStringLiteral("02"));
        EXPECT_EQ(form->pick().datePicker()->wheel()->minimumDate(), c.start);
        EXPECT_EQ(form->pick().datePicker()->wheel()->maximumDate(), c.endLatest);
        form->pick().datePicker()->cancel();

        // Cancelling the hour:minute drops the row's whole pick.
        form->pickStartDate();
        // Reopening the start sheet shows the earlier pick. Confirming a new date and then
        // cancelling the time clears the shown row and both stored fields, not only the time.
        EXPECT_EQ(form->pick().datePicker()->wheel()->date(), c.start);   // opens on the earlier pick
        confirmDate(c.start.addDays(1));
        ASSERT_TRUE(form->pick().stringPicker());
        form->pick().stringPicker()->cancel();
        probes::flushEvents();
        EXPECT_EQ(form->shown(*form->startdatetimeRow()), QString());
        EXPECT_EQ(form->startdate, QString());
        EXPECT_EQ(form->startTime, QString());
    }
}

TEST_F(CcyqFormTest, DayCountChecksInOrderThenFillsBothRows)
{
    openForm();
    struct Case {
        std::function<void(CcyqFormTest&)> step;
        const char* message;
    };
    // Each step adds one more input, so each tap stops at the next check in order. An end equal to
    // the start is rejected as not later.
    const Case cases[] = {
        {[](CcyqFormTest&) {}, "请选择前次单号"},
        {[](CcyqFormTest& t) {
             t.form->selectPreviousTripOrder(QStringLiteral("CCD42"), QStringLiteral("5"), QStringLiteral("深圳"),
                                             QStringLiteral("a-b"));
         }, "开始日期时间不可为空"},
        {[](CcyqFormTest& t) { t.pickMoment(true, QDate(2026, 12, 14), 8, 1); }, "结束日期时间不可为空"},
        // The same minute is not later.
        {[](CcyqFormTest& t) { t.pickMoment(false, QDate(2026, 12, 14), 8, 1); },
         "开始时间大于结束时间，请重新挑选起讫时间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.step(*this);
        probe::tap(form->calculateButton());
        EXPECT_TRUE(probes::waitUntil([&] { return ui::Toast::lastMessage() == QString::fromUtf8(c.message); }, probes::kWaitCeilingMs));
    }
    // No count request is sent while any check fails.
    EXPECT_EQ(countTo(kDays), 0);
    pickMoment(false, QDate(2026, 12, 15), 17, 1);
    count();
    EXPECT_EQ(form->shown(*form->daysRow()), QStringLiteral("2"));
    // The total comes from the handler: CCTS 5 + 2 = 7.
    EXPECT_EQ(form->shown(*form->zdaysRow()), QStringLiteral("7"));
    ASSERT_TRUE(form->jisuandaysdata2);
    // The count request is form-encoded and carries the picked start date, the end time and the
    // previous trip's days.
    const auto sent = server.lastRequest().form();
    EXPECT_EQ(sent.value(QStringLiteral("FDate")), QStringLiteral("2026/12/14"));
    EXPECT_EQ(sent.value(QStringLiteral("TTime")), QStringLiteral("17:30"));
    EXPECT_EQ(sent.value(QStringLiteral("CCTS")), QStringLiteral("5"));
}

TEST_F(CcyqFormTest, ANewStartEndOrOrderAsksForANewCount)
{
    openForm();
    form->reasontextviewRow()->text = QStringLiteral("调试未完成");
    form->selectChangyong({QStringLiteral("王主管")});
    const std::function<void(CcyqFormTest&)> changes[] = {
        [](CcyqFormTest& t) { t.pickMoment(true, QDate(2026, 12, 14), 9, 0); },
        [](CcyqFormTest& t) { t.pickMoment(false, QDate(2026, 12, 16), 17, 0); },
        [](CcyqFormTest& t) {
            t.form->selectPreviousTripOrder(QStringLiteral("CCD45"), QStringLiteral("2.5"), QStringLiteral("苏州"),
                                            QStringLiteral("a-b"));
        },
    };
    fillToCount();
    for (const auto& change : changes) {
        // The count is taken again each round, so every change starts from filled rows and must
        // clear both of them.
        count();
        change(*this);
        EXPECT_EQ(form->shown(*form->daysRow()), QString());
        EXPECT_EQ(form->shown(*form->zdaysRow()), QString());
        probe::tap(form->sendButton());
        EXPECT_TRUE(probes::waitUntil(
            [] { return ui::Toast::lastMessage() == QStringLiteral("出差延期天数为空，请点击计算天数"); }, probes::kWaitCeilingMs));
        // Clearing the toast record keeps the next round's wait from matching this round's toast.
        ui::Toast::clearRecord();
    }
    EXPECT_EQ(countTo(kCreate), 0);
}

TEST_F(CcyqFormTest, ACountForOlderInputsOrOfTheWrongTypeLeavesTheRowsEmpty)
{
    openForm();
    fillToCount();
    // The 400 ms delay keeps the count pending while the end is changed. Its late reply is for
    // older inputs and must neither fill the row nor leave the HUD showing.
    server.setDelay(path(kDays), 400);
    probe::tap(form->calculateButton());
    ASSERT_TRUE(waitForRequest(kDays));
    pickMoment(false, QDate(2026, 12, 16), 17, 1);
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(form->shown(*form->daysRow()), QString());
    EXPECT_FALSE(probes::hudShown(form->view()));

    server.setDelay(path(kDays), 0);
    // "days" sent as a number instead of a string is rejected with the data-error toast, and both
    // rows stay empty.
    server.enqueueJson(path(kDays), {{"code", 1}, {"days", 2}, {"totaldays", "7"}});
    probe::tap(form->calculateButton());
    EXPECT_TRUE(probes::waitUntil([] { return ui::Toast::lastMessage() == QStringLiteral("数据错误!!!"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->shown(*form->daysRow()), QString());
    EXPECT_EQ(form->shown(*form->zdaysRow()), QString());
}

TEST_F(CcyqFormTest, SendChecksInOrderThenFilesWhatTheRowsShow)
{
    openForm();
    struct Case {
        std::function<void(CcyqFormTest&)> step;
        const char* message;
    };
    // Clearing the end row's subTitle after a full fill shows that send reads what the row
    // displays. The last reviewer must be the supervisor named by the supervisor reply.
    const Case cases[] = {
        {[](CcyqFormTest&) {}, "延期事由不可为空"},
        {[](CcyqFormTest& t) { t.form->reasontextviewRow()->text = QStringLiteral("调试未完成"); },
         "开始日期时间不可为空"},
        {[](CcyqFormTest& t) { t.fillToCount(); t.form->enddatetimeRow()->subTitle = QString(); },
         "结束日期时间不可为空"},
        {[](CcyqFormTest& t) { t.pickMoment(false, QDate(2026, 12, 15), 17, 1); },
         "出差延期天数为空，请点击计算天数"},
        {[](CcyqFormTest& t) { t.count(); }, "请挑选复核人员"},
        {[](CcyqFormTest& t) { t.form->selectChangyong({QStringLiteral("李四")}); },
         "最后一位复核人员不是单位主管 王主管，请重新挑选"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.step(*this);
        probe::tap(form->sendButton());
        EXPECT_TRUE(probes::waitUntil([&] { return ui::Toast::lastMessage() == QString::fromUtf8(c.message); }, probes::kWaitCeilingMs));
        ui::Toast::clearRecord();
    }
    EXPECT_EQ(countTo(kCreate), 0);

    // Drawn again after scrolling away, the rows still show their values.
    form->selectChangyong({QStringLiteral("李四"), QStringLiteral("王主管")});
    // Reload rebuilds the cells, which must take their text from the row values.
    form->formMaker()->reload();
    probes::flushEvents();
    ASSERT_TRUE(form->daysRow()->hasCell());
    EXPECT_EQ(form->daysRow()->cell()->subTitleLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(form->startdatetimeRow()->cell()->subTitleLabel()->text(), QStringLiteral("2026/12/14 08:30"));

    // Holding the create request open makes the disabled buttons observable while it is in flight.
    server.hang(path(kCreate));
    send();
    ASSERT_TRUE(waitForRequest(kCreate));
    EXPECT_FALSE(form->sendButton()->isEnabled());
    EXPECT_FALSE(form->calculateButton()->isEnabled());
    // With the device and session keys removed, 17 keys remain. deptflow joins the reviewers with
    // commas in pick order.
    const Json body = ownKeys(server.lastRequest().json());
    const std::pair<const char*, const char*> expected[] = {
        {"QCNumber", "CCD42"}, {"Place", "深圳"},       {"summary", "调试未完成"}, {"startdate", "2026/12/14"},
        {"startTime", "08:30"}, {"enddate", "2026/12/15"}, {"endTime", "17:30"},  {"days", "2"},
        {"TotalDays", "7"},     {"deptflow", "李四,王主管"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(body.value(key, ""), value) << key;
    EXPECT_EQ(body.size(), 17u);
}

TEST_F(CcyqFormTest, SendEndings)
{
    struct Case {
        Json reply;
        QString title;
        QString message;
        bool buttonsBack;
    };
    // A code-1 reply titles the alert with frmname and shows frmno. Missing fields leave those
    // parts empty, and "sign" is not consulted. Code 9 shows the remote-login alert and re-enables
    // both buttons.
    const Case cases[] = {
        {{{"code", 1}, {"frmname", "出差延期单"}, {"frmno", "CCYQ7"}}, QStringLiteral("出差延期单开立成功"),
         QStringLiteral("单号为：CCYQ7"), false},
        {{{"code", 1}}, QStringLiteral("开立成功"), QStringLiteral("单号为："), false},
        // The extension's reply names no "sign": whatever it holds there, the form was filed.
        {{{"code", 1}, {"frmname", "出差延期单"}, {"frmno", "CCYQ8"}, {"sign", 0}}, QStringLiteral("出差延期单开立成功"),
         QStringLiteral("单号为：CCYQ8"), false},
        {{{"code", 9}, {"msg", "x"}}, QStringLiteral("异地登录提醒"), QStringLiteral("账号在其他设备登陆，请重新登录！"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // The login flag is set again each round, so each case starts signed in whatever the
        // previous case did.
        app::User::shared().setIslogin(QStringLiteral("true"));
        openForm();
        form->reasontextviewRow()->text = QStringLiteral("调试未完成");
        fillToCount();
        count();
        form->selectChangyong({QStringLiteral("王主管")});
        server.replyJson(path(kCreate), c.reply);
        send();
        ASSERT_TRUE(probes::waitUntil([&] { return probes::alertTitle() == c.title; }, probes::kWaitCeilingMs));
        EXPECT_EQ(probes::alertMessage(), c.message);
        EXPECT_EQ(form->sendButton()->isEnabled(), c.buttonsBack);
        EXPECT_EQ(form->calculateButton()->isEnabled(), c.buttonsBack);
        // The reason typed before sending is still in place after every ending.
        EXPECT_EQ(form->reasonText(), QStringLiteral("调试未完成"));
        probes::tapAlertAction(probes::alertActions().value(0));
        probes::flushEvents();
    }
}

TEST_F(CcyqFormTest, SupervisorPathOnlyForAnExactMatch)
{
    struct Case {
        const char* domainzg;
        const char* path;
        bool reviewers;
    };
    // In the first entry, 张三 stands between slashes; the form takes the supervisor create path,
    // blanks the reviewer row and sends an empty deptflow. In the second, 张三丰 only begins with the
    // same characters; the normal path and a reviewer pick are used.
    for (const Case& c : {Case{"/张三/经理", "/notesccyq/notescreatedwzgCCYQ", false},
                          Case{"张三丰/经理", "/notesccyq/notescreateCCYQ", true}}) {
        SCOPED_TRACE(c.domainzg);
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", c.domainzg}});
        server.replyJson(path(c.path), {{"code", 1}, {"frmno", "CCYQ9"}});
        openForm();
        // The supervisor's reviewer row is a blank band in its place.
        EXPECT_EQ(form->isRowShown(form->setfuheRow1()), c.reviewers);
        EXPECT_EQ(form->isRowBlank(form->setfuheRow1()), !c.reviewers);
        form->reasontextviewRow()->text = QStringLiteral("调试未完成");
        fillToCount();
        count();
        if (c.reviewers)
            form->selectChangyong({QStringLiteral("张三丰")});
        send();
        ASSERT_TRUE(waitForRequest(c.path));
        EXPECT_EQ(server.lastRequest().json().value("deptflow", "?"), c.reviewers ? "张三丰" : "");
    }

    // A domainzg of slashes alone yields no supervisor. Confirming the alert takes the form off
    // the top of the stack.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "//"}});
    openForm(false);
    ASSERT_TRUE(probes::waitUntil([] {
        return probes::alertMessage() == QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!");
    }, probes::kWaitCeilingMs));
    probes::tapAlertAction(QStringLiteral("确定"));
    EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() != form; }, probes::kWaitCeilingMs));
}

TEST_F(CcyqFormTest, APastedLongReasonIsCutToFortyFive)
{
    openForm();
    ASSERT_TRUE(form->reasontextviewRow()->hasCell());
    ui::TextView* view = form->reasontextviewRow()->cell()->textView();
    view->setFocus();
    // A 100000-character paste is cut to 45. The counter shows 45/45 and a toast reports the
    // limit.
    probe::paste(view, QString(100000, QLatin1Char('x')));
    probes::flushEvents();
    EXPECT_EQ(form->reasonText().size(), 45);
    EXPECT_EQ(form->reasontextviewRow()->subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));
}

TEST_F(CcyqFormTest, DetailShowsTheFormReadOnly)
{
    struct Case {
        std::optional<QString> frmno;
        QString reason;
        std::optional<QString> startdate;
        QString startShown;
    };
    // The start row shows startdate, a space and startTime, so missing parts leave " " or a
    // trailing space. A 60-character reason must still show every line.
    const Case cases[] = {
        {QStringLiteral("CCYQ5"), QString(), std::nullopt, QStringLiteral(" ")},
        {QStringLiteral("CCYQ6"), QString(60, QChar(0x5B57)), QStringLiteral("2026/12/14"), QStringLiteral("2026/12/14 ")},
        {std::nullopt, QStringLiteral("短"), std::nullopt, QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frmno.value_or(QStringLiteral("no number")).toStdString());
        server.clearRequests();
        app::ChuchaiyanqiData record;
        record.frmno = c.frmno;
        record.frmstate = QStringLiteral("已核准");
        record.delaydesc = c.reason;
        record.startdate = c.startdate;
        record.qcnumber = QStringLiteral("CCD42");
        record.chucts = QStringLiteral("5");
        record.chucrq = QStringLiteral("2026/12/07-2026/12/11");
        record.totaldays = QStringLiteral("7");
        openForm(false, record);
        ASSERT_TRUE(probes::waitForReplies());
        // With a form number, the title is that number and no supervisor request is made. Without
        // one, the default title is used and the supervisor is fetched once.
        EXPECT_EQ(form->title(), c.frmno.value_or(QStringLiteral("填写出差延期单")));
        EXPECT_EQ(countTo("/common/getDeptManager"), c.frmno ? 0 : 1);
        EXPECT_EQ(form->shown(*form->startdatetimeRow()), c.startShown);
        EXPECT_EQ(form->shown(*form->statelabelRow()), QStringLiteral("已核准"));
        EXPECT_EQ(form->previousNumber(), QStringLiteral("CCD42"));
        EXPECT_EQ(form->shown(*form->zdaysRow()), QStringLiteral("7"));
        EXPECT_TRUE(probes::showsEveryLine(form->reasontextviewRow()->cell()->textViewView()));
        EXPECT_EQ(form->sendButton(), nullptr);
        // The reviewer and spacer rows stay in place as blank bands.
        EXPECT_EQ(form->formMaker()->numberOfRows(), 14);
        EXPECT_TRUE(form->isRowBlank(form->setfuheRow1()));
        EXPECT_TRUE(form->isRowBlank(form->formMaker()->lastRowMaker().get()));
        // Nothing changes the form.
        form->pickStartDate();
        EXPECT_FALSE(form->pick().datePicker());
        form->openPreviousTripPicker();
        probes::flushEvents();
        EXPECT_EQ(nav->topViewController(), form.data());
    }
}

} // namespace
