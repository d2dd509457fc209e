/*
 * Exercises the leave form screen on its own: start-up loads and their closing alerts, placement
 * under the navigation bar, picks surviving a redraw, the date and hour:minute pickers, the
 * reason's length limit, detail mode built from comma-joined record fields, the stage-file parser,
 * and the agent, reviewer and type lists that pass values back through delegate calls. Most tests
 * go through the fixture's openForm, which pushes the form over the opener screen. Replies and
 * delays are set per path on the fixture's server before the form opens, because the form sends
 * its loads as it starts.
 */
#include "leave_form_fixture.h"

#include "app/contacts/ChangyongfuheViewController.h"
#include "app/delegation/ChangyongagentViewController.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelButtonRows.h"
#include "app/formmakers/LabelRow.h"
#include "app/formlist/Stages.h"
#include "app/qingjiadan/TypeViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "support/WaitProbes.h"

#include <QTest>

namespace {

// Each start-up load that fails, or answers nothing usable, brings its closing alert; "确定"
// leaves the form.
TEST_F(LeaveFormTest, StartUpLoadsCloseTheFormWhenTheyFail)
{
    // what labels the trace, tail is the path whose reply is replaced, reply is the JSON it
    // answers with, and message is the alert text expected.
    struct Case {
        const char* what;
        const char* tail;
        Json reply;
        QString message;
    };
    // Both supervisor cases with code 1 still carry no usable name: one holds only slashes and one
    // lacks domainzg. Any code other than 1 shows the server's msg as the alert text.
    const Case cases[] = {
        {"supervisor of slashes only", "/common/getDeptManager", {{"code", 1}, {"domainzg", "//"}},
         QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!")},
        {"no supervisor", "/common/getDeptManager", {{"code", 1}, {"domainfg", "x"}},
         QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!")},
        {"supervisor refused", "/common/getDeptManager", {{"code", 9}, {"msg", "已在别处登录"}},
         QStringLiteral("已在别处登录")},
        {"no company", "/common/getfromName", {{"code", 1}, {"companyname", ""}},
         QStringLiteral("个人资料获取失败,请重新登录或咨询资讯处!")},
        {"company refused", "/common/getfromName", {{"code", 0}, {"msg", "无此员工"}}, QStringLiteral("无此员工")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp and TearDown are called by hand around each case, so every case gets a fresh
        // server, window and form; the test framework still runs them once more around the whole
        // test.
        SetUp();
        server.replyJson(path(c.tail), c.reply);
        openForm(QStringLiteral("0"), false);
        ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
        EXPECT_EQ(probes::alertMessage(), c.message);
        // The hud check is made only for the supervisor cases.
        if (QLatin1String(c.tail) == QLatin1String("/common/getDeptManager")) {
            EXPECT_FALSE(probes::hudShown(form->view()));   // the company load shows none
        }
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        // "确定" pops the form, leaving the opener on top.
        EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() == opener; }));
        TearDown();
    }
}

TEST_F(LeaveFormTest, ClosingAlertPopsOnlyItsOwnScreenAndLateRepliesDoNothing)
{
    // The user pushed on before the alert's "确定": the screen on top stays.
    server.replyJson(path("/common/getfromName"), {{"code", 1}});
    // The 1500 ms delay gives time to push another screen before the failing company reply
    // arrives.
    server.setDelay(path("/common/getfromName"), 1500);
    openForm();
    auto* above = new ui::ViewController;
    nav->push(above, false);
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    probes::tapAlertAction(QStringLiteral("确定"));
    probes::flushEvents();
    // The alert's "确定" did not pop the screen pushed above the form.
    EXPECT_EQ(nav->topViewController(), above);

    // Replies for a form already closed show nothing.
    nav->popToRoot(false);
    // An empty domainzg would normally bring the closing alert; the 200 ms delay lets the form be
    // popped before that reply lands.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", ""}});
    server.setDelay(path("/common/getDeptManager"), 200);
    openForm(QStringLiteral("0"), false);
    nav->pop(false);
    probes::flushEvents();
    // Waiting for every reply makes sure the checks below see the final state, not a reply still
    // in flight.
    ASSERT_TRUE(probes::waitForReplies());
    // An empty alert title means no alert was shown at all.
    EXPECT_EQ(probes::alertTitle(), QString());
    EXPECT_EQ(nav->topViewController(), opener);
}

TEST_F(LeaveFormTest, SupervisorAndCompanyReachTheForm)
{
    // domainzg is slash-separated, and the test expects the form to take its first name part as
    // the supervisor.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "/张三/部长/总部"}});
    openForm();
    EXPECT_EQ(form->zhuguan(), QStringLiteral("张三"));
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));     // the applicant is the supervisor
    ASSERT_TRUE(probes::waitUntil([&] { return form->companyRow()->subTitle == QStringLiteral("示例公司"); }));
    // The company request carries the logged-in user's employee number, cost centre and OU1, plus
    // the table name qingjiadan.
    const auto sent = server.requestsTo(path("/common/getfromName")).front().form();
    EXPECT_EQ(sent.value(QStringLiteral("empno")), QStringLiteral("E001"));
    EXPECT_EQ(sent.value(QStringLiteral("costCenter")), QStringLiteral("CC10"));
    EXPECT_EQ(sent.value(QStringLiteral("OU1")), QStringLiteral("总公司"));
    EXPECT_EQ(sent.value(QStringLiteral("tableName")), QStringLiteral("qingjiadan"));
    // The supervisor request sends the user name; the assertion guards the front() call.
    ASSERT_FALSE(server.requestsTo(path("/common/getDeptManager")).isEmpty());
    EXPECT_EQ(server.requestsTo(path("/common/getDeptManager")).front().form().value(QStringLiteral("username")),
              QStringLiteral("张三"));
}

