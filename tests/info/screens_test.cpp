/*
 * Drives the info screens against SignedInScreenTest's fake server: the notice list, the two-tab
 * regulations pager, meetings, the monthly schedule and questionnaires. Each test pushes a screen
 * and scripts replies per path. It waits for requests or for a list's refresh control to stop,
 * then reads rows and cells back from the table or grid. The schedule tests fix the current month
 * with ManualClock. They check that month steps, late replies and failures keep the title, the
 * grid and the stored entries on the same month.
 */
#include "app/account/AccountScreens.h"
#include "app/core/TapGuard.h"
#include "app/info/GongaoViewController.h"
#include "app/info/GuizhangLists.h"
#include "app/info/MeetingManagerViewController.h"
#include "app/info/QuestionViewController.h"
#include "app/info/ScheduleViewController.h"
#include "app/info/TitleDateCell.h"
#include "app/widgets/StyledScanViewController.h"
#include "app/widgets/WebViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toast.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/SignedInScreenTest.h"
#include "support/WaitProbes.h"

#include <QHostAddress>
#include <QTcpServer>

namespace {

using Json = nlohmann::json;

// Builds a successful list reply with one row per pair. Each row gets id "1" and a url ending in
// its subject, and a null date leaves composedateforapp out.
Json documents(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    Json list = Json::array();
    for (const auto& [subject, date] : rows) {
        Json row = {{"id", "1"}, {"url", std::string("http://docs/") + subject}};
        if (subject)
            row["subject"] = subject;
        if (date)
            row["composedateforapp"] = date;
        list.push_back(row);
    }
    return {{"code", 1}, {"checkitems", list}};
}

class InfoScreens : public SignedInScreenTest {
protected:
    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        // The account screens are registered before any test pushes a screen.
        app::registerAccountScreens();
    }
    // True once the list's refresh control has stopped, or false if the wait ceiling passes first;
    // a list's load counts as done when its pull stops.
    static bool settled(app::RecordListViewController* list)
    {
        return probes::waitUntil([list] { return !list->refreshControl()->isRefreshing(); }, probes::kWaitCeilingMs);
    }
    static QString titleAt(app::RecordListViewController* list, int row)
    {
        auto* cell = dynamic_cast<app::TitleDateCell*>(list->tableView()->cellForRow({0, row}));
        return cell ? cell->labelWithTag(app::TitleDateCell::titleTag)->text() : QStringLiteral("<none>");
    }
};

TEST_F(InfoScreens, NoticesLoadAtOnceKeepTheirRowsOnFailureAndOpenTheTappedPage)
{
    server.replyJson(path("/main/notesreceiveGsgg"), documents({{"甲", "2026/12/01"}, {"乙", nullptr}}));
    auto* list = new app::GongaoViewController;
    // setNotices gives the kind (2) and the title before the push starts the load.
    list->setNotices(2, QStringLiteral("公司公告"));
    push(list);
    EXPECT_EQ(list->title(), QStringLiteral("公司公告"));
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    ASSERT_EQ(list->tableView()->numberOfRows(0), 2);
    // Notice rows are a fixed 60 high.
    EXPECT_EQ(list->tableView()->rectForRow({0, 1}).height(), 60);
    EXPECT_EQ(titleAt(list, 0), QStringLiteral("甲"));
    auto* second = dynamic_cast<app::TitleDateCell*>(list->tableView()->cellForRow({0, 1}));
    ASSERT_NE(second, nullptr);
    // The undated row shows an empty date label.
    EXPECT_EQ(second->labelWithTag(app::TitleDateCell::dateTag)->text(), QString());

    // A refusal (code 0) shows the server's msg as a toast and leaves the two earlier rows in
    // place.
    server.replyJson(path("/main/notesreceiveGsgg"), {{"code", 0}, {"msg", "系统维护中"}});
    list->refreshControl()->beginRefreshing();
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(probes::lastToast(), QStringLiteral("系统维护中"));

    // Tapping row 1 opens that row's url in a web page.
    list->didSelect(*list->tableView(), {0, 1});
    probes::flushEvents();
    auto* page = probes::topScreenAs<app::WebViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://docs/乙"));
}

