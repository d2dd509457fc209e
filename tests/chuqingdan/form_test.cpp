/*
 * Drives the attendance request form as a user would. Each test pushes it onto a fresh navigation
 * controller over a plain root screen. The fixture primes the supervisor, company and shift
 * replies and installs an hours handler that answers from the span and shift it receives. Tests go
 * through the shift picker, the send and confirmation alerts, the order of checks, the over-limit
 * prompt, the choice of supervisor path, pasting, detail mode and the date sheet's range.
 */
#include "ChuqingFixture.h"

#include "app/chuqingdan/ChuqingShenqingViewController.h"
#include "app/core/FormDate.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toast.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "support/TextViewProbes.h"
#include "support/WaitProbes.h"

#include <QPointer>

namespace {

using Form = app::ChuqingShenqingViewController;

// The attendance form pushed over a plain screen; the stand-in server knows two shifts and
// answers an hours request for the span and shift it was sent.
class ChuqingFormTest : public ChuqingTest {
protected:
    void SetUp() override
    {
        ChuqingTest::SetUp();
        // The form keeps the part before the slash, so the supervisor compared later is the name
        // alone.
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
        // The two shifts the picker's second wheel offers, each with its d code and dc
        // description.
        server.replyJson(path("/notescq/getScheduleDefineDWSA01"),
                         {{"code", 1}, {"details", {{{"d", "A1"}, {"dc", "08-17"}}, {{"d", "B2"}, {"dc", "07-15"}}}}});
        // hourRang "1" starts at 13:00, "0" ends at 12:00, and "2" counts 8 hours where the others
        // count 4. For span "2" and shift A1 the reply is 08:00 to 17:00, 8 hours, dc "A1-dc".
        server.handle(path(kHours), [](const support::RecordedRequest& request) {
            const auto form = request.form();
            const QString span = form.value(QStringLiteral("hourRang"));
            const QString shift = form.value(QStringLiteral("DWSText"));
            const Json reply = {{"code", 1}, {"d", shift.toStdString()}, {"dc", (shift + "-dc").toStdString()},
                                {"starttime", span == "1" ? "13:00" : "08:00"},
                                {"endtime", span == "0" ? "12:00" : "17:00"},
                                {"hours", span == "2" ? "8" : "4"}, {"hourrang", span.toStdString()}};
            return support::TestReply{200, QByteArray::fromStdString(reply.dump()), {}};
        });
    }

    Form* openForm(bool waitForSupervisor = true)
    {
        // Each call builds a new navigation stack and sets it as root, so a form from an earlier
        // call leaves the screen and its QPointer can go null.
        nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
        form = new Form;
        nav->push(form, false);
        // Lets the pushed form load and start its opening requests before anything is checked.
        probes::flushEvents();
        if (waitForSupervisor) {
            // Tests that expect an alert instead of a supervisor pass false and do their own
            // waiting.
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return form;
    }
    // A pick through the sheet, as a user settles both wheels and confirms.
    void pickShift(const QString& span, const QString& shift, bool waitForReply = true)
    {
        // The count is taken first so the wait below is for this pick's own request, not an
        // earlier one.
        const int before = countTo(kHours);
        form->showShiftPicker();
        ui::StringPickerSheet* sheet = form->shiftPicker();
        ASSERT_TRUE(sheet);
        // Wheel 0 indexes the span in Form::kSpans, and wheel 1 the shift in the loaded shift
        // codes.
        sheet->selectRow(0, int(Form::kSpans.indexOf(span)));
        sheet->selectRow(1, int(form->banbievalues().indexOf(shift)));
        sheet->confirm();
        ASSERT_TRUE(waitForRequest(kHours, before + 1));
        if (waitForReply) {
            // Skipped by callers that delay or hold the reply, to test what happens while it is
            // pending.
            ASSERT_TRUE(probes::waitForReplies());
        }
    }
    void fillAll()
    {
        // Rows are set directly, reaching a sendable state with a reviewer list that ends with the
        // supervisor.
        form->reasonRow()->text = QStringLiteral("年终盘点");
        form->dateRow()->subTitle = QStringLiteral("2026/12/19");
        pickShift(QStringLiteral("全  天"), QStringLiteral("A1"));
        form->selectChangyong({QStringLiteral("李四"), QStringLiteral("王主管")});
    }
    // "存档送签", then "确定" on the confirmation.
    void send()
    {
        probe::tap(form->sendButton());
        // Waits for the confirmation alert before tapping, since it appears asynchronously after
        // the tap on send.
        ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("确定存档送签吗？"); }, probes::kWaitCeilingMs));
        probes::tapAlertAction(QStringLiteral("确定"));
    }

    static constexpr const char* kHours = "/notescq/setScheduleDefineDWSAHours";
    static constexpr const char* kCreate = "/notescq/notescreateCQD";
    // QPointer turns null when the screen is deleted, which lets waits test for a form that is
    // already gone.
    QPointer<ui::NavigationController> nav;
    QPointer<Form> form;
};

