/*
 * Runs the overtime form end to end through JiabanFormTest: opening each formmain variant, picking
 * dates and spans, and sending. It covers the minute arithmetic, the order of the send checks and
 * the time rule of each variant. It also covers how the supervisor text decides whether the
 * reviewer row shows, and how create replies lead to success, a retry with flag "1" or a kept
 * form. The detail mode builds the same rows read-only from a record. The last two tests drive the
 * reason text view directly to check the 45-character cut and the console lines the form logs.
 */
#include "form_fixture.h"

#include "app/formmakers/TextFieldButtonRow.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"
#include "support/TextViewProbes.h"
#include "support/WaitProbes.h"

namespace {

using Form = app::JiabanSendViewController;

TEST_F(JiabanFormTest, EachVariantOpensWithItsTitleDateAndDefaults)
{
    struct Case {
        const char* formmain;
        const char* title;
        const char* formName;
        bool today;
    };
    // formmain "0" opens with today's date filled in; "1" opens with the date empty.
    const Case cases[] = {{"0", "填写加班单", "加班申请单", true}, {"1", "填写加班日报表", "加班日报表", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formmain);
        openForm(QString::fromUtf8(c.formmain));
        EXPECT_EQ(form->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->formNameRow()->title, QString::fromUtf8(c.formName));
        EXPECT_EQ(form->dateText(), c.today ? dateText(0) : QString());
        // Both variants default to 17:00–20:30: 3 h 30 min, hence 210.
        EXPECT_EQ(form->spanText(), QStringLiteral("17:00  -  20:30"));
        EXPECT_EQ(form->minutesText(), QStringLiteral("210"));
        // The subtitle counts characters against the 45 limit that the reason tests below
        // exercise.
        EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("0/45"));
        EXPECT_TRUE(probes::waitUntil([&] { return form->companyNameRow()->title == QStringLiteral("示例公司"); }));
        ASSERT_FALSE(server.requestsTo(path("/common/getfromName")).isEmpty());
        // Both variants send the same tableName to getfromName.
        EXPECT_EQ(server.requestsTo(path("/common/getfromName")).back().form().value(QStringLiteral("tableName")),
                  QStringLiteral("jiabanshenqing"));
    }
}

TEST_F(JiabanFormTest, MinutesFollowTheSpanOverMidnight)
{
    // An end before the start wraps past midnight: 22:00 to 24:00 is 120 minutes, plus 90 to
    // 01:30, gives 210. Equal times give 0, not a full day, and an unparsable time gives nullopt.
    EXPECT_EQ(Form::overtimeMinutes(QStringLiteral("22:00"), QStringLiteral("01:30")), 210);
    EXPECT_EQ(Form::overtimeMinutes(QStringLiteral("09:15"), QStringLiteral("09:15")), 0);
    EXPECT_EQ(Form::overtimeMinutes(QStringLiteral("08:00"), QStringLiteral("17:00")), 540);
    EXPECT_EQ(Form::overtimeMinutes(QStringLiteral("x"), QStringLiteral("17:00")), std::nullopt);

    openForm(QStringLiteral("0"));
    pickSpan(QStringLiteral("22:00"), QStringLiteral("01:30"));
    EXPECT_EQ(form->spanText(), QStringLiteral("22:00  -  01:30"));
    EXPECT_EQ(form->minutesText(), QStringLiteral("210"));
    // Start cancelled: nothing changes.
    form->showStartTimePicker();
    form->timePicker()->cancel();
    probes::flushEvents();
    // Cancelling the start sheet leaves both ends and the minutes as they were.
    EXPECT_EQ(form->startTime(), QStringLiteral("22:00"));
    EXPECT_EQ(form->minutesText(), QStringLiteral("210"));
}

TEST_F(JiabanFormTest, AStartPickedStaysWhenTheEndIsCancelled)
{
    openForm(QStringLiteral("1"));
    // Only the start changes, to 18:00 against the default 20:30: 150 minutes.
    pickSpan(QStringLiteral("18:00"), QString());
    EXPECT_EQ(form->spanText(), QStringLiteral("18:00  -  20:30"));
    EXPECT_EQ(form->minutesText(), QStringLiteral("150"));
}