// Picked values live in the rows: a row drawn again after scrolling away shows the same value.
// The form fills its screen: it rests right below the navigation bar, and its scroll range
// stops there too (no second inset under the bar's own).
TEST_F(LeaveFormTest, TheFormRestsRightBelowTheBar)
{
    auto* screen = openForm();
    // The safe-area top is the bottom of the navigation bar, so it must be positive for the checks
    // below to mean anything.
    const int barBottom = screen->safeAreaInsets().top();
    ASSERT_GT(barBottom, 0);
    // The adjusted inset equals the bar height exactly once. The minimum offset and the resting
    // offset are both its negative, so the form starts at the top of its scroll range.
    EXPECT_EQ(screen->tableView()->adjustedContentInset().top(), barBottom);
    EXPECT_EQ(screen->tableView()->minimumContentOffset().y(), -barBottom);
    EXPECT_EQ(screen->tableView()->contentOffset().y(), -barBottom);
}

TEST_F(LeaveFormTest, PicksSurviveARedrawOfTheirRows)
{
    openForm();
    fillLine(0, 1, QStringLiteral("婚假"));
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    form->selectChangyong({QStringLiteral("赵六"), QStringLiteral("王主管")});
    ui::TableView* table = form->tableView();
    // Scrolling to section 2 and then reloading drops the cells of section 0. The checks below
    // therefore read cells rebuilt from the row objects.
    table->scrollToRow(ui::IndexPath{2, 0}, ui::TableView::ScrollPosition::Top, false);
    probes::flushEvents();
    table->reloadData();
    table->scrollToRow(ui::IndexPath{0, 0}, ui::TableView::ScrollPosition::Top, false);
    probes::flushEvents();
    const auto& line = form->line(0);
    EXPECT_EQ(line.start->cell()->subTitleLabel()->text(), dateText(1) + QStringLiteral(" 08:00"));
    EXPECT_EQ(line.type->cell()->subTitleLabel()->text(), QStringLiteral("婚假"));
    EXPECT_EQ(form->agentRow()->cell()->textField()->text(), QStringLiteral("李四"));
    EXPECT_EQ(form->reviewerRow()->cell()->textField()->text(), QStringLiteral("赵六,王主管"));
    // lastfuhe holds the last reviewer in the picked order.
    EXPECT_EQ(form->lastfuhe(), QStringLiteral("王主管"));
    // Reopening the type sheet starts on the line's type; cancelling the time clears the text.
    form->selectdate(71);
    // The call with 71 must have opened the string picker, whose first column starts on the line's
    // current type.
    ASSERT_TRUE(form->stringPicker());
    ASSERT_TRUE(form->stringPicker()->selection()[0]);
    EXPECT_EQ(form->stringPicker()->selection()[0]->value, QStringLiteral("婚假"));
    form->stringPicker()->cancel();
    probes::flushEvents();
    form->selectdate(51);
    form->datePicker()->setSelectedText(dateText(3));
    form->datePicker()->confirm();
    // Confirming a date brings up the hour:minute picker, titled 选择时分.
    ASSERT_TRUE(probes::waitUntil([&] { return form->stringPicker() && form->stringPicker()->title() == QStringLiteral("选择时分"); }));
    form->stringPicker()->cancel();
    probes::flushEvents();
    // Cancelling the time empties the shown start text, yet the date just confirmed stays in the
    // line's fdate.
    EXPECT_EQ(form->lineStartText(0), QString());
    EXPECT_EQ(line.fdate, dateText(3));
    EXPECT_EQ(form->flag(), QStringLiteral("01"));
    // flag follows the last selectdate call, not the last completed pick: it changes as soon as
    // the call with 64 opens its picker.
    form->selectdate(64);
    EXPECT_EQ(form->flag(), QStringLiteral("32"));
    form->datePicker()->cancel();
    probes::flushEvents();
}

