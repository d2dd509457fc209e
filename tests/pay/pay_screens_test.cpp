// The salary, attendance and training query screens, driven as a user would against the
// stand-in server, on the manual clock.

#include "app/core/User.h"
#include "app/pay/KaoqingViewController.h"
#include "app/pay/SalaryCells.h"
#include "app/pay/SalaryInfoViewController.h"
#include "app/pay/SalaryViewController.h"
#include "app/widgets/DateViewController.h"
#include "app/training/TrainingRecordsDetail.h"
#include "app/training/TrainingScreens.h"
#include "app/training/TrainingViewController.h"
#include "support/AppScreenTest.h"
#include "support/ManualClock.h"
#include "support/TextViewProbes.h"
#include "support/WaitProbes.h"

#include <QTextEdit>

#include <set>

using app::pay::KaoqingViewController;
using app::pay::SalaryInfoViewController;
using app::training::TrainingViewController;
using nlohmann::json;

namespace {

// Three lines: the first has two sub-items, the second of them a remark with spaces; the second
// line has an empty sub-list; the last has none. Tests below rely on these three rows and on the
// remark being shown without its spaces.
const json kSalary = json::parse(R"J({"code":1,"msg":"ok","details":[
    {"title":"应扣合计","data":"2,315.40","subproject":[
        {"subtitle":"个人所得税","subdata":"257.80"},{"subtitle":"备注","subdata":"本月 含 补发"}]},
    {"title":"其他","data":"0.00","subproject":[]},
    {"title":"薪资实发","data":"10,544.60","subproject":[]}]})J");
// Served on both bonus paths; its empno matches the job number SetUp gives the user.
const json kBonus = json::parse(R"J({"code":1,"msg":"ok","empno":"E1001","details":[
    {"title":"年终奖金","data":"24,000.00","subproject":[{"subtitle":"备注","subdata":"按 年度"}]},
    {"title":"实发合计","data":"21,810.00","subproject":[]}]})J");
// The second entry has no subdata, which the attendance screen is expected to show as "0000".
const json kAttendance = json::parse(R"J({"code":1,"details":[
    {"subtitle":"应出勤天数","subdata":"22"},{"subtitle":"迟到(次)"}]})J");
// The first course has two sub-projects, and only the first of them carries a company and a
// lecturer; the course detail screen takes those from it. The second course has an empty name and
// sub-list and still counts as a row.
const json kCourses = json::parse(R"J({"code":1,"alltimetotal":"10","details":[
    {"trainname":"安全培训","enddate":"2026/03/12","real_time":"8","subproject":[
        {"company":"示例公司","begdate":"2026/03/11","lecturer":"李老师","vol":"3"},
        {"company":"别的公司","begdate":"2026/03/12"}]},
    {"trainname":"","subproject":[]}]})J");

