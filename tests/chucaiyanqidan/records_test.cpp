/*
 * Tests how trip-extension replies are decoded and what the requests send. The list fetch reads
 * several fields under server keys that differ from the model's field names. A list or order reply
 * either decodes in full or fails with code -1 and the data-error message, when any entry has a
 * mistyped value or the array sits under the wrong key. The day-count request uses its own key
 * spellings and reads days, totaldays and msg from the reply's top level, and the create request
 * must carry exactly seventeen keys. Each test sets a canned reply, calls the fetch with
 * CcyqOutcome callbacks, and waits before reading the value or the failure.
 */
#include "CcyqFixture.h"

#include "app/chucaiyanqidan/ChuchaiyanqiData.h"

#include <QUrlQuery>

namespace {

using Rows = std::vector<app::ChuchaiyanqiData>;
using Orders = std::vector<app::costcenterccyqData>;

// Each remapped key is paired with a same-named key that holds a decoy ("x" or "ignored"), so a
// pass shows that only the remapped key is read. For example, applytitle comes from costcenter,
// and agentman comes from agentname_1.
TEST_F(CcyqTest, ListRecordsReadTheServersKeys)
{
    // The six fields read under another key take only that key.
    const Json entry = {{"applyno", "E1"},      {"costcenter", "CC9"},  {"applytitle", "ignored"},
                        {"date_1", "2026/12/14"}, {"startdate", "x"},   {"date_2", "2026/12/16"},
                        {"fromtime_1", "08:30"},  {"startTime", "x"},   {"endtime_1", "17:30"},
                        {"agentname_1", "李四"},  {"agentman", "x"},    {"qcnumber", "CCD1"},
                        {"chucrq", "2026/12/01-2026/12/05"}, {"chucts", "5"}, {"days", nullptr}};
    // The reply is registered before the fetch starts. The fetch answers asynchronously, so wait()
    // must return true before value is read.
    server.replyJson(path("/notesccyq/checkCCYQForApplyMan"), {{"code", 1}, {"checkitems", {entry}}});
    CcyqOutcome<Rows> out;
    app::fetchChuchaiyanqiList(QStringLiteral("2"), out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    ASSERT_TRUE(out.value);
    ASSERT_EQ(out.value->size(), 1u);
    const app::ChuchaiyanqiData& r = out.value->front();
    EXPECT_EQ(r.applytitle, QStringLiteral("CC9"));
    EXPECT_EQ(r.startdate, QStringLiteral("2026/12/14"));
    EXPECT_EQ(r.enddate, QStringLiteral("2026/12/16"));
    EXPECT_EQ(r.startTime, QStringLiteral("08:30"));
    EXPECT_EQ(r.endTime, QStringLiteral("17:30"));
    EXPECT_EQ(r.agentman, QStringLiteral("李四"));
    EXPECT_EQ(r.qcnumber, QStringLiteral("CCD1"));
    EXPECT_EQ(r.chucts, QStringLiteral("5"));
    // A JSON null for days decodes to an unset optional and does not fail. A number in the same
    // place fails, as the next test shows.
    EXPECT_FALSE(r.days);
    EXPECT_EQ(QUrlQuery(server.lastRequest().body).queryItemValue(QStringLiteral("key")), QStringLiteral("2"));

    // Only under the other key: the field stays empty.
    server.replyJson(path("/notesccyq/checkCCYQForApplyMan"),
                     {{"code", 1}, {"checkitems", {{{"applytitle", "T"}, {"startdate", "S"}, {"endTime", "E"}}}}});
    // This reply uses only the model's own field names. Those keys are ignored, so the fields stay
    // unset while the fetch still succeeds.
    CcyqOutcome<Rows> own;
    app::fetchChuchaiyanqiList(QStringLiteral("1"), own.success(), own.failure());
    ASSERT_TRUE(own.wait());
    ASSERT_TRUE(own.value);
    EXPECT_FALSE(own.value->front().applytitle);
    EXPECT_FALSE(own.value->front().startdate);
    EXPECT_FALSE(own.value->front().endTime);
}

TEST_F(CcyqTest, ListsDecodeWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        const char* path;
        Json reply;
        // Holds the expected row count, or -1 for a decode failure. The failure is checked through
        // code and message, not through count.
        int rows;   // -1: fails with -1 "数据错误!!!"
    };
    const char* list = "/notesccyq/checkCCYQForApplyMan";
    const char* orders = "/notesccyq/getCCDNo";
    // The cases cover both endpoints. Orders are read only from "details", and a "checkitems"
    // array on the orders path does not count. One bad entry among good ones fails the whole list.
    const Case cases[] = {
        {"empty list", list, {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"no checkitems", list, {{"code", 1}, {"msg", "ok"}}, -1},
        {"days as a number", list, {{"code", 1}, {"checkitems", {{{"applyno", "E1"}, {"days", 3}}}}}, -1},
        {"one bad entry of two", list,
         {{"code", 1}, {"checkitems", {{{"applyno", "E1"}}, {{"applyno", "E2"}, {"costcenter", true}}}}}, -1},
        {"orders under details", orders,
         {{"code", 1}, {"details", {{{"ccyqfrmno", "CCD1"}}, {{"ccyqzdhlb", "x"}}}}, {"checkitems", "ignored"}}, 2},
        {"orders only under checkitems", orders, {{"code", 1}, {"checkitems", {{{"ccyqfrmno", "CCD1"}}}}}, -1},
        {"an order's days as a number", orders, {{"code", 1}, {"details", {{{"ccyqtotaldays", 5}}}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path(c.path), c.reply);
        // Starts at -2 so that a success with zero rows can be told apart from a success callback
        // that never ran.
        int count = -2;
        CcyqOutcome<int> out;
        // Records the row count, then fires the int outcome. This lets one CcyqOutcome<int>
        // collect results from both the Rows fetch and the Orders fetch.
        const auto counted = [&](const auto& rows) { count = int(rows.size()); out.success()(count); };
        // The dispatch is chosen by path, so the list fetch and the order fetch each receive the
        // replies set for their own endpoint.
        if (QLatin1String(c.path) == QLatin1String(list))
            app::fetchChuchaiyanqiList(QStringLiteral("3"), [&](const Rows& r) { counted(r); }, out.failure());
        else
            app::fetchPreviousTripOrders([&](const Orders& o) { counted(o); }, out.failure());
        ASSERT_TRUE(out.wait());
        if (c.rows < 0) {
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        } else {
            EXPECT_EQ(count, c.rows);
        }
    }
    // The picker's request carries no key of its own.
    EXPECT_FALSE(QUrlQuery(server.lastRequest().body).hasQueryItem(QStringLiteral("key")));
}

TEST_F(CcyqTest, DayCountAsksWithItsOwnSpellingsAndReadsTheTopLevel)
{
    server.replyJson(path("/notesccyq/setCCYQdays"), {{"code", 1}, {"msg", "ok"}, {"days", "2"}, {"totaldays", "7"}});
    CcyqOutcome<app::JisuandaysData2> out;
    app::calculateChuchaiyanqiDays({QStringLiteral("2026/12/14"), QStringLiteral("2026/12/16"), QStringLiteral("08:30"),
                                    QStringLiteral("17:30"), QStringLiteral("5")},
                                   out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    ASSERT_TRUE(out.value);
    EXPECT_EQ(out.value->days, QStringLiteral("2"));
    EXPECT_EQ(out.value->totaldays, QStringLiteral("7"));
    EXPECT_EQ(out.value->msg, QStringLiteral("ok"));
    // The reply has no empno or name, so both stay unset while the fields that are present decode.
    EXPECT_FALSE(out.value->empno);
    EXPECT_FALSE(out.value->name);
    QUrlQuery sent(server.lastRequest().body);
    // The empno, costCenter and OU1 values come from the signed-in user set up by the fixture, not
    // from the call's arguments.
    const std::pair<const char*, const char*> keys[] = {
        {"empno", "E001"},      {"costCenter", "CC10"}, {"OU1", "总公司"}, {"FDate", "2026/12/14"},
        {"TDate", "2026/12/16"}, {"FTime", "08:30"},    {"TTime", "17:30"}, {"CCTS", "5"}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(sent.queryItemValue(QLatin1String(key), QUrl::FullyDecoded), QString::fromUtf8(value)) << key;
    // The day-count body spells the unit key OU1, while the create body spells it ou1. Both
    // spellings must stay as they are.
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("ou1")));

    server.replyJson(path("/notesccyq/setCCYQdays"), {{"code", 1}, {"days", 2}});
    CcyqOutcome<app::JisuandaysData2> mistyped;
    // Empty input values are still sent. The failure here comes only from the mistyped days in the
    // reply.
    app::calculateChuchaiyanqiDays({}, mistyped.success(), mistyped.failure());
    ASSERT_TRUE(mistyped.wait());
    EXPECT_EQ(mistyped.code, -1);
    EXPECT_EQ(mistyped.message, QStringLiteral("数据错误!!!"));
}

TEST_F(CcyqTest, CreateBodyCarriesExactlySeventeenKeys)
{
    app::User::shared().setPosition(QStringLiteral("工程师"));
    // An unset position grade is sent as an empty string under PositionGrade, as the expected body
    // shows.
    app::User::shared().setPositiongrade(std::nullopt);
    // The summary contains quotes and an ampersand. The create body is JSON, so these must arrive
    // unchanged.
    app::ChuchaiyanqiCreateValues values{QStringLiteral("CCD1"),       QStringLiteral("深圳"),
                                         QStringLiteral("调试 \"二期\" & 验收"), QStringLiteral("2026/12/14"),
                                         QStringLiteral("08:30"),      QStringLiteral("2026/12/16"),
                                         QStringLiteral("17:30"),      QStringLiteral("2"),
                                         QStringLiteral("7"),          QStringLiteral("李四,Bob")};
    server.replyJson(path("/notesccyq/notescreatedwzgCCYQ"), {{"code", 1}, {"frmname", "出差延期单"}});
    CcyqOutcome<app::ChuchaiyanqiReturnDataModel> out;
    // The supervisor path constant sends the request to the notescreatedwzgCCYQ endpoint, where
    // the canned reply waits.
    app::createChuchaiyanqi(values, app::kChuchaiyanqiCreateSupervisorPath, out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    ASSERT_TRUE(out.value);
    // The reply has frmname but no frmno, so frmno stays unset while the call still succeeds.
    EXPECT_FALSE(out.value->frmno);
    const Json expected = {{"username", "张三"},     {"costCenter", "CC10"},   {"empno", "E001"},
                           {"ou1", "总公司"},        {"ou2", "资讯处"},        {"Position", "工程师"},
                           {"PositionGrade", ""},    {"QCNumber", "CCD1"},     {"Place", "深圳"},
                           {"summary", "调试 \"二期\" & 验收"}, {"startdate", "2026/12/14"}, {"startTime", "08:30"},
                           {"enddate", "2026/12/16"}, {"endTime", "17:30"},    {"days", "2"},
                           {"TotalDays", "7"},       {"deptflow", "李四,Bob"}};
    EXPECT_EQ(ownKeys(server.lastRequest().json()), expected);
}

} // namespace