TEST_F(LeaveFormTest, TheDatePickerOffersTodayToTheEndOfNextYear)
{
    openForm();
    form->selectdate(51);
    ASSERT_TRUE(form->datePicker());
    auto* wheel = form->datePicker()->wheel();
    const QDate today = app::formdate::today();
    EXPECT_EQ(wheel->minimumDate(), today);
    // The range runs from today to the last day of the following year; a date in year Y allows
    // picks up to Y+1, December 31.
    EXPECT_EQ(wheel->maximumDate(), QDate(today.year() + 1, 12, 31));
    form->datePicker()->cancel();
    probes::flushEvents();
}

TEST_F(LeaveFormTest, ReasonKeepsItsLimitInWholeCharacters)
{
    openForm();
    ui::TextView* view = form->reasonRow()->cell()->textView();
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    const QString emoji = QStringLiteral("👍");
    // The counter counts whole characters: 28 letters plus one emoji, which is two UTF-16 units,
    // counts as 29.
    probe::type(view, QString(28, QLatin1Char('a')) + emoji);
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("29/30"));
    ui::Toast::clearRecord();
    // Only one of the two emoji fits. The toast reports the limit and the text stops at exactly 30
    // characters, with no emoji cut in half.
    probe::type(view, emoji + emoji);
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("已到字数限制"));
    EXPECT_EQ(form->reasonText(), QString(28, QLatin1Char('a')) + emoji + emoji);
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("30/30"));

    // Below the limit, a composition that would pass it is never cut nor counted: only the
    // committed text is.
    form->reasonPicked(QString(20, QLatin1Char('b')));
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    ui::Toast::clearRecord();
    // Marked (uncommitted) input is longer than the 10 characters left, but it is neither counted
    // nor trimmed, and it raises no toast.
    probe::setPreedit(view, QStringLiteral("nihaomazhende"));
    EXPECT_EQ(view->markedText(), QStringLiteral("nihaomazhende"));
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    EXPECT_EQ(form->reasonText(), QString(20, QLatin1Char('b')));
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("20/30"));
    // Only the two committed characters count, taking the counter from 20 to 22.
    probe::commit(view, QStringLiteral("你好"));
    EXPECT_FALSE(view->hasMarkedText());
    EXPECT_EQ(form->reasonText(), QString(20, QLatin1Char('b')) + QStringLiteral("你好"));
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("22/30"));
    EXPECT_TRUE(ui::Toast::messages().isEmpty());
    // Return, with room left for it, ends editing and adds no line break.
    ASSERT_TRUE(view->isFirstResponder());
    // Return ends editing while room is left, instead of inserting a newline.
    probe::pressReturn(view);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(view->text().contains(QLatin1Char('\n')));
    EXPECT_EQ(form->reasonText(), QString(20, QLatin1Char('b')) + QStringLiteral("你好"));
    form->reasonPicked(QStringLiteral("私事处理"));
    EXPECT_EQ(form->reasonText(), QStringLiteral("私事处理"));
    // After a picked reason the counter restarts from its length: 4 characters give 4/30.
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("4/30"));
}