TEST_F(InfoScreens, NoticesOfNoKindAskNothingAndStopTheirPullAtOnce)
{
    // Without setNotices the list has no kind. It sends nothing to either notice endpoint, its
    // pull stops at once, and it falls back to a generic title.
    auto* list = push(new app::GongaoViewController);
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    EXPECT_EQ(countTo("/main/notesreceiveZbgg") + countTo("/main/notesreceiveGsgg"), 0);
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(list->title(), QStringLiteral("公告"));
}

TEST_F(InfoScreens, RegulationsAskTwiceAndTheCompanyTabIsNewestFirst)
{
    server.replyJson(path("/main/notesreceiveGzzd"),
                     documents({{"A", "2026/03/01"}, {"B", "2026/11/20"}, {"C", nullptr}, {"D", "2026/11/20"}}));
    auto* pager = push(new app::GzzdViewController);
    EXPECT_EQ(pager->title(), QStringLiteral("规章制度"));
    EXPECT_EQ(pager->rightBarButton(), nullptr);
    // Opening the pager sends two requests, both with key "1", before the company tab is selected.
    ASSERT_TRUE(waitForRequest("/main/notesreceiveGzzd", 2));
    auto* headquarters = dynamic_cast<app::ZBGuizhangViewController*>(pager->viewControllers()[0]);
    ASSERT_NE(headquarters, nullptr);
    ASSERT_TRUE(probes::waitUntil([&] { return headquarters->tableView()->numberOfRows(0) == 4; }, probes::kWaitCeilingMs));
    for (const auto& request : server.requestsTo(path("/main/notesreceiveGzzd")))
        EXPECT_EQ(request.json()["key"], "1");

    pager->selectTab(1);
    // Selecting the company tab sends two more, both with key "2".
    ASSERT_TRUE(waitForRequest("/main/notesreceiveGzzd", 4));
    auto* company = dynamic_cast<app::GSGuizhangViewController*>(pager->viewControllers()[1]);
    ASSERT_NE(company, nullptr);
    ASSERT_TRUE(probes::waitUntil([&] { return company->tableView()->numberOfRows(0) == 4; }, probes::kWaitCeilingMs));
    const auto requests = server.requestsTo(path("/main/notesreceiveGzzd"));
    EXPECT_EQ(requests[2].json()["key"], "2");
    EXPECT_EQ(requests[3].json()["key"], "2");
    QStringList shown;
    for (int row = 0; row < 4; ++row)
        shown << company->recordAt(row)->subject.value_or(QString());
    // Company rows are sorted newest first by date text. Equal dates keep server order and the
    // undated row goes last.
    EXPECT_EQ(shown, (QStringList{"B", "D", "A", "C"}));
    EXPECT_EQ(headquarters->recordAt(0)->subject, QStringLiteral("A"));  // the server's order

    // Row 1 is D after sorting, so the tap follows the shown order, not the server's.
    company->didSelect(*company->tableView(), {0, 1});
    probes::flushEvents();
    auto* page = probes::topScreenAs<app::WebViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://docs/D"));
}