TEST_F(ChuqingFormTest, ShiftPickerStartsEmptyThenOnTheLastGoodPick)
{
    openForm();
    EXPECT_EQ(form->banbievalues(), QStringList({"A1", "B2"}));
    form->showShiftPicker();
    ASSERT_TRUE(form->shiftPicker());
    // Before any pick both wheels start on their first row.
    EXPECT_EQ(form->shiftPicker()->wheel(0)->selectedRow(), 0);
    EXPECT_EQ(form->shiftPicker()->wheel(1)->selectedRow(), 0);
    form->shiftPicker()->cancel();

    pickShift(QStringLiteral("下半天"), QStringLiteral("B2"));
    // The second half is sent as hourRang "1", so the span's order on the wheel is not the order
    // of its codes.
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("hourRang")), QStringLiteral("1"));
    // The shift text joins span, shift code and the dc in brackets; the time and hours come from
    // the reply.
    EXPECT_EQ(form->shiftText(), QStringLiteral("下半天  B2 (B2-dc)"));
    EXPECT_EQ(form->timeText(), QStringLiteral("13:00 - 17:00"));
    EXPECT_EQ(form->hoursText(), QStringLiteral("4"));

    form->showShiftPicker();
    // Reopened, the sheet starts on the last good pick: span row 2 and shift row 1.
    EXPECT_EQ(form->shiftPicker()->wheel(0)->selectedRow(), 2);
    EXPECT_EQ(form->shiftPicker()->wheel(1)->selectedRow(), 1);
    form->shiftPicker()->cancel();

    // Drawn again after scrolling away, the row still shows what was picked.
    form->formMaker()->reload();
    // Lets the reloaded table build its cells again before the row's cell is read.
    probes::flushEvents();
    ASSERT_TRUE(form->shiftRow()->hasCell());
    EXPECT_EQ(form->shiftRow()->cell()->subTitleLabel()->text(), QStringLiteral("下半天  B2 (B2-dc)"));
}