// Each test starts on a screen stack with training screens registered, a manual clock set to
// 2026-03-15 at 10:00, job number E1001, and a canned reply for every path the screens query.
class PayScreensTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        app::registerTrainingScreens();
        // The clock has to exist before setToday, which writes through it.
        clock = std::make_unique<ManualClock>();
        setToday(2026, 3, 15);
        app::User::shared().setJobnumber(QStringLiteral("E1001"));
        server.replyJson(path("/sap/ZPERSONAL_XZCX"), kSalary);
        server.replyJson(path("/sap/ZPERSONAL_BONUSNEW"), kBonus);
        server.replyJson(path("/sap/ZPERSONAL_BONUSQPB"), kBonus);
        server.replyJson(path("/sapKQCX/ZPERSONAL_KQCX"), kAttendance);
        server.replyJson(path("/sapCI/ZHR_TEVEN"), kAttendance);
        server.replyJson(path("/sappxjl/ZHR_APP_TRAINING"), kCourses);
    }
    void TearDown() override
    {
        // The base teardown runs while the manual clock still exists; the clock is dropped only
        // afterwards.
        AppScreenTest::TearDown();
        clock.reset();
    }
    // Only the date varies; the time is fixed at 10:00.
    void setToday(int y, int m, int d) { clock->setDateTime(QDateTime(QDate(y, m, d), QTime(10, 0))); }

    // An ASSERT inside this void helper only leaves the helper, so a missing radio button fails
    // the test but the caller keeps running.
    static void tap(app::pay::PeriodQueryViewController* screen, const char* caption)
    {
        ui::Button* radio = screen->radioButton(QString::fromUtf8(caption));
        ASSERT_NE(radio, nullptr) << caption;
        radio->sendActions();
    }
    // Opens the field's sheet and confirms it on the given values.
    static void pick(app::pay::PeriodQueryViewController* screen, ui::TextField* field, int year,
                     std::optional<int> month = std::nullopt)
    {
        // The field must refuse keyboard editing, returning false, and open the period sheet
        // instead; pick fails if the sheet does not offer the given year or month.
        ASSERT_TRUE(field->shouldBeginEditing);
        EXPECT_FALSE(field->shouldBeginEditing(field));
        ui::PeriodPickerSheet* sheet = screen->periodSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->pick(year, month));
        sheet->confirm();
        // Lets the confirmation's queued effects reach the field before the caller reads it.
        probes::flushEvents();
    }
    // The form of the latest request to that path, or an empty map when none was sent yet.
    QMap<QString, QString> lastForm(const char* tail) const
    {
        const auto requests = server.requestsTo(path(tail));
        return requests.isEmpty() ? QMap<QString, QString>{} : requests.back().form();
    }
    // Keeps only the listed keys the form actually has. Comparing the result with an expected map
    // then ignores extra fields but fails on a listed key that was sent without being expected.
    static QMap<QString, QString> only(QMap<QString, QString> form, const QStringList& keys)
    {
        QMap<QString, QString> kept;
        for (const QString& key : keys)
            if (form.contains(key))
                kept[key] = form[key];
        return kept;
    }

    std::unique_ptr<ManualClock> clock;
};

// The salary month defaults to the month before today and the year-end bonus year to the year
// before, while the reward year is the current one. On the 1st of a month the salary and
// attendance queries toast a refusal and send nothing. For example, 2026-01-15 gives "202512",
// "2025" and "2026".
TEST_F(PayScreensTest, DefaultPeriodsFollowTodayAndTheFirstOfTheMonthRefuses)
{
    struct Case {
        QDate today;
        const char* salary;
        const char* yearEnd;
        const char* reward;
        bool refused;
    } cases[] = {
        {{2026, 1, 15}, "202512", "2025", "2026", false},
        {{2026, 3, 2}, "202602", "2025", "2026", false},
        {{2026, 11, 1}, "202610", "2025", "2026", true},
        {{2027, 3, 1}, "202702", "2026", "2027", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Clearing requests and the toast record per case keeps counts and messages from an
        // earlier date out of this one.
        server.clearRequests();
        ui::Toast::clearRecord();
        setToday(c.today.year(), c.today.month(), c.today.day());
        auto* screen = push(new SalaryInfoViewController);
        EXPECT_EQ(screen->empnotext()->text(), QStringLiteral("E1001"));
        EXPECT_FALSE(screen->empnotext()->shouldBeginEditing(screen->empnotext()));
        EXPECT_EQ(screen->selectdateym()->text(), QString::fromUtf8(c.salary));
        screen->salaryQuery()->sendActions();
        if (c.refused) {
            EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("1号结账期间，不可查询薪资"));
            // Flushing first means a query that had been queued would have been sent before the
            // count is read.
            probes::flushEvents();
            EXPECT_EQ(countTo("/sap/ZPERSONAL_XZCX"), 0);
        } else {
            EXPECT_TRUE(waitForRequest("/sap/ZPERSONAL_XZCX"));
        }
        tap(screen, "年终奖");
        EXPECT_EQ(screen->selectdateym()->text(), QString::fromUtf8(c.yearEnd));
        tap(screen, "奖励金");
        EXPECT_EQ(screen->selectdateym()->text(), QString::fromUtf8(c.reward));
        // The quarterly bonus defaults to this year's first quarter and swaps the year-month row
        // for the year-and-quarter row.
        tap(screen, "季度奖");
        EXPECT_EQ(screen->performanceYearText()->text(), QString::number(c.today.year()));
        EXPECT_EQ(screen->performanceQuarterText()->text(), QStringLiteral("1"));
        EXPECT_TRUE(screen->performanceView()->isVisibleTo(screen->view()));
        EXPECT_FALSE(screen->yearMonthView()->isVisibleTo(screen->view()));

        auto* attendance = push(new KaoqingViewController);
        EXPECT_EQ(attendance->selectdateym()->text(), QString::fromUtf8(c.salary));
        attendance->salaryQuery()->sendActions();
        if (c.refused)
            EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("1号结账期间，不可查询考勤"));
        else
            EXPECT_TRUE(waitForRequest("/sapKQCX/ZPERSONAL_KQCX"));
    }
}