TEST_F(InfoScreens, MeetingsSizeTheirRowsAndEmptyOnEveryFailure)
{
    Json meeting = {{"id", "1"}, {"topic", "预算评审"}, {"reservedfor", "张三"}, {"resourcename", "一号会议室"},
                    {"startdate", "2026/12/15 09:00"}, {"enddate", "2026/12/15 11:30"}};
    server.replyJson(path("/noteshygl/managemeet"), {{"code", 1}, {"checkitems", Json::array({meeting})}});
    auto* list = push(new app::MeetingManagerViewController);
    EXPECT_EQ(list->title(), QStringLiteral("会议管理"));
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    ASSERT_EQ(list->tableView()->numberOfRows(0), 1);
    auto* cell = dynamic_cast<app::MeetingTableViewCell*>(list->tableView()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    // The time line joins start and end with " - " after a padded label.
    EXPECT_EQ(cell->timeLabel->text(), QStringLiteral("时    间: 2026/12/15 09:00 - 2026/12/15 11:30"));
    EXPECT_EQ(cell->reservedForLabel->text(), QStringLiteral("预约人: 张三"));
    // Four lines of text with their gaps: taller than any fixed row the lists use.
    EXPECT_GT(list->tableView()->rectForRow({0, 0}).height(), 90);

    // Unlike the notice list, a refusal here empties the list, and its msg becomes a toast.
    server.replyJson(path("/noteshygl/managemeet"), {{"code", 0}, {"msg", "无权限"}});
    list->loadMeetings();
    ASSERT_TRUE(waitForToast(QStringLiteral("无权限")));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
}

// What the grid shows in its first week row: "day:shift" per cell, as drawn.
QStringList shownFirstWeek(app::ScheduleViewController* schedule)
{
    QStringList shown;
    for (int item = 0; item < 7; ++item) {
        auto* cell = dynamic_cast<app::ScheduleCollectionViewCell*>(schedule->collectionView()->cellForItem({1, item}));
        shown << (cell ? cell->dateLabel()->text() + u':' + cell->scheduleLabel()->text() : QStringLiteral("<none>"));
    }
    return shown;
}

// The first week row of a month with no shift text: blanks, then its days from the 1st.
QStringList firstWeekWithoutShifts(int year, int month)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 gives the blanks before the 1st in
    // a Sunday-first week. For example, a Thursday start gives 4 % 7 = 4 blanks.
    const int blanks = QDate(year, month, 1).dayOfWeek() % 7;   // Sunday first
    QStringList week;
    for (int item = 0; item < 7; ++item)
        week << (item < blanks ? QStringLiteral(":") : QStringLiteral("%1:").arg(item - blanks + 1));
    return week;
}

// Each month's reply names its month in its one entry.
support::TestReply monthReply(const support::RecordedRequest& request)
{
    // The entry's text is "班" plus the month as sent, so each shown cell names the request it
    // answers.
    const std::string month = request.form().value(QStringLiteral("month")).toStdString();
    const Json body = {{"code", 1}, {"details", Json::array({{{"schedule", "班" + month}}})}};
    return {200, QByteArray::fromStdString(body.dump()), {}};
}

TEST_F(InfoScreens, ScheduleStepsAcrossTheYear)
{
    ManualClock clock;
    // The clock fixes today, so the screen opens on that month and asks for it.
    clock.setDateTime(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    server.replyJson(path("/main/noteshrSchedule"),
                     {{"code", 1}, {"details", Json::array({{{"schedule", "休"}}, {{"schedule", "早班"}}})}});
    auto* schedule = push(new app::ScheduleViewController);
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2026年1月"));
    ASSERT_TRUE(probes::waitUntil([&] { return schedule->schedules().size() == 2; }, probes::kWaitCeilingMs));
    // January 2026 starts on a Thursday: four blanks, then the 1st with the first entry.
    EXPECT_EQ(shownFirstWeek(schedule),
              (QStringList{":", ":", ":", ":", "1:休", "2:早班", "3:"}));
    auto* first = dynamic_cast<app::ScheduleCollectionViewCell*>(schedule->collectionView()->cellForItem({1, 4}));
    ASSERT_NE(first, nullptr);
    // The rest-day shift is drawn in red (255, 59, 48).
    EXPECT_EQ(first->scheduleLabel()->textColor(), QColor(255, 59, 48));

    // Back to December of the year before: its request goes, and its reply lands.
    schedule->lastmonthaction();
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2025年12月"));
    // Stepping clears the stored entries at once, before the new month's reply, so old shifts
    // never sit under new days.
    EXPECT_TRUE(schedule->schedules().empty());
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 2));
    auto form = server.lastRequest().form();
    EXPECT_EQ(form.value("year"), QStringLiteral("2025"));
    // Stepping back past the first month lowers the year and sends month 12.
    EXPECT_EQ(form.value("month"), QStringLiteral("12"));
    ASSERT_TRUE(probes::waitUntil([&] { return schedule->schedules().size() == 2; }, probes::kWaitCeilingMs));

    // And forward again across the year, to January ("01").
    schedule->nextmonthaction();
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2026年1月"));
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 3));
    form = server.lastRequest().form();
    EXPECT_EQ(form.value("year"), QStringLiteral("2026"));
    // Stepping forward past the last month raises the year and sends month "01".
    EXPECT_EQ(form.value("month"), QStringLiteral("01"));
}

