#include "app/account/AccountScreens.h"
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
#include "support/ManualClock.h"
#include "support/SignedInScreenTest.h"

#include <QHostAddress>
#include <QTcpServer>

namespace {

using Json = nlohmann::json;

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
        app::registerAccountScreens();
    }
    static bool settled(app::RecordListViewController* list)
    {
        return probes::waitUntil([list] { return !list->refreshControl()->isRefreshing(); }, 5000);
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
    list->setNotices(2, QStringLiteral("公司公告"));
    push(list);
    EXPECT_EQ(list->title(), QStringLiteral("公司公告"));
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    ASSERT_EQ(list->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(list->tableView()->rectForRow({0, 1}).height(), 60);
    EXPECT_EQ(titleAt(list, 0), QStringLiteral("甲"));
    auto* second = dynamic_cast<app::TitleDateCell*>(list->tableView()->cellForRow({0, 1}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->labelWithTag(app::TitleDateCell::dateTag)->text(), QString());

    server.replyJson(path("/main/notesreceiveGsgg"), {{"code", 0}, {"msg", "系统维护中"}});
    list->refreshControl()->beginRefreshing();
    ASSERT_TRUE(settled(list));
    probes::flushEvents();
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(probes::lastToast(), QStringLiteral("系统维护中"));

    list->didSelect(*list->tableView(), {0, 1});
    probes::flushEvents();
    auto* page = probes::topScreenAs<app::WebViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://docs/乙"));
}

TEST_F(InfoScreens, NoticesOfNoKindAskNothingAndStopTheirPullAtOnce)
{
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
    ASSERT_TRUE(waitForRequest("/main/notesreceiveGzzd", 2));
    auto* headquarters = dynamic_cast<app::ZBGuizhangViewController*>(pager->viewControllers()[0]);
    ASSERT_NE(headquarters, nullptr);
    ASSERT_TRUE(probes::waitUntil([&] { return headquarters->tableView()->numberOfRows(0) == 4; }, 5000));
    for (const auto& request : server.requestsTo(path("/main/notesreceiveGzzd")))
        EXPECT_EQ(request.json()["key"], "1");

    pager->selectTab(1);
    ASSERT_TRUE(waitForRequest("/main/notesreceiveGzzd", 4));
    auto* company = dynamic_cast<app::GSGuizhangViewController*>(pager->viewControllers()[1]);
    ASSERT_NE(company, nullptr);
    ASSERT_TRUE(probes::waitUntil([&] { return company->tableView()->numberOfRows(0) == 4; }, 5000));
    const auto requests = server.requestsTo(path("/main/notesreceiveGzzd"));
    EXPECT_EQ(requests[2].json()["key"], "2");
    EXPECT_EQ(requests[3].json()["key"], "2");
    QStringList shown;
    for (int row = 0; row < 4; ++row)
        shown << company->recordAt(row)->subject.value_or(QString());
    EXPECT_EQ(shown, (QStringList{"B", "D", "A", "C"}));
    EXPECT_EQ(headquarters->recordAt(0)->subject, QStringLiteral("A"));  // the server's order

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
    EXPECT_EQ(cell->timeLabel->text(), QStringLiteral("时    间: 2026/12/15 09:00 - 2026/12/15 11:30"));
    EXPECT_EQ(cell->reservedForLabel->text(), QStringLiteral("预约人: 张三"));
    // Four lines of text with their gaps: taller than any fixed row the lists use.
    EXPECT_GT(list->tableView()->rectForRow({0, 0}).height(), 90);

    server.replyJson(path("/noteshygl/managemeet"), {{"code", 0}, {"msg", "无权限"}});
    list->loadMeetings();
    ASSERT_TRUE(waitForToast(QStringLiteral("无权限")));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
}

TEST_F(InfoScreens, ScheduleStepsAcrossTheYearAndDropsALateMonth)
{
    ManualClock clock;
    clock.setDateTime(QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    server.replyJson(path("/main/noteshrSchedule"),
                     {{"code", 1}, {"details", Json::array({{{"schedule", "休"}}, {{"schedule", "早班"}}})}});
    auto* schedule = push(new app::ScheduleViewController);
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2026年1月"));
    ASSERT_TRUE(probes::waitUntil([&] { return schedule->schedules().size() == 2; }, 5000));
    // January 2026 starts on a Thursday: four blanks, then the 1st with the first entry.
    auto* first = dynamic_cast<app::ScheduleCollectionViewCell*>(
        schedule->cellForItem(*schedule->collectionView(), {1, 4}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dateLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(first->scheduleLabel()->text(), QStringLiteral("休"));
    EXPECT_EQ(first->scheduleLabel()->textColor(), QColor(255, 59, 48));

    // Back to December of the year before: its request goes, and a reply for it lands...
    schedule->lastmonthaction();
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2025年12月"));
    EXPECT_TRUE(schedule->schedules().empty());
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 2));
    auto form = server.lastRequest().form();
    EXPECT_EQ(form.value("year"), QStringLiteral("2025"));
    EXPECT_EQ(form.value("month"), QStringLiteral("12"));
    ASSERT_TRUE(probes::waitUntil([&] { return schedule->schedules().size() == 2; }, 5000));

    // ...but a month left before its reply does not fill the month shown.
    server.replyJson(path("/main/noteshrSchedule"), {{"code", 1}, {"details", Json::array({{{"schedule", "夜班"}}})}});
    schedule->nextmonthaction();
    schedule->nextmonthaction();
    EXPECT_EQ(schedule->currentdate()->text(), QStringLiteral("2026年2月"));
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule", 4));
    form = server.lastRequest().form();
    EXPECT_EQ(form.value("month"), QStringLiteral("02"));
    ASSERT_TRUE(probes::waitUntil([&] { return schedule->schedules().size() == 1; }, 5000));
    probes::flushEvents();
    EXPECT_EQ(schedule->schedules().size(), 1u);
    EXPECT_EQ(schedule->year(), 2026);
    EXPECT_EQ(schedule->month(), 2);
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
    EXPECT_TRUE(page->url().startsWith(QStringLiteral("http://q/p?OpenForm&username=")));
    navigation->pop(false);
    probes::flushEvents();

    ASSERT_NE(list->scanButton(), nullptr);
    list->scanStyle();
    probes::flushEvents();
    auto* scanner = probes::topScreenAs<app::StyledScanViewController>();
    ASSERT_NE(scanner, nullptr);
    ASSERT_TRUE(scanner->style().has_value());
    EXPECT_FALSE(scanner->style()->animationImage.isNull());
}

} // namespace