TEST_F(LeaveFormTest, DetailModeShowsTheRecordReadOnly)
{
    // lines is how many line sections the form should show, and box is whether the xiaojia row is
    // shown.
    struct Case {
        const char* what;
        app::QingjiaData record;
        QString name;
        int lines;
        bool box;
    };
    // fdate holds an empty part and ttime only two parts, so the lines take shifted and missing
    // values; cancelabsence is "1".
    app::QingjiaData three;
    three.frmno = QStringLiteral("QJ7");
    three.form = QStringLiteral("frmMain");
    three.fdate = QStringLiteral("2026/12/01,,2026/12/02,2026/12/03");
    three.ftime = QStringLiteral("08:00,09:00,10:00");
    three.tdate = QStringLiteral("2026/12/01,2026/12/02,2026/12/03");
    three.ttime = QStringLiteral("12:00,13:00");
    three.type = QStringLiteral("事假,病假,婚假");
    three.hours = QStringLiteral("4,4,4");
    three.cancelabsence = QStringLiteral("1");
    // A record with form frmOut and no line fields still shows one line.
    app::QingjiaData outing;
    outing.form = QStringLiteral("frmOut");
    // Seven fdate parts are more than the six line sections checked below. With no form field set,
    // the record shows one line and the name 公出单.
    app::QingjiaData seven;
    seven.fdate = QStringLiteral("a,b,c,d,e,f,g");
    const Case cases[] = {
        {"three lines", three, QStringLiteral("请假单"), 3, true},
        {"outing without lines", outing, QStringLiteral("公出单"), 1, false},
        {"more lines than a form holds", seven, QStringLiteral("公出单"), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        opener = new ui::ViewController;
        nav = new ui::NavigationController(opener);
        window->setRootViewController(nav);
        auto* screen = new Form;
        screen->setFormType(app::FormType::detail);
        // The record is set before the push, so the form builds its rows from it when it loads.
        screen->setDetailRecord(c.record);
        nav->push(screen, false);
        form = screen;
        probes::flushEvents();
        // The title is the record's frmno, or 填写请假单 when the record has none.
        EXPECT_EQ(form->title(), c.record.frmno.value_or(QStringLiteral("填写请假单")));
        EXPECT_EQ(form->frmnameRow()->subTitle, c.name);
        // The reason row's title follows the form name: 请假事由 for 请假单, 公出事由 otherwise.
        EXPECT_EQ(form->reasonRow()->title, c.name == QStringLiteral("请假单") ? QStringLiteral("请假事由") : QStringLiteral("公出事由"));
        // Only the first c.lines of the six line sections are in the form maker; the rest are left
        // out.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(form->formMaker()->indexOf(form->line(i).section.get()) >= 0, i < c.lines) << i;
        EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
        EXPECT_FALSE(form->isRowShown(form->sendRow()));
        EXPECT_FALSE(form->isRowShown(form->leaveBarRow()));
        EXPECT_EQ(form->isRowShown(form->xiaojiaRow()), c.box);
        // Detail mode shows no character counter on the reason row.
        EXPECT_EQ(form->reasonRow()->subTitle, std::nullopt);   // no counter on a listed form
        EXPECT_FALSE(form->line(0).start->enabled());
        EXPECT_FALSE(form->line(0).start->cell()->rightButton()->isVisible());
        // The unit supervisor is not asked for a listed form; the company is.
        ASSERT_TRUE(waitForRequest("/common/getfromName", 1));
        EXPECT_EQ(countTo("/common/getDeptManager"), 0);
    }
}

// An empty part is dropped, so the later values move up; missing parts show empty.
TEST_F(LeaveFormTest, DetailLinesTakeTheCommaPartsInOrder)
{
    app::QingjiaData record;
    record.form = QStringLiteral("frmMain");
    record.fdate = QStringLiteral("2026/12/01,,2026/12/02,2026/12/03");
    record.ftime = QStringLiteral("08:00,09:00,10:00");
    record.tdate = QStringLiteral("2026/12/01,2026/12/02,2026/12/03");
    record.ttime = QStringLiteral("12:00,13:00");
    record.type = QStringLiteral("事假,病假,婚假");
    record.hours = QStringLiteral("4,4,4");
    opener = new ui::ViewController;
    nav = new ui::NavigationController(opener);
    window->setRootViewController(nav);
    auto* screen = new Form;
    screen->setFormType(app::FormType::detail);
    // This test assigns qingjiadetailmodel directly instead of calling setDetailRecord, and the
    // lines still fill from it.
    screen->qingjiadetailmodel = record;
    nav->push(screen, false);
    form = screen;
    probes::flushEvents();
    EXPECT_EQ(form->lineStartText(1), QStringLiteral("2026/12/02 09:00"));
    EXPECT_EQ(form->lineEndText(2), QStringLiteral("2026/12/03 "));
    EXPECT_EQ(form->lineTypeText(2), QStringLiteral("婚假"));
    EXPECT_EQ(form->lineHoursText(2), QStringLiteral("4"));
}

TEST_F(LeaveFormTest, StagesFileBecomesLinkedRows)
{
    // Each stage becomes a row with parentKey "-1" and its StageID as key. Each grade object
    // becomes a row under it with the stage's Name as parentValue. The entries 7 and "skip" are
    // not objects and give no row. A Name that is a number leaves value empty, so the result is 4
    // rows.
    const auto rows = app::stagePickerRows(R"({"GetStageInfoDto":[
        {"StageID":"8","Name":"08","GetGradeInfoDto":[{"StageID":"8","GradeID":"80","Name":"00"},7,
                                                      {"StageID":"8","GradeID":"81","Name":30}]},
        "skip", {"StageID":"9","Name":"09"}]})");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].parentKey, QStringLiteral("-1"));
    EXPECT_EQ(rows[0].key, QStringLiteral("8"));
    EXPECT_EQ(rows[1].parentValue, QStringLiteral("08"));
    EXPECT_EQ(rows[1].value, QStringLiteral("00"));
    EXPECT_EQ(rows[2].value, std::nullopt);
    EXPECT_EQ(rows[3].value, QStringLiteral("09"));
    // Empty input, a top-level array, a non-array GetStageInfoDto and text that is not JSON all
    // give an empty list.
    for (const char* bad : {"", "[]", "{\"GetStageInfoDto\":{}}", "not json"})
        EXPECT_TRUE(app::stagePickerRows(bad).empty()) << bad;
    EXPECT_TRUE(app::loadStagePickerData(QStringLiteral("/no/such/stages.json")).empty());
    // A missing file gives no rows, while the default path loads a non-empty list.
    EXPECT_FALSE(app::loadStagePickerData().empty());

    // An hour:minute pick with fewer than two rows writes nothing.
    openForm();
    form->selectdate(51);
    form->datePicked(day(1));
    // This answer has a single row, which is too short, so the start time stays unset.
    form->timePicked({ui::StringPickerRow{QStringLiteral("8"), QStringLiteral("08"), QStringLiteral("-1"), QString()}});
    // This answer has two entries, but the first is empty and the second null, and it still writes
    // nothing.
    form->timePicked({ui::StringPickerRow{}, std::nullopt});
    EXPECT_EQ(form->lineStartText(0), QString());
    EXPECT_EQ(form->line(0).ftime, QString());
}