// A user reading each month before the next tap: taps 2 s apart, inside the repeat-tap guard's
// 3 s, made with the mouse through the window under the guard and tap rules of the program.
// Every tap moves one month and asks for it.
TEST_F(InfoScreens, ScheduleStepsOneMonthOnEveryTap)
{
    // Puts the program's tap guard and moving-window rule in place for this test. The destructor
    // turns the window rule off and clears the button tap hook so later tests run without them.
    struct ProgramTapRules {
        ProgramTapRules()
        {
            app::TapGuard::install();
            ui::Window::setTapsDroppedWhileMoving(true);
        }
        ~ProgramTapRules()
        {
            ui::Window::setTapsDroppedWhileMoving(false);
            ui::Button::setTapHook({});
        }
    } rules;
    ManualClock clock;
    clock.setDateTime(QDateTime(QDate(2026, 11, 10), QTime(9, 0)));
    server.handle(path("/main/noteshrSchedule"), monthReply);
    auto* schedule = push(new app::ScheduleViewController);
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 1));

    const struct {
        ui::Button* button;
        const char* shown;
        const char* asked;
    } steps[] = {
        {schedule->lastmonth(), "2026年10月", "10"},
        {schedule->lastmonth(), "2026年9月", "09"},
        {schedule->lastmonth(), "2026年8月", "08"},
        {schedule->nextmonth(), "2026年9月", "09"},
        {schedule->nextmonth(), "2026年10月", "10"},
        {schedule->lastmonth(), "2026年9月", "09"},
    };
    int requests = 1;
    for (const auto& step : steps) {
        clock.advance(2);
        // Each tap changes the title at once and sends exactly one request for the month now
        // shown.
        probe::tap(step.button);
        EXPECT_EQ(schedule->currentdate()->text(), QString::fromUtf8(step.shown));
        ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", ++requests)) << step.shown;
        EXPECT_EQ(server.lastRequest().form().value("month"), QString::fromUtf8(step.asked));
    }
    // The last month's reply must reach the grid, so the reply for the month on screen is not
    // dropped.
    ASSERT_TRUE(probes::waitUntil([&] { return shownFirstWeek(schedule).contains(QStringLiteral("1:班09")); }, probes::kWaitCeilingMs));
}

TEST_F(InfoScreens, ScheduleDropsTheReplyOfAMonthLeftBehind)
{
    ManualClock clock;
    clock.setDateTime(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    server.handle(path("/main/noteshrSchedule"), monthReply);
    auto* schedule = push(new app::ScheduleViewController);
    ASSERT_TRUE(probes::waitUntil([&] { return shownFirstWeek(schedule).at(4) == QStringLiteral("1:班01"); }, probes::kWaitCeilingMs));

    // February's reply is held back until March has been asked for and shown.
    server.setDelay(path("/main/noteshrSchedule"), 400);
    // The next month's request leaves under the 400 ms delay. Resetting the delay right after lets
    // the following month's reply arrive first.
    schedule->nextmonthaction();
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 2));
    server.setDelay(path("/main/noteshrSchedule"), 0);
    schedule->nextmonthaction();
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 3));
    EXPECT_EQ(server.lastRequest().form().value("month"), QStringLiteral("03"));
    // Cell 0 holds day 1, so this month starts on a Sunday and its first week has no blanks.
    ASSERT_TRUE(probes::waitUntil([&] { return shownFirstWeek(schedule).at(0) == QStringLiteral("1:班03"); }, probes::kWaitCeilingMs));

    // Then February's reply comes, and changes nothing.
    ASSERT_TRUE(probes::waitUntil([] { return net::HttpSession::shared().inFlight() == 0; }, probes::kWaitCeilingMs));
    probes::flushEvents();
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2026年3月"));
    EXPECT_EQ(shownFirstWeek(schedule).at(0), QStringLiteral("1:班03"));
    // Only the shown month's entry remains: the late reply neither replaced nor joined it.
    ASSERT_EQ(schedule->schedules().size(), 1u);
    EXPECT_EQ(schedule->schedules()[0].schedule, QStringLiteral("班03"));
}

