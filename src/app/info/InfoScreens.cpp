/*
 * Registers the info screens in the main storyboard by identifier and adds snapshot entries that
 * build each screen already filled with fixed sample rows. registerScreen pairs an identifier with
 * a factory that makes a new instance on every call. Each snapshot factory wraps its screen in a
 * new navigation controller and returns that controller. The regulations and schedule factories
 * first call pointAtSilentServer on their screen. They then queue the filling of rows with
 * runAsync on the main queue, so the rows are added after the factory has returned.
 */
#include "app/info/InfoScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "app/info/GongaoViewController.h"
#include "app/info/GuizhangLists.h"
#include "app/info/MeetingManagerViewController.h"
#include "app/info/QuestionViewController.h"
#include "app/info/ScheduleViewController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"


namespace app {

namespace {

// The factory is a captureless lambda, so each lookup of the identifier yields a fresh Screen; the
// identifier is read as Latin-1, which the plain class-name literals below are.
template <class Screen>
void registerScreen(const char* identifier)
{
    mainStoryboard().registerScreen(QString::fromLatin1(identifier), [] { return new Screen; });
}

// Four sample notices carrying only a subject and a composed-date text; id and url stay nullopt.
std::vector<Gongao> sampleNotices()
{
    const char* subjects[] = {"关于2027年元旦放假安排的通知", "2026年度安全生产先进个人表彰名单",
                              "关于开展冬季消防演练的通知", "信息系统升级维护公告"};
    std::vector<Gongao> rows;
    int day = 12;
    for (const char* subject : subjects)
        rows.push_back({std::nullopt, QString::fromUtf8(subject), QStringLiteral("2026/12/%1").arg(day--), std::nullopt});
    return rows;
}

} // namespace

void registerInfoScreens()
{
    registerScreen<GongaoViewController>("GongaoViewController");
    registerScreen<QuestionViewController>("QuestionViewController");
    registerScreen<ScheduleViewController>("ScheduleViewController");
    registerScreen<GzzdViewController>("GzzdViewController");
    registerScreen<MeetingManagerViewController>("MeetingManagerViewController");
    registerScreen<GuizhangViewController>("GuizhangViewController");
}

void registerInfoSnapshots()
{
    // The storyboard registrations come first, so every info screen identifier is already known
    // while a snapshot is built.
    registerInfoScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("info-notices"), [] {
        auto* list = new GongaoViewController;
        list->setNotices(1, QStringLiteral("总部公告"));
        showSampleRows(list, sampleNotices());
        return new ui::NavigationController(list);
    });
    SnapshotRegistry::add(QStringLiteral("info-questionnaires"), [] {
        // Each row is brace-initialised in Question's field order: applydate, id, key, project,
        // url1.
        std::vector<Question> rows{
            {QStringLiteral("2026/12/01"), QStringLiteral("1"), QStringLiteral("k1"),
             QStringLiteral("2026年员工满意度调查"), QStringLiteral("http://127.0.0.1/q?OpenForm")},
            {QStringLiteral("2026/11/20"), QStringLiteral("2"), QStringLiteral("k2"),
             QStringLiteral("食堂服务意见征集"), QStringLiteral("http://127.0.0.1/q?OpenForm")}};
        auto* list = new QuestionViewController;
        showSampleRows(list, rows);
        return new ui::NavigationController(list);
    });
    SnapshotRegistry::add(QStringLiteral("info-regulations"), [] {
        auto* pager = new GzzdViewController;
        pointAtSilentServer(pager);
        // The pager creates its own page lists, so the sample rows go into its first page from the
        // queued task.
        platform::MainQueue::main().runAsync([pager] {
            std::vector<GzZhidu> rows;
            // GzZhidu has the same four fields as Gongao, so the notice samples are reused field
            // by field.
            for (const Gongao& n : sampleNotices())
                rows.push_back({n.id, n.subject, n.composedateforapp, n.url});
            // The cast yields null when the first page is not a ZBGuizhangViewController, and then
            // no rows are shown.
            if (auto* list = dynamic_cast<ZBGuizhangViewController*>(pager->viewControllers().front()))
                list->showRows(rows);
        }, pager);
        return new ui::NavigationController(pager);
    });
    SnapshotRegistry::add(QStringLiteral("info-meetings"), [] {
        std::vector<Meeting> rows{
            {QStringLiteral("1"), QStringLiteral("年度预算评审会"), QStringLiteral("张三"),
             QStringLiteral("总部三楼第一会议室"), QStringLiteral("2026/12/15 09:00"), QStringLiteral("2026/12/15 11:30")},
            {QStringLiteral("2"), QStringLiteral("安全生产月度例会，请各部门负责人准时参加并带上本月报表"),
             QStringLiteral("李四"), QStringLiteral("视频会议系统"), QStringLiteral("2026/12/16 14:00"),
             QStringLiteral("2026/12/16 15:00")}};
        auto* list = new MeetingManagerViewController;
        showSampleRows(list, rows);
        return new ui::NavigationController(list);
    });
    SnapshotRegistry::add(QStringLiteral("info-schedule"), [] {
        auto* schedule = new ScheduleViewController;
        pointAtSilentServer(schedule);
        platform::MainQueue::main().runAsync([schedule] {
            // Seven shifts that repeat every week: day index 0 and 7 both take the first entry,
            // and indexes 5 and 6 take the rest text.
            const QStringList shifts{QStringLiteral("早班"), QStringLiteral("早班"), QStringLiteral("中班"),
                                     QStringLiteral("中班"), QStringLiteral("夜班"), QStringLiteral("休"),
                                     QStringLiteral("休")};
            std::vector<Schedule> days;
            // Thirty-one entries numbered "1" to "31"; the grid shows only as many of them as the
            // current month has days.
            for (int day = 0; day < 31; ++day)
                days.push_back({shifts[day % 7], QString::number(day + 1)});
            schedule->showSchedules(days);
        }, schedule);
        return new ui::NavigationController(schedule);
    });
}

} // namespace app