// A short hour:minute answer leaves the line exactly as it was: the date just picked is
// neither shown nor kept for the requests.
TEST_F(LeaveFormTest, AShortHourMinuteAnswerKeepsTheWholeLineAsItWas)
{
    openForm();
    pickTime(0, true, 1, QStringLiteral("08"), QStringLiteral("00"));
    const QString before = dateText(1) + QStringLiteral(" 08:00");
    ASSERT_EQ(form->lineStartText(0), before);
    form->selectdate(51);
    form->datePicked(day(3));
    // The single-row answer comes after a confirmed day-3 date, and it must not leave day 3 half
    // applied.
    form->timePicked({ui::StringPickerRow{QStringLiteral("9"), QStringLiteral("09"), QStringLiteral("-1"), QString()}});
    EXPECT_EQ(form->lineStartText(0), before);
    EXPECT_EQ(form->line(0).fdate, dateText(1));
    EXPECT_EQ(form->line(0).ftime, QStringLiteral("08:00"));
    // What the requests send agrees with what shows.
    pickTime(0, false, 1, QStringLiteral("17"), QStringLiteral("00"));
    pickType(0, QStringLiteral("事假"));
    // The line check must pass before reading startTimeymd. That value reports the kept day-1
    // date, not the day-3 pick.
    ASSERT_EQ(form->collectLeaveLines(false), std::nullopt);
    EXPECT_EQ(form->startTimeymd(), dateText(1));
}

} // namespace

