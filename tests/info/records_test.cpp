/*
 * Tests the info-section data layer without screens: list decoders for notices, regulations,
 * questionnaires, meetings and schedules, the newest-first sort of regulations, and the month grid
 * that places schedule entries under weekdays. It also checks request bodies and the questionnaire
 * address built from the signed-in user. Decoders take a reply plus a failure callback (code and
 * message) and a success callback (all rows). decodeWith folds both callbacks into one variant so
 * cases can compare row counts. The request tests run on SignedInScreenTest's fake server and read
 * back what was sent.
 */
#include "app/core/Request.h"
#include "app/core/User.h"
#include "app/info/GuizhangLists.h"
#include "app/info/Meeting.h"
#include "app/info/NoticeRecords.h"
#include "app/info/Schedule.h"
#include "app/info/ScheduleGrid.h"
#include "support/SignedInScreenTest.h"

namespace {

using Json = nlohmann::json;

// What one decoder made of a reply: the rows, or the failure's message.
template <class T, class Decode>
std::variant<std::vector<T>, QString> decodeWith(Decode decode, const Json& reply)
{
    // Starts as a message no decoder sends, so a decoder that calls neither callback fails the
    // data-error comparison in count().
    std::variant<std::vector<T>, QString> result = QStringLiteral("nothing called");
    // Whichever callback runs last sets the result.
    decode(reply, [&](qint64, const QString& message) { result = message; },
           [&](const std::vector<T>& rows) { result = rows; });
    return result;
}

app::AppResponse response(const Json& json)
{
    // Wraps a parsed body in the AppResponse that decodeSchedules and decodeMeetingList take,
    // leaving its first member empty.
    return app::AppResponse{std::nullopt, 1, json};
}

} // namespace

TEST(InfoRecords, ListDecodersTakeCheckitemsWholeOrFail)
{
    const QString bad = QStringLiteral("数据错误!!!");
    struct Case {
        const char* reply;
        int notices;  // -1: failure
        int questions;
    };
    // The three notice decoders share one rule set, so one expected count covers all three. The
    // questionnaire decoder also needs applydate, id, key, project and url1 on each row.
    const Case cases[] = {
        {R"({"code":1,"checkitems":[]})", 0, 0},
        {R"({"code":1})", -1, -1},
        {R"({"code":1,"checkitems":null})", -1, -1},
        {R"({"code":1,"checkitems":{}})", -1, -1},
        {R"({})", -1, -1},
        // A notice without subject or date decodes; a questionnaire without url1 fails the list.
        {R"({"code":1,"checkitems":[{"id":"1","url":"u"}]})", 1, -1},
        {R"({"code":1,"checkitems":[{"subject":5}]})", -1, -1},
        {R"({"code":1,"checkitems":[{"applydate":"d","id":"1","key":"k","project":"p","url1":"u"}]})", 1, 1},
        {R"({"code":1,"checkitems":[{"applydate":"d","id":1,"key":"k","project":"p","url1":"u"}]})", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const Json reply = Json::parse(c.reply);
        // Turns either variant alternative into a row count, or into -1 after checking that the
        // failure carried the data-error text. Rows is deduced per decoder from alternative 0.
        const auto count = [&](const auto& result) {
            using Rows = std::decay_t<decltype(std::get<0>(result))>;
            if (const auto* rows = std::get_if<Rows>(&result))
                return int(rows->size());
            EXPECT_EQ(std::get<QString>(result), bad);
            return -1;
        };
        EXPECT_EQ(count(decodeWith<app::Gongao>(app::decodeGongaoList, reply)), c.notices);
        EXPECT_EQ(count(decodeWith<app::GsGongao>(app::decodeGsGongaoList, reply)), c.notices);
        EXPECT_EQ(count(decodeWith<app::GzZhidu>(app::decodeGzZhiduList, reply)), c.notices);
        EXPECT_EQ(count(decodeWith<app::Question>(app::decodeQuestionList, reply)), c.questions);
    }
    // This reply has no "code" and still decodes, because the list decoders read only checkitems.
    const auto notices = decodeWith<app::Gongao>(app::decodeGongaoList,
                                                 Json::parse(R"({"checkitems":[{"id":"1","url":"u"}]})"));
    ASSERT_FALSE(std::get<0>(notices).empty());
    const auto& notice = std::get<0>(notices).front();
    // Missing fields stay absent rather than becoming empty texts.
    EXPECT_FALSE(notice.subject.has_value());
    EXPECT_FALSE(notice.composedateforapp.has_value());
}

TEST(InfoRecords, SchedulesComeFromDetailsWithTheDayUnderDay)
{
    struct Case {
        const char* reply;
        int entries;  // -1: failure
    };
    // Schedules are read from "details", not "checkitems", and each entry's day from a "day" key.
    const Case cases[] = {
        {R"({"details":[]})", 0},
        {R"({"details":[{"schedule":"休","day":"2026-12-01"},{"date":"x"}]})", 2},
        {R"({"details":[{"schedule":8}]})", -1},
        {R"({"details":null})", -1},
        {R"({"details":{}})", -1},
        {R"({"checkitems":[]})", -1},
        {R"({})", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // -2 means neither callback ran, which matches no case.
        int got = -2;
        std::vector<app::Schedule> rows;
        app::decodeSchedules(
            response(Json::parse(c.reply)),
            [&](qint64 code, const QString& message) {
                EXPECT_EQ(code, -1);
                EXPECT_EQ(message, QStringLiteral("数据错误!!!"));
                got = -1;
            },
            [&](const std::vector<app::Schedule>& list) {
                rows = list;
                got = int(list.size());
            });
        EXPECT_EQ(got, c.entries);
        if (c.entries == 2) {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].schedule, QStringLiteral("休"));
            EXPECT_EQ(rows[0].date, QStringLiteral("2026-12-01"));
            EXPECT_FALSE(rows[1].date.has_value());  // a "date" key is not the day
        }
    }
}