// Each query kind is checked for the exact values it sends among empno, year, BType, month and
// btype, so a stray field from another kind would fail the comparison.
TEST_F(PayScreensTest, EachQuerySendsExactlyItsBody)
{
    const QStringList keys{"empno", "year", "BType", "month", "btype"};
    auto* salary = push(new SalaryInfoViewController);
    pick(salary, salary->selectdateym(), 2025, 11);
    EXPECT_EQ(salary->selectdateym()->text(), QStringLiteral("202511"));
    salary->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForRequest("/sap/ZPERSONAL_XZCX"));
    EXPECT_EQ(only(lastForm("/sap/ZPERSONAL_XZCX"), keys),
              (QMap<QString, QString>{{"empno", "E1001"}, {"year", "202511"}}));

    // The quarterly type sends the quarter's last month, three times the quarter: quarter 3 gives
    // "9" and quarter 4 gives "12".
    struct BonusCase {
        const char* caption;
        int quarter;       // 0: a yearly type
        QMap<QString, QString> body;
        const char* tail;
    } bonuses[] = {
        {"季度奖", 3, {{"empno", "E1001"}, {"year", "2024"}, {"BType", "7007"}, {"month", "9"}}, "/sap/ZPERSONAL_BONUSQPB"},
        {"季度奖", 4, {{"empno", "E1001"}, {"year", "2024"}, {"BType", "7007"}, {"month", "12"}}, "/sap/ZPERSONAL_BONUSQPB"},
        {"年终奖", 0, {{"empno", "E1001"}, {"year", "2024"}, {"BType", "7003"}}, "/sap/ZPERSONAL_BONUSNEW"},
        {"投产奖", 0, {{"empno", "E1001"}, {"year", "2024"}, {"BType", "7005"}}, "/sap/ZPERSONAL_BONUSNEW"},
    };
    for (const BonusCase& c : bonuses) {
        SCOPED_TRACE(std::string(c.caption) + std::to_string(c.quarter));
        // Four seconds clears the three-second cool-down that the previous successful query
        // started.
        clock->advance(4);   // past the cool-down of the query before
        probes::flushEvents();
        tap(salary, c.caption);
        if (c.quarter) {
            pick(salary, salary->performanceYearText(), 2024);
            pick(salary, salary->performanceQuarterText(), c.quarter);
        } else {
            pick(salary, salary->selectdateym(), 2024);
        }
        // Two cases share a path, so the wait is for one request beyond the count so far rather
        // than for any request at all.
        const int before = countTo(c.tail);
        salary->salaryQuery()->sendActions();
        ASSERT_TRUE(waitForRequest(c.tail, before + 1));
        EXPECT_EQ(only(lastForm(c.tail), keys), c.body);
    }

    auto* attendance = push(new KaoqingViewController);
    tap(attendance, "年度查询");
    EXPECT_EQ(attendance->selectdateym()->text(), QStringLiteral("2026"));
    attendance->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForRequest("/sapKQCX/ZPERSONAL_KQCX"));
    // Yearly attendance sends its kind as lowercase btype "1" with the bare year.
    EXPECT_EQ(only(lastForm("/sapKQCX/ZPERSONAL_KQCX"), keys),
              (QMap<QString, QString>{{"empno", "E1001"}, {"year", "2026"}, {"btype", "1"}}));
    // Again past the cool-down, so the clock-in query is not blocked by the yearly one.
    clock->advance(4);
    tap(attendance, "打卡查询");
    attendance->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForRequest("/sapCI/ZHR_TEVEN"));
    EXPECT_EQ(only(lastForm("/sapCI/ZHR_TEVEN"), keys), (QMap<QString, QString>{{"empno", "E1001"}}));
}