TEST_F(ChuqingFormTest, OnlyASuccessfulReplyForTheLatestPickTakesEffect)
{
    openForm();
    pickShift(QStringLiteral("全  天"), QStringLiteral("A1"));
    const QString good = form->shiftText();

    struct Case {
        const char* what;
        Json reply;            // empty: a refusal
        QString alert;
        bool pops;
    };
    // A refusal shows the server's msg, a numeric hours shows the data-error message, and a reply
    // without a start time shows its own message and pops the form once confirmed.
    const Case cases[] = {
        {"refused", {{"code", 0}, {"msg", "排班未设定"}}, QStringLiteral("排班未设定"), false},
        {"mistyped", {{"code", 1}, {"starttime", "08:00"}, {"hours", 4}}, QStringLiteral("数据错误!!!"), false},
        {"no start time", {{"code", 1}, {"endtime", "12:00"}, {"hours", "4"}},
         QStringLiteral("未获取到时数信息,请重新登录或咨询资讯处!"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued ahead of the fixture's handler, so only this pick's request gets the bad reply.
        server.enqueueJson(path(kHours), c.reply);
        pickShift(QStringLiteral("上半天"), QStringLiteral("B2"));
        ASSERT_TRUE(probes::waitUntil([&] { return probes::alertMessage() == c.alert; }, probes::kWaitCeilingMs));
        // None of the bad replies may replace the values of the last good pick.
        EXPECT_EQ(form->shiftText(), good);
        EXPECT_EQ(form->selrangs(), QStringLiteral("全  天"));
        EXPECT_EQ(form->selrang(), QStringLiteral("2"));
        EXPECT_EQ(form->d(), QStringLiteral("A1"));
        EXPECT_EQ(form->startTime(), QStringLiteral("08:00"));
        // Alerts that do not pop are dismissed here; the popping case's alert is left for the tap
        // after the loop.
        if (!c.pops)
            probes::tapAlertAction(QStringLiteral("确定"));
    }
    probes::tapAlertAction(QStringLiteral("确定"));
    // After that tap the form is either deleted or no longer on top.
    EXPECT_TRUE(probes::waitUntil([&] { return !form || nav->topViewController() != form; }, probes::kWaitCeilingMs));
}

TEST_F(ChuqingFormTest, AnOlderPicksLateReplyIsDropped)
{
    openForm();
    // Only the first pick's reply is delayed; the second answers at once and arrives first.
    server.setDelay(path(kHours), 400);
    pickShift(QStringLiteral("全  天"), QStringLiteral("A1"), false);
    server.setDelay(path(kHours), 0);
    pickShift(QStringLiteral("上半天"), QStringLiteral("B2"), false);
    // Waits for every reply, the late one included, so the final text shows that the late reply
    // was dropped.
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(form->shiftText(), QStringLiteral("上半天  B2 (B2-dc)"));
    EXPECT_EQ(form->hoursText(), QStringLiteral("4"));
}

// The steps accumulate on one form. Each fixes the check that failed before it, so the next tap
// must show the next message in order.
TEST_F(ChuqingFormTest, ChecksRunInOrder)
{
    openForm();
    struct Case {
        std::function<void(Form&)> step;
        const char* message;
    };
    const Case cases[] = {
        {[](Form&) {}, "出勤事由不可为空"},
        {[](Form& f) { f.reasonRow()->text = QStringLiteral("盘点"); }, "出勤日期不可为空"},
        {[](Form& f) { f.dateRow()->subTitle = QStringLiteral("2026/12/19"); }, "时段班别不可为空"},
        {[](Form& f) { f.shiftRow()->subTitle = QStringLiteral("x"); }, "起讫时间为空，请重新挑选时段班别"},
        {[](Form& f) { f.timeRow()->subTitle = QStringLiteral("x"); }, "出勤时数为空，请重新挑选时段班别"},
        {[](Form& f) { f.hoursRow()->subTitle = QStringLiteral("8"); }, "请挑选复核人员"},
        {[](Form& f) { f.selectChangyong({QStringLiteral("李四")}); }, "最后一位复核人员不是单位主管 王主管，请重新挑选"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.step(*form);
        probe::tap(form->sendButton());
        EXPECT_TRUE(probes::waitUntil([&] { return ui::Toast::lastMessage() == QString::fromUtf8(c.message); }, probes::kWaitCeilingMs));
    }
    // No step may reach the create request.
    EXPECT_EQ(countTo(kCreate), 0);
}

TEST_F(ChuqingFormTest, ASendWhileTheHoursRequestRunsCarriesTheLastGoodValues)
{
    openForm();
    fillAll();
    // The hours request for the next pick is held unanswered for the rest of the test.
    server.hang(path(kHours));
    pickShift(QStringLiteral("下半天"), QStringLiteral("B2"), false);
    server.replyJson(path(kCreate), {{"code", 1}, {"frmname", "排休公休出勤申请单"}, {"frmno", "CQ7"}});
    send();
    ASSERT_TRUE(waitForRequest(kCreate));
    const Json body = server.lastRequest().json();
    // The body carries the full-day pick made in fillAll, not the pending pick. flag is "0" on a
    // first send.
    EXPECT_EQ(body.value("selrang", ""), "2");
    EXPECT_EQ(body.value("D", ""), "A1");
    EXPECT_EQ(body.value("DC", ""), "A1-dc");
    EXPECT_EQ(body.value("startTime", ""), "08:00");
    EXPECT_EQ(body.value("endTime", ""), "17:00");
    EXPECT_EQ(body.value("hours", ""), "8");
    EXPECT_EQ(body.value("overTimeDate", ""), "2026/12/19");
    EXPECT_EQ(body.value("deptflow", ""), "李四,王主管");
    EXPECT_EQ(body.value("flag", ""), "0");
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("排休公休出勤申请单开立成功"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：CQ7"));
}

TEST_F(ChuqingFormTest, OverTheLimitAsksBeforeSendingAgain)
{
    // Runs once cancelling and once confirming, each on a new form and with a cleared request log.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "确定" : "取消");
        server.clearRequests();
        openForm();
        fillAll();
        // The first create reply has no form number and brings the limit prompt; replyJson answers
        // any later send.
        server.enqueueJson(path(kCreate), {{"code", 1}, {"msg", ""}, {"sign", "0"}});
        server.replyJson(path(kCreate), {{"code", 1}, {"frmname", "出勤单"}, {"frmno", "CQ8"}, {"sign", "0"}});
        send();
        ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == Form::kLimitTitle; }, probes::kWaitCeilingMs));
        if (!confirm) {
            probes::tapAlertAction(QStringLiteral("取消"));
            probes::flushEvents();
            // Cancelling re-enables send and sends nothing more.
            EXPECT_TRUE(form->sendButton()->isEnabled());
            EXPECT_EQ(countTo(kCreate), 1);
            continue;
        }
        probes::tapAlertAction(QStringLiteral("确定"));
        ASSERT_TRUE(waitForRequest(kCreate, 2));
        // Confirming resends with flag "1" and the same reason.
        EXPECT_EQ(server.lastRequest().json().value("flag", ""), "1");
        EXPECT_EQ(server.lastRequest().json().value("reason", ""), "年终盘点");
        ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("出勤单开立成功"); }, probes::kWaitCeilingMs));
    }
}

