/*
 * Tests the hour calculation on the leave form. jisuanshishu sends the lines to
 * /notes2/calculateHrScheduleHours as comma-joined form fields, and the reply fills each line's
 * hours and the total. A failed reply only raises a toast and leaves the form as it was. Any
 * change to the lines empties the hours computed for the old lines, including hours from a reply
 * still on its way.
 */
#include "leave_form_fixture.h"

#include "support/WaitProbes.h"

#include <QTest>

namespace {

TEST_F(LeaveFormTest, HourRequestJoinsTheLinesAndTheReplyFillsThem)
{
    openForm();
    // Three lines on days 1 to 3, the middle one of type "年休假"; every line after the first is
    // added before it is filled.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            form->changetimelineAction(false);
        fillLine(i, i + 1, i == 1 ? QStringLiteral("年休假") : QStringLiteral("事假"));
    }
    form->checkButton();
    // Odd but tolerated fields: offdays is not a list and offdayssingle is empty, so the toast
    // shows msg and not offdaysmsg.
    server.replyJson(path("/notes2/calculateHrScheduleHours"),
                     {{"code", 1}, {"msg", "已计算"}, {"totalhours", "16"}, {"offdays", "not a list"},
                      {"offdayssingle", Json::array()}, {"offdaysmsg", "含休息日"},
                      {"details", {{{"hours", "8"}}, {{"hours", "8"}, {"item", "2"}}}}});
    form->jisuanshishu();
    ASSERT_TRUE(waitForToast(QStringLiteral("已计算")));
    // Each field joins the lines' values with commas, in line order. The employee, cost centre and
    // OU1 values come from the signed-in session.
    const auto form1 = server.requestsTo(path("/notes2/calculateHrScheduleHours")).front().form();
    const QString d1 = dateText(1), d2 = dateText(2), d3 = dateText(3);
    const std::map<QString, QString> expected = {
        {QStringLiteral("empno"), QStringLiteral("E001")},
        {QStringLiteral("costCenter"), QStringLiteral("CC10")},
        {QStringLiteral("OU1"), QStringLiteral("总公司")},
        {QStringLiteral("cancelAbsence"), QStringLiteral("1")},
        {QStringLiteral("startTimeymd"), d1 + "," + d2 + "," + d3},
        {QStringLiteral("endTimeymd"), d1 + "," + d2 + "," + d3},
        {QStringLiteral("startTime"), QStringLiteral("08:00,08:00,08:00")},
        {QStringLiteral("endTime"), QStringLiteral("17:00,17:00,17:00")},
        {QStringLiteral("type"), QStringLiteral("事假,年休假,事假")},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(form1.value(key), value) << key.toStdString();
    // Two details for three lines: the third keeps its (empty) text.
    EXPECT_EQ(form->hourstotalText(), QStringLiteral("16"));
    EXPECT_EQ(form->lineHoursText(0), QStringLiteral("8"));
    EXPECT_EQ(form->lineHoursText(1), QStringLiteral("8"));
    EXPECT_EQ(form->lineHoursText(2), QString());

    // Rest days named by the reply bring their own message.
    server.replyJson(path("/notes2/calculateHrScheduleHours"),
                     {{"code", 1}, {"msg", "已计算"}, {"offdayssingle", {"2026/12/05"}}, {"offdaysmsg", "含休息日"},
                      {"details", Json::array()}});
    // A non-empty offdayssingle switches the toast to offdaysmsg; with no totalhours and no
    // details, the total ends up empty.
    form->jisuanshishu();
    ASSERT_TRUE(waitForToast(QStringLiteral("含休息日")));
    EXPECT_EQ(form->hourstotalText(), QString());
}

TEST_F(LeaveFormTest, FailedCalculationsAreToastsAndChangeNothing)
{
    struct Case {
        Json reply;
        QString toast;
    };
    // The two malformed replies, one without details and one with a number for hours, both raise
    // "数据错误!!!". A code other than 1 raises the server's msg as the toast.
    const Case cases[] = {
        {{{"code", 1}, {"totalhours", "8"}}, QStringLiteral("数据错误!!!")},                    // no details
        {{{"code", 1}, {"details", {{{"hours", 8}}}}}, QStringLiteral("数据错误!!!")},         // mistyped
        {{{"code", 9}, {"msg", "已在别处登录"}}, QStringLiteral("已在别处登录")},
        {{{"code", 0}, {"msg", "无班表"}}, QStringLiteral("无班表")},
    };
    openForm();
    fillLine(0, 1);
    // Hours of 8 are set up first, so that each case can show they survive the failed reply.
    calculate({QStringLiteral("8")}, QStringLiteral("8"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        server.replyJson(path("/notes2/calculateHrScheduleHours"), c.reply);
        ui::Toast::clearRecord();
        form->jisuanshishu();
        ASSERT_TRUE(waitForToast(c.toast));
        EXPECT_EQ(form->hourstotalText(), QStringLiteral("8"));
        EXPECT_EQ(form->lineHoursText(0), QStringLiteral("8"));
        EXPECT_EQ(probes::alertTitle(), QString());
        // No alert opens and the form stays on top of the stack.
        EXPECT_TRUE(formIsOnTop());
    }
    // A line that fails its checks sends no request.
    form->changetimelineAction(false);
    const int before = countTo("/notes2/calculateHrScheduleHours");
    form->jisuanshishu();
    // The new, empty second line fails its check and the toast is already there after the call;
    // the flush gives any stray request time to be recorded.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("第二行请假起始时间不能为空"));
    probes::flushEvents();
    EXPECT_EQ(countTo("/notes2/calculateHrScheduleHours"), before);
}

// Hours belong to the lines they were computed for: changing a line empties them, and a reply
// that was on its way for the old lines is dropped.
TEST_F(LeaveFormTest, ChangedLinesNeverKeepOrReceiveStaleHours)
{
    openForm();
    fillLine(0, 1);
    calculate({QStringLiteral("8")}, QStringLiteral("8"));

    // Each change (a new end, a new start, a new type) follows a fresh 8-hour calculation and must
    // empty both the line's hours and the total.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { pickTime(0, false, 1, QStringLiteral("12"), QStringLiteral("00")); },
             [&] { pickTime(0, true, 1, QStringLiteral("07"), QStringLiteral("30")); },
             [&] { pickType(0, QStringLiteral("病假")); }}) {
        calculate({QStringLiteral("8")}, QStringLiteral("8"));
        change();
        EXPECT_EQ(form->hourstotalText(), QString());
        EXPECT_EQ(form->lineHoursText(0), QString());
    }
    // A line that comes or goes takes the total along; the other lines keep their hours.
    calculate({QStringLiteral("8")}, QStringLiteral("8"));
    // Adding a line clears only the total.
    form->changetimelineAction(false);
    EXPECT_EQ(form->hourstotalText(), QString());
    EXPECT_EQ(form->lineHoursText(0), QStringLiteral("8"));
    fillLine(1, 2);
    calculate({QStringLiteral("8"), QStringLiteral("6")}, QStringLiteral("14"));
    form->changetimelineAction(true);
    EXPECT_EQ(form->hourstotalText(), QString());
    EXPECT_EQ(form->lineHoursText(0), QStringLiteral("8"));
    EXPECT_EQ(form->lineHoursText(1), QString());
    ASSERT_EQ(form->steppervalued(), 1);
    calculate({QStringLiteral("4")}, QStringLiteral("4"));
    EXPECT_EQ(form->lineHoursText(0), QStringLiteral("4"));

    // A slow reply, and the start changes meanwhile.
    server.replyJson(path("/notes2/calculateHrScheduleHours"),
                     {{"code", 1}, {"msg", "旧"}, {"details", {{{"hours", "99"}}}}, {"totalhours", "99"}});
    server.setDelay(path("/notes2/calculateHrScheduleHours"), 1500);
    const int before = countTo("/notes2/calculateHrScheduleHours");
    form->jisuanshishu();
    ASSERT_TRUE(waitForRequest("/notes2/calculateHrScheduleHours", before + 1));
    pickTime(0, true, 1, QStringLiteral("09"), QStringLiteral("00"));
    // When the held reply finally arrives, its 99 hours and its "旧" toast are dropped.
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(form->hourstotalText(), QString());
    EXPECT_EQ(form->lineHoursText(0), QString());
    EXPECT_NE(ui::Toast::lastMessage(), QStringLiteral("旧"));
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    form->cundangsongqian();
    // With no hours left, the send stops at the first line's hours check.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("第一行请假时数不能为空，请点击计算时数"));
}

} // namespace