// After a success the disabled button counts down "3s", "2s", "1s" with each second on the manual
// clock and is enabled again with its usual caption when the count reaches zero.
TEST_F(PayScreensTest, CoolDownCountsOnceAfterSuccessAndNeverAfterFailure)
{
    auto* screen = push(new SalaryInfoViewController);
    ui::Button* button = screen->salaryQuery();
    button->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return !button->isEnabled(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(button->title(ui::ControlState::Disabled), QStringLiteral("3s"));
    clock->advance(1);
    EXPECT_EQ(button->title(ui::ControlState::Disabled), QStringLiteral("2s"));
    clock->advance(1);
    EXPECT_EQ(button->title(ui::ControlState::Disabled), QStringLiteral("1s"));
    EXPECT_FALSE(button->isEnabled());
    clock->advance(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->title(), QStringLiteral("查询"));
    EXPECT_FALSE(screen->isCoolingDown());

    // From here the reply is a failure code with a message, which should reach the user as a toast
    // and start no cool-down.
    server.replyJson(path("/sap/ZPERSONAL_XZCX"), json{{"code", 3}, {"msg", "查询失败"}});
    clock->advance(4);
    button->sendActions();
    ASSERT_TRUE(waitForToast(QStringLiteral("查询失败")));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(screen->isCoolingDown());
    // A failed query leaves the chosen period unchanged and shows no rows.
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("202602"));
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
}

// A reply that lands after the user has switched to another type or kind must not fill the table,
// set the decoded details or start the cool-down.
TEST_F(PayScreensTest, ReplyForATypeOrKindNoLongerChosenIsDropped)
{
    // 300 ms of delay leaves time to switch type while the query is still in flight.
    server.setDelay(path("/sap/ZPERSONAL_XZCX"), 300);
    auto* salary = push(new SalaryInfoViewController);
    salary->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForRequest("/sap/ZPERSONAL_XZCX"));
    tap(salary, "年终奖");
    ASSERT_TRUE(probes::waitForReplies());   // the late reply has landed
    EXPECT_FALSE(salary->salarydetails());
    EXPECT_FALSE(salary->isCoolingDown());
    EXPECT_EQ(salary->tableView()->numberOfRows(0), 0);

    server.setDelay(path("/sapKQCX/ZPERSONAL_KQCX"), 300);
    auto* attendance = push(new KaoqingViewController);
    attendance->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForRequest("/sapKQCX/ZPERSONAL_KQCX"));
    tap(attendance, "打卡查询");
    ASSERT_TRUE(probes::waitForReplies());   // the late reply has landed
    EXPECT_FALSE(attendance->salarydetails());
    EXPECT_EQ(attendance->tableView()->numberOfRows(0), 0);
}

// A line with sub-items shows an arrow and opens them beneath it, while a line without any keeps
// its arrow hidden.
TEST_F(PayScreensTest, SalaryLinesOpenToTheirSubItems)
{
    auto* screen = push(new SalaryInfoViewController);
    screen->salaryQuery()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return screen->tableView()->numberOfRows(0) == 3; }, probes::kWaitCeilingMs));
    ui::ExpandableTableView* table = screen->tableView();
    auto* first = qobject_cast<app::pay::FoldingParentCell*>(table->cellForRow({0, 0}));
    auto* total = qobject_cast<app::pay::FoldingParentCell*>(table->cellForRow({0, 2}));
    ASSERT_TRUE(first && total);
    EXPECT_EQ(first->title()->text(), QStringLiteral("应扣合计"));
    EXPECT_EQ(first->suntitle()->text(), QStringLiteral("2,315.40"));
    EXPECT_FALSE(first->isArrowHidden());
    EXPECT_TRUE(total->isArrowHidden());

    // The last line has no sub-items, so toggling it leaves it closed.
    table->toggle(2);   // "薪资实发" does not open
    EXPECT_FALSE(table->isOpen(2));
    // Opening the first line adds its two sub-items, so three lines become five rows.
    table->toggle(0);
    ASSERT_EQ(table->childCells(0).size(), 2u);
    auto* remark = qobject_cast<app::pay::TextContentCell*>(table->childCells(0)[1]);
    ASSERT_NE(remark, nullptr);
    // The remark is shown with the spaces of its reply text removed.
    EXPECT_EQ(remark->suntitle()->text(), QStringLiteral("本月含补发"));
    EXPECT_EQ(table->numberOfRows(0), 5);

    // Opening the second line closes the first. Its empty sub-list adds nothing, so the count
    // drops back to three.
    table->toggle(1);   // an empty sub-list opens to nothing; one row open at a time
    EXPECT_TRUE(table->isOpen(1));
    EXPECT_FALSE(table->isOpen(0));
    EXPECT_EQ(table->numberOfRows(0), 3);
    ui::TableViewCell* closing = table->cellForRow({0, 1});
    table->toggle(1);
    // The row just closed is expected to keep this background colour on its content view.
    EXPECT_EQ(closing->contentView()->palette().color(QPalette::Window), QColor(45, 3, 143));

    // Switching type clears the rows and leaves an empty details list, not an absent one.
    tap(screen, "年终奖");
    EXPECT_EQ(table->numberOfRows(0), 0);
    EXPECT_TRUE(screen->salarydetails()->details.empty());
}