// Only a supervisor name equal to the user's own takes the supervisor's create path and hides the
// reviewer row. A longer name that merely starts the same way keeps the normal path.
TEST_F(ChuqingFormTest, SupervisorPathOnlyForAnExactMatch)
{
    struct Case {
        const char* domainzg;
        const char* path;
        bool reviewerShown;
    };
    for (const Case& c : {Case{"张三/经理", "/notescq/notescreatedwzgCQD", false},
                          Case{"张三丰/经理", "/notescq/notescreateCQD", true}}) {
        SCOPED_TRACE(c.domainzg);
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", c.domainzg}});
        server.replyJson(path(c.path), {{"code", 1}, {"frmno", "CQ9"}});
        openForm();
        EXPECT_EQ(form->isRowShown(form->reviewerRow()), c.reviewerShown);
        // A hidden row keeps its place as a blank band instead of being removed.
        EXPECT_EQ(form->isRowBlank(form->reviewerRow()), !c.reviewerShown); // its band stays
        form->reasonRow()->text = QStringLiteral("盘点");
        form->dateRow()->subTitle = QStringLiteral("2026/12/19");
        pickShift(QStringLiteral("全  天"), QStringLiteral("A1"));
        // The normal path still needs a reviewer list ending in the supervisor before send passes
        // its checks.
        if (c.reviewerShown)
            form->selectChangyong({QStringLiteral("张三丰")});
        send();
        EXPECT_TRUE(waitForRequest(c.path));
    }
}

TEST_F(ChuqingFormTest, SlashOnlySupervisorAndFailedShiftsGiveOneAlertEach)
{
    // Slashes alone leave no name before the slash, which the form treats as no supervisor.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "//"}});
    openForm(false);
    ASSERT_TRUE(probes::waitUntil([] {
        return probes::alertMessage() == QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!");
    }, probes::kWaitCeilingMs));
    probes::tapAlertAction(QStringLiteral("确定"));
    // Confirming that alert pops the form.
    EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() != form; }, probes::kWaitCeilingMs));

    // A failed shift load only says why; the form stays and no supervisor is asked.
    server.clearRequests();
    server.replyJson(path("/notescq/getScheduleDefineDWSA01"), {{"code", 0}, {"msg", "无排班"}});
    openForm(false);
    // The failed shift load shows the server's msg.
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertMessage() == QStringLiteral("无排班"); }, probes::kWaitCeilingMs));
    probes::tapAlertAction(QStringLiteral("确定"));
    probes::flushEvents();
    EXPECT_EQ(nav->topViewController(), form.data());
    // The supervisor is asked for only after the shifts load, so a failed load never requests it.
    EXPECT_EQ(countTo("/common/getDeptManager"), 0);
}

TEST_F(ChuqingFormTest, APastedLongReasonIsCutToFortyFive)
{
    openForm();
    ASSERT_TRUE(form->reasonRow()->hasCell());
    ui::TextView* view = form->reasonRow()->cell()->textView();
    view->setFocus();
    // Pastes 100000 characters to check that the cut holds far past the limit.
    probe::paste(view, QString(100000, QLatin1Char('x')));
    probes::flushEvents();
    // The text is cut to 45, the counter shows 45/45 and a toast names the limit.
    EXPECT_EQ(form->reasonText().size(), 45);
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));
}

