/*
 * Exercises the leave form's send and line checks against the fixture's canned server. Each failed
 * check surfaces as a toast, and only a form that passes every check reaches the "确定存档送签吗？"
 * confirmation. The tests fill the form step by step through the fixture's pickers, then call
 * cundangsongqian or collectLeaveLines directly. Request counts on the two create paths show what
 * was sent. The last two tests vary the user name and the getDeptManager reply to show how the
 * supervisor decides both the reviewer row and the create path.
 */
#include "leave_form_fixture.h"

#include "platform/ui/AlertController.h"
#include "support/WaitProbes.h"

namespace {

// Tapping "存档送签" on a form filled one step at a time: each tap shows the first failing
// check, in the fixed order, and sends nothing.
TEST_F(LeaveFormTest, SendChecksRunInOrderAndStopAtTheFirstFailure)
{
    openForm();
    // Clears the toast record first, so each call reads only the message from this send; an empty
    // alert title shows that no confirmation opened.
    const auto expectSendSays = [&](const QString& message) {
        ui::Toast::clearRecord();
        form->cundangsongqian();
        EXPECT_EQ(ui::Toast::lastMessage(), message);
        EXPECT_EQ(probes::alertTitle(), QString());
    };
    expectSendSays(QStringLiteral("代理人不能为空"));
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    expectSendSays(QStringLiteral("第一行请假起始时间不能为空"));
    pickTime(0, true, 1, QStringLiteral("08"), QStringLiteral("00"));
    expectSendSays(QStringLiteral("第一行请假结束时间不能为空"));
    pickTime(0, false, 1, QStringLiteral("08"), QStringLiteral("00"));
    expectSendSays(QStringLiteral("第一行开始时间必须小于结束时间"));
    pickTime(0, false, 2, QStringLiteral("17"), QStringLiteral("30"));   // across days: fine for leave
    expectSendSays(QStringLiteral("第一行请假类型不能为空"));
    pickType(0, QStringLiteral("病假"));
    expectSendSays(QStringLiteral("第一行请假时数不能为空，请点击计算时数"));
    // With a second line in use, the hours check has to name that line too.
    form->changetimelineAction(false);
    fillLine(1, 3, QStringLiteral("事假"));
    // One detail for two lines gives line one 16 hours and leaves line two empty, so the check
    // moves to the second line even though a total is present.
    calculate({QStringLiteral("16")}, QStringLiteral("16"));   // the server answered for one line only
    expectSendSays(QStringLiteral("第二行请假时数不能为空，请点击计算时数"));
    // Both lines now have hours but the total is empty, so the total check is what fails.
    calculate({QStringLiteral("16"), QStringLiteral("8")}, QString());
    expectSendSays(QStringLiteral("请假总时数不能为空，请点击计算时数"));
    // The total is 16 + 8 = 24, which passes, and the checks move on to the reason.
    calculate({QStringLiteral("16"), QStringLiteral("8")}, QStringLiteral("24"));
    expectSendSays(QStringLiteral("请假事由不能为空"));
    form->reasonPicked(QStringLiteral("身体不适"));
    expectSendSays(QStringLiteral("请挑选复核人员"));
    form->selectChangyong({QStringLiteral("王主管"), QStringLiteral("赵六")});
    // Both reviewers are picked, but 王主管, the supervisor from the fixture's reply, is not last.
    expectSendSays(QStringLiteral("最后一位复核人员不是单位主管 王主管，请重新挑选"));
    // With the supervisor moved to last, every check passes.
    form->selectChangyong({QStringLiteral("赵六"), QStringLiteral("王主管")});
    form->cundangsongqian();
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("确定存档送签吗？"));
    EXPECT_EQ(probes::alertActions(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    probes::flushEvents();
    // Cancelling the confirmation sends nothing to either create path.
    EXPECT_EQ(countTo("/notes2/notescreateQJ") + countTo("/notes2/notescreatedwzgQJ"), 0);
}

TEST_F(LeaveFormTest, LineChecksNameTheLineAndCoverOnlyTheLinesInUse)
{
    openForm();
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    fillLine(0, 1);
    // Line 2 filled, then removed: its picks stay behind but are not checked or joined.
    form->changetimelineAction(false);
    fillLine(1, 2);
    form->changetimelineAction(true);
    EXPECT_EQ(form->steppervalued(), 1);
    EXPECT_EQ(form->lineStartText(1), QString());
    EXPECT_EQ(form->line(1).fdate, dateText(2));
    EXPECT_EQ(form->collectLeaveLines(false), std::nullopt);
    EXPECT_EQ(form->startTimeymd(), dateText(1));

    // Added again, the line shows empty and must be picked again.
    form->changetimelineAction(false);
    // A re-added line fails first on its start time, and the message names it by its ordinal,
    // "第二行".
    EXPECT_EQ(form->collectLeaveLines(false), QStringLiteral("第二行请假起始时间不能为空"));
    for (int n = 3; n <= 6; ++n)
        form->changetimelineAction(false);
    // The four adds take the count from 2 to 6; this extra add leaves it at 6, the most the form
    // holds.
    form->changetimelineAction(false);
    EXPECT_EQ(form->steppervalued(), 6);
    for (int i = 1; i < 5; ++i)
        fillLine(i, i + 1);
    pickTime(5, true, 9, QStringLiteral("10"), QStringLiteral("00"));
    pickTime(5, false, 9, QStringLiteral("09"), QStringLiteral("30"));
    EXPECT_EQ(form->collectLeaveLines(false), QStringLiteral("第六行开始时间必须小于结束时间"));
    for (int n = 6; n > 1; --n)
        form->changetimelineAction(true);
    // Five removals take 6 back to 1, and one more still leaves 1.
    form->changetimelineAction(true);
    EXPECT_EQ(form->steppervalued(), 1);
}

TEST_F(LeaveFormTest, AnOutingMayNotCrossDaysOnItsLine)
{
    // formmain "1" opens the form as an outing, with a different title, lines typed "公出" and the
    // outing button bar in place of the leave one.
    openForm(QStringLiteral("1"));
    EXPECT_EQ(form->title(), QStringLiteral("填写公出单"));
    EXPECT_EQ(form->lineTypeText(0), QStringLiteral("公出"));
    EXPECT_FALSE(form->isRowShown(form->leaveBarRow()));
    EXPECT_TRUE(form->isRowShown(form->outingBarRow()));
    // 71 + line is the type picker code that pickType uses; on an outing it opens no list sheet.
    form->selectdate(71);                                   // no type button on an outing
    EXPECT_EQ(form->stringPicker(), nullptr);
    pickTime(0, true, 1, QStringLiteral("08"), QStringLiteral("00"));
    pickTime(0, false, 2, QStringLiteral("09"), QStringLiteral("00"));
    // An end on the next day fails here with "日期不可以跨天", although a leave line accepts it.
    EXPECT_EQ(form->collectLeaveLines(false), QStringLiteral("日期不可以跨天"));
    pickTime(0, false, 1, QStringLiteral("17"), QStringLiteral("00"));
    EXPECT_EQ(form->collectLeaveLines(false), std::nullopt);
    EXPECT_EQ(form->type(), QStringLiteral("公出"));
}

// The reviewer rule, and the path the create request takes: the supervisor's path needs the
// user name to equal the supervisor exactly.
TEST_F(LeaveFormTest, ReviewerRulesAndTheSupervisorPath)
{
    // An empty toast means the send reaches the confirmation, and path names the create endpoint
    // that must receive the request.
    struct Case {
        const char* what;
        const char* domainzg;
        const char* username;
        QStringList reviewers;
        QString toast;          // empty: the send goes ahead
        const char* path;
    };
    const Case cases[] = {
        {"last reviewer is the supervisor", "王主管/经理", "张三", {"赵六", "王主管"}, {}, "/notes2/notescreateQJ"},
        {"no reviewer, applicant is the supervisor", "/王主管", "王主管", {}, {}, "/notes2/notescreatedwzgQJ"},
        {"no reviewer, applicant is not", "王主管", "张三", {}, QStringLiteral("请挑选复核人员"), nullptr},
        {"user name only part of the supervisor's", "王主管", "主管", {"王主管"}, {}, "/notes2/notescreateQJ"},
        {"part of it and no reviewer", "王主管", "主管", {}, QStringLiteral("请挑选复核人员"), nullptr},
        {"empty user name", "王主管", "", {"王主管"}, {}, "/notes2/notescreateQJ"},
        {"last one not the supervisor", "王主管", "张三", {"王主管", "赵六"},
         QStringLiteral("最后一位复核人员不是单位主管 王主管，请重新挑选"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::User::shared().setUsername(QString::fromUtf8(c.username));
        // Replies are set before openForm because the form asks for the supervisor as it opens.
        // Cases that stop at a toast fall back to the default create path.
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", c.domainzg}});
        server.replyJson(path(c.path ? c.path : "/notes2/notescreateQJ"),
                         {{"code", 1}, {"frmname", "请假单"}, {"frmno", "QJ001"}});
        // Clearing the recorded requests limits the counts below to this case.
        server.clearRequests();
        openForm();
        // The reviewer row hides only when the user name equals zhuguan exactly; a name that is
        // only part of it, or an empty one, keeps the row shown.
        const bool supervisor = QString::fromUtf8(c.username) == form->zhuguan();
        EXPECT_EQ(form->isRowShown(form->reviewerRow()), !supervisor);
        fillOneLineLeave();
        if (!c.reviewers.isEmpty())
            form->selectChangyong(c.reviewers);
        ui::Toast::clearRecord();
        form->cundangsongqian();
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(ui::Toast::lastMessage(), c.toast);
            // A failed check sends nothing, so the case ends before any alert is touched.
            continue;
        }
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        ASSERT_TRUE(waitForRequest(c.path, 1));
        EXPECT_EQ(countTo("/notes2/notescreateQJ") + countTo("/notes2/notescreatedwzgQJ"), 1);
        // deptflow carries the reviewers joined by commas in the order they were picked, or an
        // empty string when none were picked.
        EXPECT_EQ(server.requestsTo(path(c.path)).front().json().value("deptflow", "?"),
                  c.reviewers.join(QLatin1Char(',')).toStdString());
        ASSERT_TRUE(waitForAlert(QStringLiteral("请假单开立成功")));
        // Dismissing the success alert and flushing leaves a clean state for the next case's
        // openForm.
        probes::tapAlertAction(QStringLiteral("确定"));
        probes::flushEvents();
    }
}

} // namespace

namespace {

// Reviewers picked while the supervisor is still being looked up go with the reviewer row when
// the reply shows the applicant is the supervisor: nothing hidden can spoil every later send.
TEST_F(LeaveFormTest, ReviewersPickedBeforeASlowSupervisorReplyGoWithTheirRow)
{
    app::User::shared().setUsername(QStringLiteral("王主管"));
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
    // The supervisor reply is held back 400 ms, so reviewers can be picked while zhuguan is still
    // empty.
    server.setDelay(path("/common/getDeptManager"), 400);
    server.replyJson(path("/notes2/notescreatedwzgQJ"), {{"code", 1}, {"frmname", "请假单"}, {"frmno", "QJ9"}});
    // false makes openForm return at once instead of waiting for zhuguan.
    openForm(QStringLiteral("0"), false);
    ASSERT_TRUE(form->zhuguan().isEmpty());
    form->selectChangyong({QStringLiteral("赵六"), QStringLiteral("钱七")});
    ASSERT_EQ(form->reviewersText(), QStringLiteral("赵六,钱七"));
    ASSERT_TRUE(probes::waitUntil([&] { return !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
    // Once the reply shows the user is the supervisor, the row hides and its picks go with it,
    // lastfuhe included.
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
    EXPECT_EQ(form->reviewersText(), QString());
    EXPECT_TRUE(form->selectednumbers().isEmpty());
    EXPECT_EQ(form->lastfuhe(), QString());

    fillOneLineLeave();
    ui::Toast::clearRecord();
    // With no reviewers left behind, the send raises no toast and takes the supervisor path with
    // an empty deptflow.
    form->cundangsongqian();
    EXPECT_TRUE(ui::Toast::lastMessage().isEmpty()) << ui::Toast::lastMessage().toStdString();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notes2/notescreatedwzgQJ", 1));
    EXPECT_EQ(server.requestsTo(path("/notes2/notescreatedwzgQJ")).front().json().value("deptflow", "?"), "");
}

} // namespace