// A remark is a server text of any length: its row shows every line of it, and no more.
TEST_F(PayScreensTest, AnOpenedRemarkShowsItsWholeText)
{
    // Four remarks of growing length: two characters, 30 and 90 wide characters, and 208 Latin
    // letters (26 × 8).
    auto* screen = push(new SalaryInfoViewController);
    ui::ExpandableTableView* table = screen->tableView();
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(8);
    for (const QString& remark : {QStringLiteral("补发"), QString(30, QChar(0x5B57)), QString(90, QChar(0x5B57)), latin}) {
        SCOPED_TRACE(remark.size());
        json reply = kSalary;
        // Only the remark in a copy of the salary reply changes, so row counts match the other
        // tests.
        reply["details"][0]["subproject"][1]["subdata"] = remark.toStdString();
        server.replyJson(path("/sap/ZPERSONAL_XZCX"), reply);
        screen->salaryQuery()->sendActions();
        // Waits until the screen holds this iteration's remark, since the previous one's rows
        // would otherwise pass the checks.
        ASSERT_TRUE(probes::waitUntil([&] {
            const auto& shown = screen->salarydetails();
            return shown && !shown->details.empty() && shown->details[0].subproject.size() > 1
                   && shown->details[0].subproject[1].subdata == remark;
        }, probes::kWaitCeilingMs));
        ASSERT_EQ(table->numberOfRows(0), 3);
        table->toggle(0);
        // With the first line open, row 2 is the remark; scrolling it to the top lays it out
        // before it is measured.
        table->scrollToRow({0, 2}, ui::TableView::ScrollPosition::Top, false);
        probes::flushEvents();
        ASSERT_EQ(table->childCells(0).size(), 2u);
        auto* cell = qobject_cast<app::pay::TextContentCell*>(table->childCells(0)[1]);
        ASSERT_NE(cell, nullptr);
        ui::TextView* view = cell->suntitle();
        EXPECT_EQ(view->text(), remark);
        EXPECT_TRUE(probes::showsEveryLine(view));
        // The row may be no taller than its text needs, with 40 as the least height.
        EXPECT_LE(view->height(), std::max(40, view->contentHeight())) << "the row has room to spare";
        // Closing the line again lets the next remark start from three rows.
        table->toggle(0);
    }
}