TEST_F(ChuqingFormTest, DetailShowsTheFormReadOnly)
{
    // Sixty copies of one character, longer than the form's limit, to check that detail mode still
    // shows every line.
    const QString longReason(60, QChar(0x5B57));
    struct Case {
        const char* selrang;
        QString shift;
        QString reason;
    };
    // selrang "2" and "0" name the span in the shift text, while an unknown code such as "7"
    // leaves the text empty.
    for (const Case& c : {Case{"2", QStringLiteral("全  天  A1 (08-17)"), QStringLiteral("短")},
                          Case{"0", QStringLiteral("上半天  A1 (08-17)"), longReason},
                          Case{"7", QString(), QString()}}) {
        SCOPED_TRACE(c.selrang);
        nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
        form = new Form;
        form->setFormType(app::FormType::detail);
        app::ChuqingData record;
        record.frmno = QStringLiteral("CQ5");
        record.frmstate = QStringLiteral("已核准");
        record.reason = c.reason;
        record.selrang = QString::fromLatin1(c.selrang);
        record.d = QStringLiteral("A1");
        record.dc = QStringLiteral("08-17");
        record.starttime = QStringLiteral("08:00");
        form->setDetailRecord(record);
        nav->push(form, false);
        probes::flushEvents();
        EXPECT_EQ(form->title(), QStringLiteral("CQ5"));
        EXPECT_EQ(form->shiftText(), c.shift);
        // With no end time the time text keeps its separator and leaves the end empty.
        EXPECT_EQ(form->timeText(), QStringLiteral("08:00 - "));
        EXPECT_TRUE(probes::showsEveryLine(form->reasonRow()->cell()->textViewView()));
        EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
        // The reviewer row, last of the nine, stays in place as a blank band.
        EXPECT_EQ(form->formMaker()->numberOfRows(), 9);
        EXPECT_TRUE(form->isRowBlank(form->reviewerRow()));
        EXPECT_EQ(form->sendButton(), nullptr);
        // A detail record with a number never loads shifts.
        EXPECT_EQ(countTo("/notescq/getScheduleDefineDWSA01"), 0);
    }

    // A listed form without a number loads the shifts and then the supervisor, as a new form does;
    // its rows stay read-only.
    nav = new ui::NavigationController(new ui::ViewController);
    window->setRootViewController(nav);
    form = new Form;
    form->setFormType(app::FormType::detail);
    // An empty record has no number, so the form loads like a new one: a default title, shifts
    // then supervisor, and no progress indicator. It still stays read-only.
    form->setDetailRecord(app::ChuqingData{});
    nav->push(form, false);
    ASSERT_TRUE(probes::waitUntil([&] { return form && form->zhuguan() == QStringLiteral("王主管"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->title(), QStringLiteral("填写出勤单"));
    EXPECT_EQ(countTo("/notescq/getScheduleDefineDWSA01"), 1);
    EXPECT_EQ(countTo("/common/getDeptManager"), 1);
    EXPECT_FALSE(probes::hudShown(form->view()));
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
    EXPECT_EQ(form->sendButton(), nullptr);
}

// The date sheet offers today to the last day of next year: at a year's end that is one year
// ahead, from New Year's Day almost two.
TEST_F(ChuqingFormTest, DateSheetRunsFromTodayToTheEndOfNextYear)
{
    openForm();
    // The clock is set before each tap, so the sheet's range comes from the date current when it
    // opens.
    ManualClock clock;
    struct Case {
        QDate today;
        QDate last;
    };
    for (const Case& c : {Case{QDate(2026, 12, 31), QDate(2027, 12, 31)}, Case{QDate(2027, 1, 1), QDate(2028, 12, 31)}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        clock.setDateTime(QDateTime(c.today, QTime(12, 0)));
        const auto at = form->formMaker()->indexPathOf(form->dateRow());
        ASSERT_TRUE(at);
        // Selecting the date row through the table's delegate opens the date sheet as a tap would.
        form->tableView()->delegate()->didSelect(*form->tableView(), *at);
        probes::flushEvents();
        auto* sheet = probes::topScreenAs<ui::DatePickerSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->wheel()->minimumDate().toString(Qt::ISODate), c.today.toString(Qt::ISODate));
        EXPECT_EQ(sheet->wheel()->maximumDate().toString(Qt::ISODate), c.last.toString(Qt::ISODate));
        // The last day offered is taken as it is.
        sheet->wheel()->setDate(c.last);
        sheet->confirm();
        probes::flushEvents();
        // A confirmed date is shown in the form's yyyy/MM/dd format.
        EXPECT_EQ(form->dateText(), c.last.toString(QStringLiteral("yyyy/MM/dd")));
    }
}

} // namespace