TEST_F(JiabanFormTest, PicksSurviveTheRowsBeingDrawnAgain)
{
    openForm(QStringLiteral("1"));
    pickDate(-1);
    pickSpan(QStringLiteral("08:00"), QStringLiteral("17:00"));
    // Scrolled out and back: the rows are asked again and show what was picked.
    form->formMaker()->reload();
    probes::flushEvents();
    for (app::LabelRow* row : {form->selectdateRow(), form->selecthmRow(), form->chuqinghourRow()})
        row->update();
    // The static_cast assumes the date and minutes rows are drawn by LabelCell.
    auto* dateCell = static_cast<app::LabelCell*>(form->selectdateRow()->cellInstance());
    EXPECT_EQ(dateCell->subTitleLabel()->text(), dateText(-1));
    auto* minutesCell = static_cast<app::LabelCell*>(form->chuqinghourRow()->cellInstance());
    // 08:00 to 17:00 is 9 h, hence 540.
    EXPECT_EQ(minutesCell->subTitleLabel()->text(), QStringLiteral("540"));
}

TEST_F(JiabanFormTest, ChecksRunInOrderWithEachVariantsTimeRule)
{
    struct Case {
        const char* what;
        const char* formmain;
        // The picks happen at noon, and the clock moves to nowHour:nowMinute only just before
        // sending.
        int dayOffset;       // the form's date from today
        const char* start;
        const char* end;
        int nowHour, nowMinute;
        const char* outcome;  // toast, or "confirm"
    };
    // formmain "0" fails once now reaches the start on the same day (17:00 fails, 16:59 passes),
    // and a later day passes even with the end before the start. formmain "1" fails until now is
    // strictly past the end (20:30 fails, 20:31 passes) and rejects a start equal to the end.
    // Begun the day before and ending 01:00, it fails at 01:00 and passes at 01:01.
    const Case cases[] = {
        {"application at its start", "0", 0, "17:00", "20:30", 17, 0, "加班开始时间小于当前时间，请重新挑选起讫时间"},
        {"application a minute before", "0", 0, "17:00", "20:30", 16, 59, "confirm"},
        {"application another day", "0", 1, "08:00", "07:00", 23, 0, "confirm"},
        {"report ends now", "1", 0, "17:00", "20:30", 20, 30, "加班结束时间大于当前时间，请重新挑选起讫时间"},
        {"report ended", "1", 0, "17:00", "20:30", 20, 31, "confirm"},
        {"report start equals end", "1", 0, "17:00", "17:00", 23, 0, "加班开始时间大于结束时间，请重新挑选起讫时间"},
        {"report over midnight, ends now", "1", -1, "22:00", "01:00", 1, 0, "跨天加班结束时间大于当前时间，请重新挑选起讫时间"},
        {"report over midnight, ended", "1", -1, "22:00", "01:00", 1, 1, "confirm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset to noon before opening, since the previous case left the clock at its own send
        // time.
        setNow(12, 0);
        openForm(QString::fromUtf8(c.formmain));
        typeReason(QStringLiteral("   "));   // blanks pass the reason check
        pickDate(c.dayOffset);
        pickSpan(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        // The supervisor from SetUp goes last, as the reviewer check requires.
        form->selectChangyong({QStringLiteral("李四"), QStringLiteral("王主管")});
        setNow(c.nowHour, c.nowMinute);
        EXPECT_EQ(sendOutcome(), QString::fromUtf8(c.outcome));
    }
}

TEST_F(JiabanFormTest, EmptyFieldsAndReviewersFailInOrder)
{
    openForm(QStringLiteral("1"));
    // Each send stops at the first failed check: reason, then date, then reviewers chosen, then
    // the last reviewer being the supervisor.
    EXPECT_EQ(sendOutcome(), QStringLiteral("加班事由不可为空"));
    typeReason(QStringLiteral("盘点"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("加班日期不可为空"));
    pickDate(-1);
    EXPECT_EQ(sendOutcome(), QStringLiteral("请挑选复核人员"));
    form->selectChangyong({QStringLiteral("王主管"), QStringLiteral("李四")});
    // The supervisor named first is rejected; only the last position counts.
    EXPECT_EQ(sendOutcome(), QStringLiteral("最后一位复核人员不是单位主管 王主管，请重新挑选"));
    form->selectChangyong({QStringLiteral("李四"), QStringLiteral("王主管")});
    // Reviewers are joined with a comma and no space.
    EXPECT_EQ(form->reviewersText(), QStringLiteral("李四,王主管"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("confirm"));
}

TEST_F(JiabanFormTest, OnlyTheExactSupervisorHasTheReviewerRowBlanked)
{
    struct Case {
        const char* domainzg;
        bool rowShown;
    };
    // The row is hidden only when the first non-empty part of domainzg equals the signed-in user's
    // name. A longer name starting with it is not a match, and the leading empty parts of "//…"
    // are skipped.
    for (const Case& c : {Case{"张三/经理", false}, Case{"张三丰/张三", true}, Case{"//张三", false}}) {
        SCOPED_TRACE(c.domainzg);
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", c.domainzg}});
        openForm(QStringLiteral("0"));
        EXPECT_EQ(form->isRowShown(form->reviewerRow()), c.rowShown);
        // Hidden, the row keeps its band: nothing below moves up.
        EXPECT_EQ(form->isRowBlank(form->reviewerRow()), !c.rowShown);
    }
    // A text of "/" only names nobody: the closing alert.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "/"}});
    // No wait for zhuguan, because it is never filled here.
    openForm(QStringLiteral("0"), false);
    EXPECT_TRUE(waitForAlert(QStringLiteral("提示")));
    EXPECT_EQ(probes::alertMessage(), app::FormBaseViewController::kNoSupervisorMessage);
}

TEST_F(JiabanFormTest, TheSupervisorFilesUnderTheirOwnNameAndTheHiddenFieldStaysEmpty)
{
    // The first non-empty part, after a leading '/', becomes zhuguan, and that equals the
    // signed-in user, so the reviewer row hides.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "/张三/经理"}});
    openForm(QStringLiteral("1"));
    EXPECT_EQ(form->zhuguan(), QStringLiteral("张三"));
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
    typeReason(QStringLiteral("盘点"));
    pickDate(-1);
    // A code 0 reply is shown as a toast with its msg.
    server.replyJson(path("/notesjbsq/notescreateJBSQD"), {{"code", 0}, {"msg", "服务器忙"}});
    form->saveAndSend();
    // Confirms the confirmation alert that saveAndSend raises once the checks pass.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForToast(QStringLiteral("服务器忙")));
    // deptflow carries zhuguan even though no reviewers were chosen.
    EXPECT_EQ(server.lastRequest().json().value("deptflow", "?"), "张三");
    EXPECT_EQ(form->reviewersText(), QString());
    // The next try passes the checks again and sends the first sending anew.
    server.replyJson(path("/notesjbsq/notescreateJBSQD"), {{"code", 1}, {"frmname", "加班日报表"}, {"frmno", "JB7"}});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班日报表开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：JB7"));
    EXPECT_EQ(server.lastRequest().json().value("flag", "?"), "0");
}

TEST_F(JiabanFormTest, OverTheLimitASecondSendingCarriesFlagOne)
{
    openForm(QStringLiteral("0"));
    typeReason(QStringLiteral("上限测试"));
    pickDate(1);
    // Sets the lianban box, sent as allWork "1".
    form->toggleLianban();
    form->selectChangyong({QStringLiteral("王主管")});
    // sign "0" marks the limit reached, so the form raises kLimitTitle instead of success.
    server.replyJson(path("/notesjbsq/notescreateJBSQD"), {{"code", 1}, {"sign", "0"}});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(Form::kLimitTitle));
    const Json first = server.lastRequest().json();
    EXPECT_EQ(first.value("flag", "?"), "0");
    // formmain "0" is sent as frm "1".
    EXPECT_EQ(first.value("frm", "?"), "1");
    EXPECT_EQ(first.value("allWork", "?"), "1");
    EXPECT_EQ(first.value("overTimeDate", "?"), dateText(1).toStdString());
    EXPECT_EQ(first.value("deptflow", "?"), "王主管");
    server.replyJson(path("/notesjbsq/notescreateJBSQD"),
                     {{"code", 1}, {"sign", "0"}, {"frmname", "加班申请单"}, {"frmno", "JB8"}});
    // Confirming the limit alert sends the same form again, now with flag "1".
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // The second reply is taken as filed whatever its sign.
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班申请单开立成功")));
    EXPECT_EQ(server.lastRequest().json().value("flag", "?"), "1");
    // One first sending plus one retry; no further request is made.
    EXPECT_EQ(countTo("/notesjbsq/notescreateJBSQD"), 2);
}

TEST_F(JiabanFormTest, AMistypedCreateReplyKeepsEveryEntry)
{
    openForm(QStringLiteral("1"));
    typeReason(QStringLiteral("盘点"));
    pickDate(-1);
    form->selectChangyong({QStringLiteral("王主管")});
    // frmno as a number fails decoding, so the form reports a data error instead of success.
    server.replyJson(path("/notesjbsq/notescreateJBSQD"), {{"code", 1}, {"frmno", 12}});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForToast(QStringLiteral("数据错误!!!")));
    // After the failure the send button works again and every entry is kept for another try.
    EXPECT_TRUE(form->sendButton()->isEnabled());
    EXPECT_EQ(form->reasonText(), QStringLiteral("盘点"));
    EXPECT_EQ(form->dateText(), dateText(-1));
    EXPECT_EQ(form->reviewersText(), QStringLiteral("王主管"));
}

TEST_F(JiabanFormTest, ADetailShowsTheRecordReadOnly)
{
    struct Case {
        const char* what;
        app::JiabanData record;
        const char* title;
        const char* formName;
        bool lianban;
        bool asksSupervisor;
    };
    app::JiabanData application;
    application.frmno = QStringLiteral("JB1");
    // This exact form name marks the record as an application, which sets the form name row.
    application.form = QStringLiteral("frmOverTimeApply");
    application.allwork = QStringLiteral("1");
    application.starttime = QStringLiteral("17:00");
    application.endtime = QStringLiteral("20:30");
    application.totaltime = QStringLiteral("210");
    app::JiabanData unnumbered;
    unnumbered.allwork = QStringLiteral("0");
    // A numbered record titles the screen with its frmno, and an unnumbered one uses the variant's
    // title. Only the unnumbered one fetches the supervisor.
    const Case cases[] = {{"numbered application", application, "JB1", "加班申请单", true, false},
                          {"unnumbered report", unnumbered, "填写加班日报表", "加班日报表", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = countTo("/common/getDeptManager");
        opener = new ui::ViewController;
        nav = new ui::NavigationController(opener);
        window->setRootViewController(nav);
        auto* screen = new Form;
        // The type and the record are set before the push, so the rows are built read-only from
        // the record.
        screen->setFormType(app::FormType::detail);
        screen->setDetailRecord(c.record);
        nav->push(screen, false);
        form = screen;
        // Waits on the company name, not zhuguan, since a numbered detail never asks for the
        // supervisor.
        ASSERT_TRUE(probes::waitUntil([&] { return !form->companyname().isEmpty(); }, probes::kWaitCeilingMs));
        EXPECT_EQ(form->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->formNameRow()->title, QString::fromUtf8(c.formName));
        EXPECT_EQ(form->isRowShown(form->checkGroupRow()), c.lianban);
        // Every row keeps its place; what is not shown is a blank band.
        EXPECT_EQ(form->formMaker()->numberOfRows(), 10);
        EXPECT_EQ(form->isRowBlank(form->checkGroupRow()), !c.lianban);
        EXPECT_TRUE(form->isRowBlank(form->reviewerRow()));
        EXPECT_TRUE(form->isRowBlank(form->formMaker()->lastRowMaker().get()));
        EXPECT_FALSE(form->sendButton());
        // Compares request counts, because the fixture's supervisor reply stays registered across
        // cases.
        EXPECT_EQ(countTo("/common/getDeptManager") > before, c.asksSupervisor);
        if (c.lianban) {
            // The detail span uses single spaces around the dash, unlike the double spaces of the
            // editable form.
            EXPECT_EQ(form->spanText(), QStringLiteral("17:00 - 20:30"));
            EXPECT_TRUE(form->lianbanChecked());
            EXPECT_FALSE(form->checkGroupRow()->enabled());
        }
        EXPECT_FALSE(form->reasonRow()->enabled());
        EXPECT_TRUE(probes::showsEveryLine(form->reasonRow()->cell()->textViewView()));
        form->showDatePicker();
        // In detail mode showDatePicker opens no sheet.
        EXPECT_FALSE(form->datePicker());
    }
}

// Over the limit a paste keeps what fits where it goes; Return adds a line and editing goes on.
TEST_F(JiabanFormTest, TheReasonCutsAPasteWhereItGoesAndTakesReturnAsALine)
{
    openForm(QStringLiteral("0"));
    ui::TextView* reason = form->reasonRow()->cell()->textViewView();
    // The reason view is enabled directly so keys and pastes reach it.
    reason->setUserInteractionEnabled(true);
    reason->becomeFirstResponder();
    // 43 of the 45 characters, leaving room for two.
    probe::type(reason, QString(43, u'由'));
    reason->setSelectedRange({1, 0});
    ui::Toast::clearRecord();
    // Pasted at position 1 with room for two, "赶交期" is cut to "赶交" in place, not at the end, and
    // the toast reports the limit.
    probe::paste(reason, QStringLiteral("赶交期"));
    probes::flushEvents();
    const QString pasted = QStringLiteral("由赶交") + QString(42, u'由');
    EXPECT_EQ(form->reasonText(), pasted);
    EXPECT_EQ(reason->text(), pasted);
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));

    // The caret goes after "交". Backspace drops it (44 characters), and Return adds a newline as
    // the 45th, with focus kept.
    reason->setSelectedRange({3, 0});
    probe::pressBackspace(reason);
    probe::pressReturn(reason);
    probes::flushEvents();
    EXPECT_TRUE(reason->isFirstResponder());
    EXPECT_EQ(form->reasonText(), QStringLiteral("由赶\n") + QString(42, u'由'));
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("45/45"));
}