// Every amount a line shows fits its label whole: the right-aligned label of a row reused from a
// shorter amount (or from a clock-in line, which has none) would cut the amount's front.
TEST_F(PayScreensTest, ReusedRowsShowTheWholeAmount)
{
    // Lists each amount whose label is narrower than its text's width in the label's font; a
    // missing row is reported as its own fault.
    const auto amountsCut = [](ui::TableView* table) {
        QStringList cut;
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            auto* cell = qobject_cast<app::pay::FoldingParentCell*>(table->cellForRow({0, row}));
            if (!cell)
                return QStringList{QStringLiteral("no row %1").arg(row)};
            const ui::Label* amount = cell->suntitle();
            if (amount->width() < amount->fontMetrics().horizontalAdvance(amount->text()))
                cut << amount->text();
        }
        return cut;
    };
    // The set of row widgets in use, used to prove that a later query reused them.
    const auto rows = [](ui::TableView* table) {
        std::set<ui::TableViewCell*> cells;
        for (int row = 0; row < table->numberOfRows(0); ++row)
            cells.insert(table->cellForRow({0, row}));
        return cells;
    };

    // Short amounts first, so the rows made for them are the ones the longer bonus amounts reuse.
    server.replyJson(path("/sap/ZPERSONAL_XZCX"), json::parse(R"J({"code":1,"details":[
        {"title":"应扣合计","data":"1.00","subproject":[]},{"title":"薪资实发","data":"40.00","subproject":[]}]})J"));
    auto* salary = push(new SalaryInfoViewController);
    salary->salaryQuery()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return salary->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
    const auto shortRows = rows(salary->tableView());
    clock->advance(4);
    tap(salary, "年终奖");
    pick(salary, salary->selectdateym(), 2025);
    salary->salaryQuery()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return salary->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
    auto* total = qobject_cast<app::pay::FoldingParentCell*>(salary->tableView()->cellForRow({0, 1}));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->suntitle()->text(), QStringLiteral("21,810.00"));
    // Without this reuse the width check would pass on fresh rows and prove nothing.
    EXPECT_TRUE(shortRows.contains(total));   // the row came back from the short amounts
    EXPECT_EQ(amountsCut(salary->tableView()), QStringList());

    server.replyJson(path("/sapCI/ZHR_TEVEN"), json::parse(R"J({"code":1,"details":[
        {"content":"08:01"},{"content":"17:30"}]})J"));
    server.replyJson(path("/sapKQCX/ZPERSONAL_KQCX"), json::parse(R"J({"code":1,"details":[
        {"subtitle":"应出勤天数","subdata":"22"},{"subtitle":"加班时数","subdata":"1,234.50"}]})J"));
    auto* attendance = push(new KaoqingViewController);
    tap(attendance, "打卡查询");
    attendance->salaryQuery()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return attendance->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
    const auto clockInRows = rows(attendance->tableView());
    clock->advance(4);
    tap(attendance, "月度查询");
    // 0.4 s lets the period row's height change finish before the query; the test below shows 0.35
    // s is enough.
    clock->advance(0.4);
    attendance->salaryQuery()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return attendance->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
    auto* hours = qobject_cast<app::pay::FoldingParentCell*>(attendance->tableView()->cellForRow({0, 1}));
    ASSERT_NE(hours, nullptr);
    EXPECT_EQ(hours->suntitle()->text(), QStringLiteral("1,234.50"));
    // The monthly row with "1,234.50" reuses a clock-in row, which had no amount before.
    EXPECT_TRUE(clockInRows.contains(hours));
    EXPECT_EQ(amountsCut(attendance->tableView()), QStringList());
}

// Monthly attendance starts with a 220-high input area. The clock-in kind clears the period and
// shrinks the area to 165 over about 0.35 s, hiding the period row, and monthly brings back 220
// and the default month.
TEST_F(PayScreensTest, AttendanceKindsMoveThePeriodRowAndShowTheirLines)
{
    auto* screen = push(new KaoqingViewController);
    EXPECT_EQ(screen->inputAreaHeight(), 220);
    screen->salaryQuery()->sendActions();
    ASSERT_TRUE(probes::waitUntil([&] { return screen->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
    auto* late = qobject_cast<app::pay::FoldingParentCell*>(screen->tableView()->cellForRow({0, 1}));
    ASSERT_NE(late, nullptr);
    // The entry without subdata is shown as "0000".
    EXPECT_EQ(late->suntitle()->text(), QStringLiteral("0000"));

    tap(screen, "打卡查询");
    EXPECT_TRUE(screen->selectdateym()->text().isEmpty());
    // After 0.15 s the height is partway between the two ends, so the change is animated rather
    // than instant.
    clock->advance(0.15);
    EXPECT_GT(screen->inputAreaHeight(), 165);
    EXPECT_LT(screen->inputAreaHeight(), 220);
    clock->advance(0.2);
    EXPECT_EQ(screen->inputAreaHeight(), 165);
    EXPECT_EQ(screen->periodRowHeight(), 0);
    tap(screen, "月度查询");
    clock->advance(0.4);
    EXPECT_EQ(screen->inputAreaHeight(), 220);
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("202602"));
}

// Code 9 raises an alert when the user presses the query button, while the same code met on
// opening the training screen only toasts its message.
TEST_F(PayScreensTest, Code9AlertsOnAButtonQueryAndToastsOnTheTrainingOpening)
{
    server.replyJson(path("/sap/ZPERSONAL_XZCX"), json{{"code", 9}, {"msg", "异地"}});
    auto* salary = push(new SalaryInfoViewController);
    salary->salaryQuery()->sendActions();
    EXPECT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));

    // A new window drops the alert raised above, so the check at the end sees only what the
    // training screen did.
    window.reset();
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    server.replyJson(path("/sappxjl/ZHR_APP_TRAINING"), json{{"code", 9}, {"msg", "异地登录"}});
    push(new TrainingViewController);
    EXPECT_TRUE(waitForToast(QStringLiteral("异地登录")));
    EXPECT_NE(probes::alertTitle(), QStringLiteral("异地登录提醒"));
}

