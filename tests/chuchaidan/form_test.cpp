/*
 * Covers the trip form end to end through the fixture's helpers. It tests the date bounds across a
 * year end, picking a moment as a date then a time, the day-count checks and stale replies, and
 * filing the agent with the server. It also tests the send checks in their fixed order and filing,
 * including the relogin alert for code 9 and the two filing paths chosen by the supervisor text.
 * The remaining tests cover picks surviving a redraw, read-only detail mode, the empty agent
 * field, Escape while typing, and the address length limit.
 */
#include "form_fixture.h"

#include "app/formmakers/FormMaker.h"
#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QApplication>
#include <QTest>

namespace {

using Form = app::ChuchaiSendViewController;

TEST_F(ChuchaiFormTest, TheDateSheetsKeepTheirBoundsAcrossTheYearEnd)
{
    const struct {
        const char* what;
        QDate today;
        QString start;
        QDate minimum, maximum;
    } cases[] = {
        // A start: today to the end of the month after next, into the next year.
        {"start in November", QDate(2026, 11, 20), QString(), QDate(2026, 11, 20), QDate(2027, 1, 31)},
        {"start in December", QDate(2026, 12, 13), QString(), QDate(2026, 12, 13), QDate(2027, 2, 28)},
        // An end: from the start, in the start's own year.
        {"end after a December start", QDate(2026, 12, 13), "2026/12/30", QDate(2026, 12, 30), QDate(2027, 2, 28)},
        {"end after a start next year", QDate(2026, 12, 13), "2027/01/05", QDate(2027, 1, 5), QDate(2027, 3, 31)},
        {"end before any start", QDate(2026, 12, 13), "", QDate(2026, 12, 13), QDate(2027, 2, 28)},
        {"end after a start that does not read", QDate(2026, 12, 13), "15/12/2026", QDate(2026, 12, 13), QDate(2027, 2, 28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null start string selects startBounds, and any other start string, even an empty one,
        // selects endBounds. A start that is empty or does not read falls back to today's bounds,
        // which run from today to the last day of the month after next. For example, a November
        // today ends at the end of January of the next year.
        const auto bounds = c.start.isNull() ? Form::startBounds(c.today) : Form::endBounds(c.start, c.today);
        EXPECT_EQ(bounds.first, c.minimum);
        EXPECT_EQ(bounds.second, c.maximum);
    }
    // The sheet opens with them.
    openForm();
    pick(true, QStringLiteral("2027/01/05"), QStringLiteral("08:30"));
    form->pickEndDate();
    ASSERT_TRUE(form->dateTimePick().datePicker());
    // The end sheet's wheel gets the same bounds that endBounds computes from the picked start:
    // from the start to the end of the month after next.
    EXPECT_EQ(form->dateTimePick().datePicker()->wheel()->minimumDate(), QDate(2027, 1, 5));
    EXPECT_EQ(form->dateTimePick().datePicker()->wheel()->maximumDate(), QDate(2027, 3, 31));
    form->dateTimePick().datePicker()->cancel();
    probes::flushEvents();
    // The start's sheet opens again on the date picked before.
    form->pickStartDate();
    ASSERT_TRUE(form->dateTimePick().datePicker());
    // Reopening the start sheet puts the wheel back on the date picked before.
    EXPECT_EQ(form->dateTimePick().datePicker()->wheel()->date(), QDate(2027, 1, 5));
}

TEST_F(ChuchaiFormTest, AMomentIsADateThenATimeAndCancellingTheTimeClearsIt)
{
    openForm();
    pick(true, QStringLiteral("2026/12/15"), QStringLiteral("08:30"));
    EXPECT_EQ(form->startText(), QStringLiteral("2026/12/15 08:30"));
    EXPECT_EQ(form->startdate(), QStringLiteral("2026/12/15"));
    EXPECT_EQ(form->startTime(), QStringLiteral("08:30"));

    // Cancelling the time sheet clears the start date too, not only the time, so a moment is
    // either complete or empty.
    pick(true, QStringLiteral("2026/12/16"), QString());
    EXPECT_EQ(form->startText(), QString());
    EXPECT_EQ(form->startdate(), QString());
    EXPECT_EQ(form->startTime(), QString());
}

TEST_F(ChuchaiFormTest, DaysAreCheckedThenCountedForTheMomentsShown)
{
    openForm();
    // Each call clears the toast record, runs the checks and returns the toast. Failing checks
    // stop before any request is sent.
    const auto outcome = [&] {
        ui::Toast::clearRecord();
        form->calculateDays();
        probes::flushEvents();
        return ui::Toast::lastMessage();
    };
    EXPECT_EQ(outcome(), QStringLiteral("开始日期时间不可为空"));
    pick(true, QStringLiteral("2026/12/15"), QStringLiteral("08:30"));
    EXPECT_EQ(outcome(), QStringLiteral("结束日期时间不可为空"));
    pick(false, QStringLiteral("2026/12/15"), QStringLiteral("08:30"));
    // A start equal to the end is rejected with the same message as a start after the end, so the
    // start must be strictly earlier.
    EXPECT_EQ(outcome(), QStringLiteral("开始时间大于结束时间，请重新挑选起讫时间"));
    pick(false, QStringLiteral("2026/12/15"), QStringLiteral("07:00"));
    EXPECT_EQ(outcome(), QStringLiteral("开始时间大于结束时间，请重新挑选起讫时间"));
    // None of the rejected attempts above sent a day-count request.
    EXPECT_EQ(countTo("/notesccd/setCCdays"), 0);

    pick(false, QStringLiteral("2026/12/17"), QStringLiteral("17:30"));
    calculate();
    EXPECT_EQ(form->daysText(), QStringLiteral("3"));
    const auto sent = server.lastRequest().form();
    // The day-count body uses capitalised keys such as FDate, TTime and OU1.
    EXPECT_EQ(sent.value("FDate"), QStringLiteral("2026/12/15"));
    EXPECT_EQ(sent.value("TTime"), QStringLiteral("17:30"));
    EXPECT_EQ(sent.value("OU1"), QStringLiteral("总公司"));

    // A changed end empties the count, and the send asks for a new one.
    pick(false, QStringLiteral("2026/12/18"), QStringLiteral("17:30"));
    // Picking a new end clears the count, so a stale count is never filed.
    EXPECT_EQ(form->daysText(), QString());
    type(form->reasontextviewRow(), QStringLiteral("拜访"));
    type(form->addresstextviewRow(), QStringLiteral("上海"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("出差天数为空，请点击计算天数"));

    // A count still on its way when the start changes is dropped.
    server.setDelay(path("/notesccd/setCCdays"), 300);
    form->calculateDays();
    pick(true, QStringLiteral("2026/12/16"), QStringLiteral("08:30"));
    ASSERT_TRUE(waitForRequest("/notesccd/setCCdays", 2));
    // The indicator goes with the reply, which changes nothing.
    ASSERT_TRUE(probes::waitUntil([&] { return !probes::hudShown(form->view()); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->daysText(), QString());

    // A failure (code 9 too) is a toast; a mistyped reply leaves the count empty.
    server.setDelay(path("/notesccd/setCCdays"), 0);
    for (const Json& reply : {Json{{"code", 9}, {"msg", "已在其他设备登录"}}, Json{{"code", 1}, {"days", 3}}}) {
        server.replyJson(path("/notesccd/setCCdays"), reply);
        ui::Toast::clearRecord();
        form->calculateDays();
        ASSERT_TRUE(probes::waitUntil([] { return !ui::Toast::lastMessage().isEmpty(); }, probes::kWaitCeilingMs));
        EXPECT_EQ(probes::alertTitle(), QString());
        EXPECT_EQ(form->daysText(), QString());
    }
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("数据错误!!!"));
}

TEST_F(ChuchaiFormTest, TheAgentIsToldToTheServerAtOnce)
{
    openForm();
    // Fewer than two texts change nothing and tell nothing.
    form->selectChangyongagent({QStringLiteral("李四")});
    form->selectChangyongagent({});
    EXPECT_EQ(form->agentText(), QString());
    QTest::qWait(50);
    EXPECT_EQ(countTo("/notes2/Dlrjiandang"), 0);

    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    ASSERT_TRUE(waitForRequest("/notes2/Dlrjiandang"));
    const auto sent = server.lastRequest().form();
    const std::pair<const char*, const char*> keys[] = {
        {"applyName", "张三"}, {"AgentName", "李四"}, {"applyNo", "E001"}, {"applyTitle", "CC10"}, {"OU1", "总公司"}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(sent.value(QString::fromUtf8(key)), QString::fromUtf8(value)) << key;
    EXPECT_EQ(form->agentText(), QStringLiteral("李四"));
    EXPECT_EQ(form->agentmancompany(), QStringLiteral("分公司"));

    // A failed filing says so and keeps the agent.
    server.replyJson(path("/notes2/Dlrjiandang"), {{"code", 0}, {"msg", "代理人登记失败"}});
    form->selectChangyongagent({QStringLiteral("赵六"), QStringLiteral("总公司")});
    ASSERT_TRUE(waitForToast(QStringLiteral("代理人登记失败")));
    EXPECT_EQ(form->agentText(), QStringLiteral("赵六"));

    // The reply is read as a leave record: one whose record values are not texts is a bad reply.
    server.replyJson(path("/notes2/Dlrjiandang"), {{"code", 1}, {"msg", ""}, {"frmno", 5}});
    form->selectChangyongagent({QStringLiteral("孙七"), QStringLiteral("总公司")});
    ASSERT_TRUE(waitForToast(QStringLiteral("数据错误!!!")));
    EXPECT_EQ(form->agentText(), QStringLiteral("孙七"));
}

TEST_F(ChuchaiFormTest, ChecksRunInOrderThenTheFormIsFiled)
{
    openForm();
    EXPECT_EQ(sendOutcome(), QStringLiteral("出差事由不可为空"));
    type(form->reasontextviewRow(), QStringLiteral("客户拜访"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("出差地点不可为空"));
    type(form->addresstextviewRow(), QStringLiteral("上海"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("开始日期时间不可为空"));
    pick(true, QStringLiteral("2026/12/15"), QStringLiteral("08:30"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("结束日期时间不可为空"));
    pick(false, QStringLiteral("2026/12/17"), QStringLiteral("17:30"));
    EXPECT_EQ(sendOutcome(), QStringLiteral("出差天数为空，请点击计算天数"));
    calculate();
    EXPECT_EQ(sendOutcome(), QStringLiteral("职务代理人不可为空"));
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    EXPECT_EQ(sendOutcome(), QStringLiteral("请挑选复核人员"));
    form->selectChangyong({QStringLiteral("王主管"), QStringLiteral("王五")});
    // The reviewers are the right people in the wrong order, which fails the check that the last
    // reviewer is the supervisor.
    EXPECT_EQ(sendOutcome(), QStringLiteral("最后一位复核人员不是单位主管 王主管，请重新挑选"));
    form->selectChangyong({QStringLiteral("王五"), QStringLiteral("王主管")});
    EXPECT_EQ(sendOutcome(), QStringLiteral("confirm"));

    // Code 9 says "登陆" and gives both buttons back with every value kept.
    server.replyJson(path("/notesccd/notescreateCCD"), {{"code", 9}, {"msg", "x"}});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    probes::tapAlertAction(QStringLiteral("确认"));
    probes::flushEvents();
    EXPECT_TRUE(form->jisuandaysRow()->view()->button()->isEnabled());
    EXPECT_TRUE(form->sendButton()->isEnabled());
    EXPECT_EQ(form->reasonText(), QStringLiteral("客户拜访"));

    window->setRootViewController(navigation);
    probes::flushEvents();
    server.replyJson(path("/notesccd/notescreateCCD"), {{"code", 1}, {"frmname", "出差单"}, {"frmno", "CC9"}});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // The send button stays disabled while the filing is in flight.
    EXPECT_FALSE(form->sendButton()->isEnabled());
    ASSERT_TRUE(waitForAlert(QStringLiteral("出差单开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：CC9"));
    const Json body = server.lastRequest().json();
    EXPECT_EQ(body.value("summary", ""), "客户拜访");
    EXPECT_EQ(body.value("place", ""), "上海");
    EXPECT_EQ(body.value("startdate", ""), "2026/12/15");
    EXPECT_EQ(body.value("endTime", ""), "17:30");
    EXPECT_EQ(body.value("days", ""), "3");
    EXPECT_EQ(body.value("agentName", ""), "李四");
    EXPECT_EQ(body.value("AgentManCompany", ""), "分公司");
    // The reviewers are joined with commas in the order they were picked.
    EXPECT_EQ(body.value("deptflow", ""), "王五,王主管");
    probes::tapAlertAction(QStringLiteral("确定"));
    // Confirming the success alert takes the form off the top of the navigation.
    ASSERT_TRUE(probes::waitUntil([&] { return !form || probes::topScreen() != form; }));
}

TEST_F(ChuchaiFormTest, OnlyTheExactSupervisorFilesOnTheSupervisorsPath)
{
    // A supervisor text that only contains the user name keeps the reviewers and the usual path.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "张三丰/经理"}});
    openForm();
    EXPECT_TRUE(form->isRowShown(form->setfuheRow1()));
    fillIn();
    EXPECT_EQ(sendOutcome(), QStringLiteral("最后一位复核人员不是单位主管 张三丰，请重新挑选"));
    // A single reviewer who is the supervisor passes the last-reviewer check.
    form->selectChangyong({QStringLiteral("张三丰")});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notesccd/notescreateCCD"));

    // The exact supervisor, after empty parts: no reviewer row, no reviewers, the other path.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "//张三/经理"}});
    openForm();
    EXPECT_EQ(form->zhuguan(), QStringLiteral("张三"));
    EXPECT_FALSE(form->isRowShown(form->setfuheRow1()));
    EXPECT_TRUE(form->isRowBlank(form->setfuheRow1())); // its band stays, blank
    type(form->reasontextviewRow(), QStringLiteral("拜访"));
    type(form->addresstextviewRow(), QStringLiteral("上海"));
    pick(true, QStringLiteral("2026/12/15"), QStringLiteral("08:30"));
    pick(false, QStringLiteral("2026/12/17"), QStringLiteral("17:30"));
    calculate();
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    form->saveAndSend();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notesccd/notescreatedwzgCCD"));
    EXPECT_EQ(server.lastRequest().json().value("deptflow", "?"), "");

    // Only "/": no supervisor, and the form closes.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "//"}});
    // A text made only of slashes gives no supervisor, so the form shows a notice and closes.
    // openForm therefore does not wait for a supervisor.
    openForm(std::nullopt, false);
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    EXPECT_EQ(probes::alertMessage(), app::FormBaseViewController::kNoSupervisorMessage);
}

TEST_F(ChuchaiFormTest, PicksSurviveTheRowsBeingDrawnAgain)
{
    openForm();
    fillIn();
    // Reloading and redrawing rebuild the cells. The values shown afterwards must come from the
    // controller's own picks, not from the old cells.
    form->formMaker()->reload();
    probes::flushEvents();
    for (app::LabelRow* row : {form->startdatetimeRow(), form->enddatetimeRow(), form->daysRow()})
        row->update();
    form->setagentmanRow()->update();
    const auto subtitle = [](app::LabelRow* row) {
        return static_cast<app::LabelCell*>(row->cellInstance())->subTitleLabel()->text();
    };
    EXPECT_EQ(subtitle(form->startdatetimeRow()), QStringLiteral("2026/12/15 08:30"));
    EXPECT_EQ(subtitle(form->enddatetimeRow()), QStringLiteral("2026/12/17 17:30"));
    EXPECT_EQ(subtitle(form->daysRow()), QStringLiteral("3"));
    auto* agentCell = static_cast<app::TextFieldButtonCell*>(form->setagentmanRow()->cellInstance());
    EXPECT_EQ(agentCell->textField()->text(), QStringLiteral("李四"));
}

TEST_F(ChuchaiFormTest, ADetailShowsTheRecordReadOnly)
{
    app::ChuchaiData record;
    record.frmno = QStringLiteral("CC7");
    record.frmstate = QStringLiteral("已退回");
    record.reason = QStringLiteral("拜访");
    record.address = QStringLiteral("上海");
    record.starttime = QStringLiteral("08:30");
    record.enddate = QStringLiteral("2026/12/17");
    record.days = QStringLiteral("3");
    record.agentman = QStringLiteral("李四");
    // A detail form with a form number does not ask for a supervisor, so openForm is not told to
    // wait for one.
    openForm(record, false);
    // The company name arriving shows that the start-up loads have finished.
    ASSERT_TRUE(probes::waitUntil([&] { return form->companyname() == QStringLiteral("示例公司"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->title(), QStringLiteral("CC7"));
    EXPECT_EQ(countTo("/common/getDeptManager"), 0);
    EXPECT_EQ(form->statelabelRow()->subTitle, QStringLiteral("已退回"));
    // A missing part leaves the joining blank beside the other.
    EXPECT_EQ(form->startText(), QStringLiteral(" 08:30"));
    EXPECT_EQ(form->endText(), QStringLiteral("2026/12/17 "));
    EXPECT_EQ(form->agentText(), QStringLiteral("李四"));
    EXPECT_FALSE(form->isRowShown(form->setfuheRow1()));
    // The reviewer and spacer rows stay in place as blank bands.
    EXPECT_EQ(form->formMaker()->numberOfRows(), 11);
    EXPECT_TRUE(form->isRowBlank(form->setfuheRow1()));
    EXPECT_TRUE(form->isRowBlank(form->formMaker()->lastRowMaker().get()));
    // A detail form has no calculate row and no send button, and picking a start opens no sheet.
    EXPECT_FALSE(form->jisuandaysRow());
    EXPECT_FALSE(form->sendButton());
    form->pickStartDate();
    EXPECT_FALSE(form->dateTimePick().datePicker());

    // Without a form number the supervisor is asked, as for a new form.
    record.frmno.reset();
    openForm(record);
    EXPECT_EQ(form->title(), QStringLiteral("填写出差单"));
    EXPECT_EQ(countTo("/common/getDeptManager"), 1);
}

// Until an agent is picked, the agent row is an empty field as the reviewer row is, in both modes.
TEST_F(ChuchaiFormTest, TheAgentRowIsAnEmptyFieldInBothModes)
{
    // Redraws the agent row before reading its field, so the cell reflects the current state.
    const auto field = [this] {
        form->setagentmanRow()->update();
        return static_cast<app::TextFieldButtonCell*>(form->setagentmanRow()->cellInstance())->textField();
    };
    openForm();
    EXPECT_EQ(field()->text(), QString());
    EXPECT_EQ(field()->placeholder(), QString());

    app::ChuchaiData record;
    record.frmno = QStringLiteral("CC8");
    openForm(record, false);
    EXPECT_EQ(field()->text(), QString());
    EXPECT_EQ(field()->placeholder(), QString());
}

// Typing a reason of two lines at a desk (no keyboard drawn), Escape ends the typing and keeps
// the form with the reason; the next Escape, with nothing edited, leaves the form.
TEST_F(ChuchaiFormTest, EscapeInTheReasonEndsTheTypingAndTheNextLeavesTheForm)
{
    const probe::DeskTyping atADesk;
    const auto escape = [this] { probe::pressEscape(window.get()); };
    openForm();
    QPointer<Form> kept(form);
    const auto path = form->formMaker()->indexPathOf(form->reasontextviewRow());
    ASSERT_TRUE(path);
    probe::tapRow(form->tableView(), *path);
    probes::flushEvents();
    ui::TextView* reason = form->reasontextviewRow()->cell()->textView();
    ASSERT_TRUE(reason->isFirstResponder());
    const QString typed = QStringLiteral("客户拜访\n合同洽谈");
    probe::type(reason, typed);
    ASSERT_EQ(form->reasonText(), typed);

    // The first Escape only ends editing. The form stays on top and the typed text stays in both
    // the form and the view.
    escape();
    ASSERT_TRUE(kept);
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_FALSE(reason->isFirstResponder());
    EXPECT_EQ(form->reasonText(), typed);
    EXPECT_EQ(reason->text(), typed);

    // With nothing being edited, the second Escape leaves the form and the root screen shows
    // again.
    escape();
    EXPECT_TRUE(probes::waitUntil([&] { return !kept || navigation->topViewController() != form; }));
    EXPECT_EQ(navigation->topViewController()->title(), QStringLiteral("根"));
}

TEST_F(ChuchaiFormTest, TheTextsKeepTheirLimitsInWholeCharacters)
{
    openForm();
    auto* view = static_cast<app::TextViewCell*>(form->addresstextviewRow()->cellInstance())->textView();
    view->becomeFirstResponder();
    // A paste far past the limit is cut to 30 characters, the counter shows 30/30, and a toast
    // states the limit.
    probe::paste(view, QString(100000, u'地'));
    probes::flushEvents();
    EXPECT_EQ(form->placeText(), QString(30, u'地'));
    EXPECT_EQ(form->addresstextviewRow()->subTitle, QStringLiteral("30/30"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入30个字"));
}

} // namespace