namespace {

// The agent and reviewer rows open the frequent lists in pick mode with the current picks;
// what the lists hand back fills the rows.
TEST_F(LeaveFormTest, FrequentListsPickTheAgentAndTheReviewers)
{
    openForm();
    form->selectChangyong({QStringLiteral("赵六")});
    // setfuherenyuan pushes the reviewer list in pick mode, pageflag "1", seeded with the current
    // picks.
    form->setfuherenyuan();
    probes::flushEvents();
    auto* reviewers = dynamic_cast<app::ChangyongfuheViewController*>(nav->topViewController());
    ASSERT_TRUE(reviewers);
    EXPECT_EQ(reviewers->pageflag, QStringLiteral("1"));
    EXPECT_EQ(reviewers->selectedchangyong, QStringList{QStringLiteral("赵六")});
    reviewers->selectedchangyong.append(QStringLiteral("王主管"));
    // The right bar button hands the list's picks back to the form and pops it.
    reviewers->rightBarButtonClick();
    EXPECT_TRUE(probes::waitUntil([&] { return formIsOnTop(); }));
    EXPECT_EQ(form->reviewersText(), QStringLiteral("赵六,王主管"));
    EXPECT_EQ(form->lastfuhe(), QStringLiteral("王主管"));

    form->setagentman();
    probes::flushEvents();
    auto* agents = dynamic_cast<app::ChangyongagentViewController*>(nav->topViewController());
    ASSERT_TRUE(agents);
    EXPECT_EQ(agents->pageflag, QStringLiteral("1"));
    // An agent pick is the name followed by the company.
    agents->selectedchangyong = {QStringLiteral("李四"), QStringLiteral("分公司")};
    agents->rightBarButtonClick();
    EXPECT_TRUE(probes::waitUntil([&] { return formIsOnTop(); }));
    EXPECT_EQ(form->agentText(), QStringLiteral("李四"));
    EXPECT_EQ(form->agentmancompany(), QStringLiteral("分公司"));
    // Choosing an agent sends the Dlrjiandang registration, which pairs the agent with the
    // applicant's name, number, cost centre and OU1.
    ASSERT_TRUE(waitForRequest("/notes2/Dlrjiandang", 1));
    const auto sent = server.requestsTo(path("/notes2/Dlrjiandang")).front().form();
    EXPECT_EQ(sent.value(QStringLiteral("AgentName")), QStringLiteral("李四"));
    EXPECT_EQ(sent.value(QStringLiteral("applyName")), QStringLiteral("张三"));
    EXPECT_EQ(sent.value(QStringLiteral("applyNo")), QStringLiteral("E001"));
    EXPECT_EQ(sent.value(QStringLiteral("applyTitle")), QStringLiteral("CC10"));
    EXPECT_EQ(sent.value(QStringLiteral("OU1")), QStringLiteral("总公司"));

    // A refused registration is a toast; the agent stays chosen.
    server.replyJson(path("/notes2/Dlrjiandang"), {{"code", 9}, {"msg", "已在别处登录"}});
    form->selectChangyongagent({QStringLiteral("孙七"), QStringLiteral("总公司")});
    ASSERT_TRUE(waitForToast(QStringLiteral("已在别处登录")));
    EXPECT_EQ(form->agentText(), QStringLiteral("孙七"));
    // An empty alert title confirms the refusal showed no alert.
    EXPECT_EQ(probes::alertTitle(), QString());
}

class Chosen : public app::typeDelegate {
public:
    // Each hand-over is recorded as "pageflag:text", so one string comparison checks both values.
    void selectType(const QString& text, const QString& pageflag) override { picks.append(pageflag + ":" + text); }
    QStringList picks;
};

TEST_F(LeaveFormTest, TypeListHandsItsChoiceBackAndGoesBack)
{
    struct Case {
        QString pageflag;
        int rows;
        int pick;
        QString handed;   // empty: nothing handed over
    };
    // pageflag 1 lists 18 types and row 17 is the last; pageflag 2 lists 6 reasons; pageflag 3
    // lists nothing, so no row is picked.
    const Case cases[] = {
        {QStringLiteral("1"), 18, 17, QStringLiteral("1:其他")},
        {QStringLiteral("2"), 6, 3, QStringLiteral("2:身体不适")},
        {QStringLiteral("3"), 0, -1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageflag.toStdString());
        Chosen chosen;
        opener = new ui::ViewController;
        nav = new ui::NavigationController(opener);
        window->setRootViewController(nav);
        auto* list = new app::TypeViewController;
        list->pageflag = c.pageflag;
        list->delegate = &chosen;
        nav->push(list, false);
        probes::flushEvents();
        EXPECT_EQ(list->tableView()->numberOfRows(0), c.rows);
        if (c.pick >= 0) {
            list->didSelect(*list->tableView(), ui::IndexPath{0, c.pick});
            EXPECT_EQ(chosen.picks, QStringList{c.handed});
            // Picking a row both informs the delegate and pops the list.
            EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() == opener; }));
        }
    }
    // The leave form takes "1" as line 1's type and "2" as the reason.
    openForm();
    form->selectType(QStringLiteral("探亲假"), QStringLiteral("1"));
    form->selectType(QStringLiteral("家事"), QStringLiteral("2"));
    // A pageflag other than 1 or 2 changes neither the line type nor the reason.
    form->selectType(QStringLiteral("x"), QStringLiteral("9"));
    EXPECT_EQ(form->lineTypeText(0), QStringLiteral("探亲假"));
    EXPECT_EQ(form->reasonText(), QStringLiteral("家事"));
}

} // namespace