// Opening the training screen queries the current year with no btype and shows the all-time total;
// selecting a course pushes its detail screen.
TEST_F(PayScreensTest, TrainingQueriesTheYearOnOpeningAndOpensACourse)
{
    auto* screen = push(new TrainingViewController);
    ASSERT_TRUE(waitForRequest("/sappxjl/ZHR_APP_TRAINING"));
    EXPECT_EQ(only(lastForm("/sappxjl/ZHR_APP_TRAINING"), {"empno", "year", "btype"}),
              (QMap<QString, QString>{{"empno", "E1001"}, {"year", "2026"}}));
    ASSERT_TRUE(probes::waitUntil([&] { return screen->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));
    EXPECT_EQ(screen->alltimetotal()->text(), QStringLiteral("10"));
    EXPECT_FALSE(screen->isCoolingDown());

    screen->tableView()->delegate()->didSelect(*screen->tableView(), {0, 0});
    probes::flushEvents();
    auto* detail = probes::topScreenAs<app::training::TrainingRecordsDetail>();
    ASSERT_NE(detail, nullptr);
    // The company and lecturer come from the course's first sub-project, and the name from the
    // course itself.
    EXPECT_EQ(detail->companyNameRow->title, QStringLiteral("示例公司"));
    EXPECT_EQ(detail->formNameRow->title, QStringLiteral("安全培训"));
    EXPECT_EQ(detail->lecturerRow->subTitle, QStringLiteral("李老师"));
    // The end-date row's subtitle stays absent even though the course has an end date.
    EXPECT_FALSE(detail->enddateRow->subTitle);
    EXPECT_EQ(detail->subprojects.size(), 2u);

    // A course with no fields at all still fills the detail screen, giving empty texts.
    app::training::TrainingRecordsDetail empty;
    empty.setCourse(app::training::Detailone{});
    EXPECT_EQ(empty.companyNameRow->title, QString());
    EXPECT_EQ(empty.formNameRow->title, QString());
    EXPECT_EQ(empty.volRow->subTitle, QString());
}

// Monthly training defaults to the current month, unlike salary. Each mode keeps its own last
// period when the user switches back, a reply to the other mode is dropped, and the 1st of the
// month refuses the query.
TEST_F(PayScreensTest, TrainingModesRememberTheirPeriodsAndDropLateReplies)
{
    server.setDelay(path("/sappxjl/ZHR_APP_TRAINING"), 300);
    auto* screen = push(new TrainingViewController);
    ASSERT_TRUE(waitForRequest("/sappxjl/ZHR_APP_TRAINING"));
    tap(screen, "月度查询");
    // The yearly query sent on opening is still in flight when the mode changes.
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("202603"));
    ASSERT_TRUE(probes::waitForReplies());   // the late reply has landed
    EXPECT_FALSE(screen->querySalary());
    EXPECT_TRUE(screen->alltimetotal()->text().isEmpty());

    pick(screen, screen->selectdateym(), 2025, 11);
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("202511"));
    tap(screen, "年度查询");
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("2026"));
    tap(screen, "月度查询");
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("202511"));

    setToday(2026, 3, 1);
    screen->salaryQuery()->sendActions();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("1号结账期间，不可查询"));
}

} // namespace