TEST_F(JiabanFormTest, TheConsoleNotesTheReviewerButtonsTheSpanTheLimitAndTheListedAllwork)
{
    QStringList console;
    // Collects every log line; the sink is cleared below before console goes out of scope.
    platform::log::setSink([&console](const QString& line) { console << line; });
    openForm(QStringLiteral("1"));
    auto* reviewers = static_cast<app::TextFieldButtonCell*>(form->reviewerRow()->cellInstance());
    form->selectChangyong({QStringLiteral("王主管")});
    // The left reviewer button clears the chosen reviewers.
    reviewers->leftButton()->sendActions();
    EXPECT_EQ(form->reviewersText(), QString());
    // The right button pushes another screen, which is popped before going on.
    reviewers->rightButton()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return probes::topScreen() != form; }));
    nav->pop(false);
    probes::flushEvents();
    // selectSpan opens the time sheet, which is cancelled at once, leaving the span unchanged.
    form->selectSpan();
    ASSERT_TRUE(form->timePicker());
    form->timePicker()->cancel();
    probes::flushEvents();

    // Each cut at the limit is noted once: a typed character and a committed composition.
    ui::TextView* reason = form->reasonRow()->cell()->textViewView();
    reason->setUserInteractionEnabled(true);
    reason->becomeFirstResponder();
    probe::type(reason, QString(45, u'由'));
    // Typing up to the limit logs nothing.
    EXPECT_EQ(console.count(QStringLiteral("字数限制45")), 0);
    probe::type(reason, QStringLiteral("多"));
    probe::setPreedit(reason, QStringLiteral("duo"));
    // One log for the typed character and one for the committed composition; the preedit alone
    // adds none.
    probe::commit(reason, QStringLiteral("多"));
    probes::flushEvents();
    EXPECT_EQ(form->reasonText(), QString(45, u'由'));
    EXPECT_EQ(console.count(QStringLiteral("字数限制45")), 2);

    app::JiabanData record;
    record.frmno = QStringLiteral("JB3");
    record.allwork = QStringLiteral("0");
    auto* listed = new Form;
    listed->setFormType(app::FormType::detail);
    listed->setDetailRecord(record);
    nav->push(listed, false);
    // Pushing the detail record logs its allwork value.
    probes::flushEvents();
    // Cleared while console still exists, so the lambda's reference never dangles.
    platform::log::setSink({});
    for (const char* line : {"点击了左侧按钮", "点击了右侧按钮", "点击了文本的Cell", "allwork = 0"})
        EXPECT_TRUE(console.contains(QString::fromUtf8(line))) << line;
}

} // namespace