TEST(InfoRecords, MeetingsNeedEverySixTexts)
{
    // The six fields a meeting needs, all as texts.
    const char* complete = R"({"id":"1","topic":"t","reservedfor":"r","resourcename":"n","startdate":"s","enddate":"e"})";
    Json one = Json::parse(complete);
    // Copies of the complete row, one with a field removed and one with a field turned into a
    // number. Either one fails the whole list.
    Json missing = one;
    missing.erase("enddate");
    Json number = one;
    number["topic"] = 3;
    struct Case {
        Json reply;
        int count;
    };
    const Case cases[] = {
        {{{"checkitems", Json::array()}}, 0},
        {{{"checkitems", Json::array({one, one})}}, 2},
        {{{"checkitems", Json::array({one, missing})}}, -1},
        {{{"checkitems", Json::array({number})}}, -1},
        {{{"other", 1}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        int got = -2;
        app::decodeMeetingList(
            response(c.reply), [&](qint64, const QString&) { got = -1; },
            [&](const std::vector<app::Meeting>& list) { got = int(list.size()); });
        EXPECT_EQ(got, c.count);
    }
}

TEST(InfoRecords, CompanyRegulationsSortByDateTextNewestFirstAndStable)
{
    // Builds a regulation with only a subject and a date text set; the other two members are
    // empty.
    const auto regulation = [](const char* subject, std::optional<QString> date) {
        return app::GzZhidu{std::nullopt, QString::fromLatin1(subject), std::move(date), std::nullopt};
    };
    // A, a greater B, no date, B again: shown second, fourth, first, third.
    std::vector<app::GzZhidu> rows{regulation("1", QStringLiteral("2026/03/01")),
                                   regulation("2", QStringLiteral("2026/11/20")),
                                   regulation("3", std::nullopt),
                                   regulation("4", QStringLiteral("2026/11/20"))};
    // Dates compare as text, greatest first. Rows with equal dates keep their input order ("2"
    // before "4"), and the undated row goes last.
    app::sortNewestFirst(rows);
    QStringList order;
    for (const auto& r : rows)
        order << *r.subject;
    EXPECT_EQ(order, (QStringList{"2", "4", "1", "3"}));
}

TEST(InfoRecords, MonthGridHasFiveOrSixWeeks)
{
    struct Case {
        int year, month;
        int first;    // weekday of the 1st, Sunday 1
        int days;
        int cells;
    };
    // Leading blanks are first - 1. The grid is five weeks when blanks plus days fit in 35 cells,
    // and six otherwise. For example, a Friday start with 31 days needs 5 + 31 = 36, so 42 cells,
    // while a Thursday start needs 3 + 31 = 34 and fits in 35.
    const Case cases[] = {
        {2026, 2, 1, 28, 35},   // Sunday, 28 days: 28 days and 7 trailing blanks
        {2026, 5, 6, 31, 42},   // Friday, 31 days
        {2026, 8, 7, 31, 42},   // Saturday
        {2025, 11, 7, 30, 42},  // 30 days from a Saturday
        {2026, 10, 5, 31, 35},  // Thursday, 31 days: 4 blanks and 31 days fill five weeks exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        // monthInfo numbers weekdays from Sunday as 1, so the 1st sits at cell first - 1.
        const app::MonthInfo info = app::monthInfo(c.year, c.month);
        EXPECT_EQ(info.firstDayOfMonth, c.first);
        EXPECT_EQ(info.numberOfTheMonth, c.days);
        const auto cells = app::scheduleGrid(info, {});
        EXPECT_EQ(int(cells.size()), c.cells);
        // Every cell before the 1st is blank.
        for (int i = 0; i < c.first - 1; ++i)
            EXPECT_TRUE(cells[size_t(i)].day.isEmpty());
        EXPECT_EQ(cells[size_t(c.first - 1)].day, QStringLiteral("1"));
    }
    // A 30-day month from a Friday: sum 36, five weeks.
    EXPECT_EQ(app::scheduleGrid({30, 6}, {}).size(), 35u);
    // 31 entries for 30 days: the last is not shown; days past the entries are blank.
    std::vector<app::Schedule> entries(31, app::Schedule{QStringLiteral("早"), std::nullopt});
    entries[29].schedule = QStringLiteral("末");
    entries[30].schedule = QStringLiteral("多");
    // 30 days with no leading blanks, so cell i is day i + 1 and takes entries[i]. The 31st entry
    // has no day to sit under.
    const auto cells = app::scheduleGrid({30, 1}, entries);
    ASSERT_GE(cells.size(), 31u);
    EXPECT_EQ(cells[29].schedule, QStringLiteral("末"));
    // The cell after the last day stays a blank even though an entry exists for its index.
    EXPECT_TRUE(cells[30].day.isEmpty());
    EXPECT_TRUE(cells[30].schedule.isEmpty());
    // With one entry for a 30-day month, only the 1st gets a shift.
    const auto shortList = app::scheduleGrid({30, 1}, {app::Schedule{QStringLiteral("休"), std::nullopt}});
    ASSERT_GE(shortList.size(), 2u);
    EXPECT_EQ(shortList[0].schedule, QStringLiteral("休"));
    EXPECT_TRUE(shortList[1].schedule.isEmpty());
    // isRestDay compares the whole text, so a longer text beginning with the same character does
    // not count.
    EXPECT_TRUE(app::isRestDay(QStringLiteral("休")));
    EXPECT_FALSE(app::isRestDay(QStringLiteral("休息")));
}

// Runs on a signed-in session whose user supplies the empno and company name read back below.
class InfoRequests : public SignedInScreenTest {};

TEST_F(InfoRequests, BodiesCarryTheSessionWithEmptyTextsForAbsentValues)
{
    // After clearing the department, each request below still sends costCenter, as an empty text.
    app::User::shared().setDept(std::nullopt);
    // Empty successful replies for all four endpoints, so each fetch completes.
    server.replyJson(path("/main/notesreceiveGzzd"), {{"code", 1}, {"checkitems", Json::array()}});
    server.replyJson(path("/main/notesreceiveGsgg"), {{"code", 1}, {"checkitems", Json::array()}});
    server.replyJson(path("/noteshygl/managemeet"), {{"code", 1}, {"checkitems", Json::array()}});
    server.replyJson(path("/main/noteshrSchedule"), {{"code", 1}, {"details", Json::array()}});
    const auto ignore = [](const auto&) {};
    // Failures are ignored: each fetch is judged by what it sends, not by what it receives.
    const app::Failure none = [](qint64, const QString&) {};

    // The "2" passed in comes back as the body's key.
    app::fetchRegulations(QStringLiteral("2"), ignore, none);
    ASSERT_TRUE(waitForRequest("/main/notesreceiveGzzd"));
    Json body = server.requestsTo(path("/main/notesreceiveGzzd")).back().json();
    EXPECT_EQ(body["db"], "APDB/report/Xzkrools.NSF");
    EXPECT_EQ(body["OU1"], "总公司");
    EXPECT_EQ(body["costCenter"], "");
    EXPECT_EQ(body["empno"], "E001");
    EXPECT_EQ(body["key"], "2");
    // Only the presence of server is checked, not its value.
    EXPECT_TRUE(body.contains("server"));

    app::fetchCompanyNotices(ignore, none);
    ASSERT_TRUE(waitForRequest("/main/notesreceiveGsgg"));
    body = server.requestsTo(path("/main/notesreceiveGsgg")).back().json();
    EXPECT_EQ(body["costCenter"], "");
    EXPECT_EQ(body["companyString"], "总公司");
    // The company-notices body carries neither db nor server, unlike the regulations body.
    EXPECT_FALSE(body.contains("db"));
    EXPECT_FALSE(body.contains("server"));

    app::fetchMeetings(ignore, none);
    ASSERT_TRUE(waitForRequest("/noteshygl/managemeet"));
    body = server.requestsTo(path("/noteshygl/managemeet")).back().json();
    EXPECT_EQ(body["empno"], "E001");
    EXPECT_EQ(body["db_vw"], "ResByDateForAPP");
    EXPECT_EQ(body["costCenter"], "");
    EXPECT_EQ(body["tableName"], "managemeeting");
    EXPECT_EQ(body["companyString"], "总公司");

    // The schedule is a form post that carries "mobile" and "token" even when the session has none.
    app::fetchSchedules(app::ScheduleQuery::forMonth(2026, 5), ignore, none);
    ASSERT_TRUE(waitForRequest("/main/noteshrSchedule"));
    const auto form = server.requestsTo(path("/main/noteshrSchedule")).back().form();
    // The month is sent as two digits, so 5 becomes "05", while forMonth keeps "11" as it is.
    EXPECT_EQ(form.value("year"), QStringLiteral("2026"));
    EXPECT_EQ(form.value("month"), QStringLiteral("05"));
    EXPECT_TRUE(form.contains("token"));
    // token is present but empty.
    EXPECT_EQ(form.value("token"), QString());
    EXPECT_TRUE(form.contains("mobile"));
    EXPECT_EQ(form.value("costCenter"), QString());
    EXPECT_EQ(app::ScheduleQuery::forMonth(2026, 11).month, QStringLiteral("11"));
}

TEST_F(InfoRequests, QuestionnaireAddressesEncodeTheUsersValues)
{
    auto& user = app::User::shared();
    struct Case {
        QString url1;
        std::optional<QString> username, ou2;
        QString address;
    };
    // Each value is percent-encoded as UTF-8, including space, &, = and #. ou1 is the session's
    // company, and an absent ou2 still appears as an empty parameter. The parameters are appended
    // with & even when url1 has no ?.
    const Case cases[] = {
        {QStringLiteral("http://q/p.nsf?OpenForm"), QStringLiteral("张三"), QStringLiteral("资讯处"),
         QStringLiteral("http://q/p.nsf?OpenForm&username=%E5%BC%A0%E4%B8%89&ou1=%E6%80%BB%E5%85%AC%E5%8F%B8"
                        "&ou2=%E8%B5%84%E8%AE%AF%E5%A4%84")},
        {QStringLiteral("http://q/p"), QStringLiteral("a b&c=d#"), std::nullopt,
         QStringLiteral("http://q/p&username=a%20b%26c%3Dd%23&ou1=%E6%80%BB%E5%85%AC%E5%8F%B8&ou2=")},
    };
    for (const Case& c : cases) {
        // Only username and ou2 change between cases; ou1 stays the session's company.
        user.setUsername(c.username);
        user.setOu2(c.ou2);
        EXPECT_EQ(app::questionnaireAddress(c.url1), c.address);
    }
}