namespace {

// On the older salary screen, picking a bonus toasts the choice and clears the period, and
// querying with no period toasts a request for one. The salary kind goes to the bonus path with
// year "202511" and no BType. A code 9 failure blanks the company and every total to a single
// space but keeps the user name.
TEST_F(PayScreensTest, OlderSalaryScreenQueriesThroughTheBonusRoadAndBlanksTotalsOnFailure)
{
    auto* screen = push(new app::pay::SalaryViewController);
    EXPECT_EQ(screen->empnotext()->text(), QStringLiteral("E1001"));
    screen->selectdateym()->setText(QStringLiteral("202510"));
    screen->radioButton(QStringLiteral("年终奖金"))->sendActions();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("选择了年终奖金"));
    EXPECT_TRUE(screen->selectdateym()->text().isEmpty());
    screen->salaryQuery()->sendActions();
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请选择年/月"));

    // The month sheet hands over "yyyyMM"; a bonus keeps only its year.
    EXPECT_FALSE(screen->selectdateym()->shouldBeginEditing(screen->selectdateym()));
    auto* sheet = qobject_cast<app::DateViewController*>(screen->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    sheet->datePicker()->setDate(QDate(2025, 11, 1));
    sheet->onConfirm();
    // The month sheet hands over "202511"; the bonus kind keeps only "2025".
    ASSERT_TRUE(probes::waitUntil([&] { return !screen->selectdateym()->text().isEmpty(); }));
    EXPECT_EQ(screen->selectdateym()->text(), QStringLiteral("2025"));

    screen->radioButton(QStringLiteral("薪资"))->sendActions();
    screen->selectdateym()->setText(QStringLiteral("202511"));
    const int before = countTo("/sap/ZPERSONAL_BONUSNEW");
    screen->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForRequest("/sap/ZPERSONAL_BONUSNEW", before + 1));
    const auto form = lastForm("/sap/ZPERSONAL_BONUSNEW");
    EXPECT_EQ(form.value("year"), QStringLiteral("202511"));
    EXPECT_FALSE(form.contains("BType"));
    // One decoded statement from the bonus path is expected on this screen.
    ASSERT_TRUE(probes::waitUntil([&] { return screen->querySalary().size() == 1; }, probes::kWaitCeilingMs));

    server.replyJson(path("/sap/ZPERSONAL_BONUSNEW"), json{{"code", 9}, {"msg", "异地"}});
    screen->company()->setText(QStringLiteral("示例公司"));
    screen->username()->setText(QStringLiteral("张三"));
    // Past the cool-down of the successful query above.
    clock->advance(4);
    screen->salaryQuery()->sendActions();
    ASSERT_TRUE(waitForToast(QStringLiteral("异地")));
    EXPECT_EQ(screen->company()->text(), QStringLiteral(" "));
    EXPECT_EQ(screen->username()->text(), QStringLiteral("张三"));
    for (QLabel* label : screen->totalsLabels())
        EXPECT_EQ(label->text(), QStringLiteral(" "));
}

} // namespace

namespace {

// A statement of 10000 lines, each with one sub-item, must still fill the table, open its last
// line and scroll to that line's single sub-row.
TEST_F(PayScreensTest, AHugeStatementStillOpensAndScrolls)
{
    json lines = json::array();
    for (int i = 0; i < 10000; ++i)
        lines.push_back({{"title", "项目 " + std::to_string(i) + " 一个很长很长的标题会换行显示在左侧"},
                         {"data", std::to_string(i)},
                         {"subproject", json::array({{{"subtitle", "明细"}, {"subdata", "1"}}})}});
    server.replyJson(path("/sap/ZPERSONAL_XZCX"), json{{"code", 1}, {"msg", "ok"}, {"details", lines}});
    auto* screen = push(new SalaryInfoViewController);
    screen->salaryQuery()->sendActions();
    ui::ExpandableTableView* table = screen->tableView();
    ASSERT_TRUE(probes::waitUntil([&] { return table->numberOfRows(0) == 10000; }, probes::kWaitCeilingMs));
    table->toggle(9999);
    // Opening the last line adds its one sub-item after it, as row 10000.
    EXPECT_EQ(table->numberOfRows(0), 10001);
    table->scrollToRow({0, 10000}, ui::TableView::ScrollPosition::Bottom, false);
    ASSERT_FALSE(table->childCells(9999).empty());
    // After scrolling to the bottom, the row at 10000 is that line's sub-item.
    EXPECT_EQ(table->cellForRow({0, 10000}), table->childCells(9999).front());
}

} // namespace