// A failed month is shown as that month's days without shifts, never under another month's
// days, and says why: a toast, or the sign-in alert for a session taken over elsewhere.
TEST_F(InfoScreens, ScheduleShowsWhyAMonthFailed)
{
    ManualClock clock;
    clock.setDateTime(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    const QString schedulePath = path("/main/noteshrSchedule");
    server.replyJson(schedulePath, {{"code", 1}, {"details", Json::array({{{"schedule", "早班"}}})}});
    auto* schedule = push(new app::ScheduleViewController);
    ASSERT_TRUE(probes::waitUntil([&] { return shownFirstWeek(schedule).at(4) == QStringLiteral("1:早班"); }, probes::kWaitCeilingMs));

    struct Case {
        const char* label;
        std::function<void()> answer;
        QString toast;
    };
    // Each case queues the answer to the next month's request. A dropped connection and a non-JSON
    // page both give the network-error toast, a refusal gives its msg, and a non-text entry gives
    // the data-error text.
    const Case cases[] = {
        {"no connection", [&] { server.hangUp(schedulePath); }, QStringLiteral("网络错误!")},
        {"not JSON", [&] { server.enqueue(schedulePath, "<html>502</html>", 502); }, QStringLiteral("网络错误!")},
        {"server refuses", [&] { server.enqueueJson(schedulePath, {{"code", 3}, {"msg", "系统维护中"}}); },
         QStringLiteral("系统维护中")},
        {"bad entry", [&] { server.enqueueJson(schedulePath, {{"code", 1}, {"details", Json::array({{{"schedule", 5}}})}}); },
         QStringLiteral("数据错误!!!")},
    };
    int requests = 1;
    int year = 2026;
    int month = 1;
    for (const Case& c : cases) {
        c.answer();
        // Cleared before the step so waitForToast can only match this case's toast.
        ui::Toast::clearRecord();
        schedule->nextmonthaction();
        ++month;
        ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", ++requests)) << c.label;
        ASSERT_TRUE(waitForToast(c.toast)) << c.label;
        probes::flushEvents();
        // The title has still moved to the failed month.
        EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("%1年%2月").arg(year).arg(month)) << c.label;
        // The grid shows the failed month's own days, with no shifts.
        EXPECT_EQ(shownFirstWeek(schedule), firstWeekWithoutShifts(year, month)) << c.label;
        EXPECT_TRUE(schedule->schedules().empty()) << c.label;
    }

    // Code 9 gives an alert with a single confirm action instead of a toast, and it signs the user
    // out.
    server.enqueueJson(schedulePath, {{"code", 9}, {"msg", "已在别处登录"}});
    schedule->nextmonthaction();
    ++month;
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
    EXPECT_EQ(probes::alertActions(), QStringList{QStringLiteral("确认")});
    // islogin holds the sign-in state as a text.
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    // Here too the grid already shows the new month's days, blank.
    EXPECT_EQ(shownFirstWeek(schedule), firstWeekWithoutShifts(year, month));
}

TEST_F(InfoScreens, QuestionnairesOpenTheUsersPageAndTheScanner)
{
    server.replyJson(path("/main/notesreceiveQuestion"),
                     {{"code", 1},
                      {"checkitems",
                       Json::array({{{"applydate", "2026/12/01"}, {"id", "1"}, {"key", "k"},
                                     {"project", "满意度调查"}, {"url1", "http://q/p?OpenForm"}}})}});
    auto* list = push(new app::QuestionViewController);
    EXPECT_EQ(list->title(), QStringLiteral("问卷调查"));
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    ASSERT_EQ(list->questions().size(), 1u);
    EXPECT_EQ(titleAt(list, 0), QStringLiteral("满意度调查"));
    list->didSelect(*list->tableView(), {0, 0});
    probes::flushEvents();
    auto* page = probes::topScreenAs<app::WebViewController>();
    ASSERT_NE(page, nullptr);
    // The page address is url1 with the user's values appended, the form questionnaireAddress
    // builds.
    EXPECT_TRUE(page->url().startsWith(QStringLiteral("http://q/p?OpenForm&username=")));
    // Popping the page returns to the list before the scanner is opened.
    navigation->pop(false);
    probes::flushEvents();

    ASSERT_NE(list->scanButton(), nullptr);
    // scanStyle pushes a scanner that carries a style with a loaded animation image.
    list->scanStyle();
    probes::flushEvents();
    auto* scanner = probes::topScreenAs<app::StyledScanViewController>();
    ASSERT_NE(scanner, nullptr);
    ASSERT_TRUE(scanner->style().has_value());
    EXPECT_FALSE(scanner->style()->animationImage.isNull());
}

} // namespace
