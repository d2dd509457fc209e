/*
 * Checks how trip requests are encoded and how their replies are decoded, against a recorded
 * server. Each test primes a path with replyJson, calls the app function with the success and
 * failure callbacks of a TripOutcome, and waits for one of them. It then checks both the decoded
 * outcome and what the server last received. The list fetch must decode a reply whole or fail it
 * whole. The create body and the days form must carry exactly the expected keys.
 */
#include "ChuchaiFixture.h"

#include "app/chuchaidan/ChuchaiData.h"

namespace {

using Rows = std::vector<app::ChuchaiData>;

// A list reply either yields every row or fails with code -1 and the data-error message; no row is
// ever dropped on its own.
TEST_F(ChuchaiTest, ListRepliesDecodeWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        Json reply;
        int rows;   // -1: the load fails with -1 "数据错误!!!"
    };
    // In "days as a number" only the second row is wrong, yet the whole load fails. In the last
    // case a null and an absent days both decode as an empty optional, and unknown members such as
    // "extra" are ignored.
    const Case cases[] = {
        {"empty list", {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"no checkitems", {{"code", 1}, {"msg", "ok"}}, -1},
        {"checkitems null", {{"code", 1}, {"checkitems", nullptr}}, -1},
        {"days as a number", {{"code", 1}, {"checkitems", {{{"frmno", "CC1"}, {"days", "2"}}, {{"frmno", "CC2"}, {"days", 2}}}}}, -1},
        {"days null or absent, unknown members", {{"code", 1}, {"checkitems", {{{"frmno", "CC1"}, {"days", nullptr}}, {{"frmno", "CC2"}, {"extra", 3}}}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Re-primed on each pass, so this case's reply replaces the previous one for the same
        // path.
        server.replyJson(path("/notesccd/checkCCQForApplyMan"), c.reply);
        TripOutcome<Rows> out;
        app::fetchChuchaiList(QStringLiteral("2"), out.success(), out.failure());
        // wait() is true once either callback has run, so a failed load passes here too and the
        // branch below tells the two apart.
        ASSERT_TRUE(out.wait());
        // The list key is sent as the form field "key", exactly as it was passed in.
        EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("key")), QStringLiteral("2"));
        if (c.rows < 0) {
            EXPECT_FALSE(out.value);
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        } else {
            ASSERT_TRUE(out.value);
            ASSERT_EQ(int(out.value->size()), c.rows);
            // Only the last case has rows, and its days are null or absent, so every row must come
            // back with days empty.
            for (const app::ChuchaiData& row : *out.value)
                EXPECT_FALSE(row.days);
        }
    }
}

// Several members are filled from differently named keys. The decoy keys "reason", "address" and
// "costCenter" hold a value no member should take, so a mapping to the wrong key shows up as a
// mismatch.
TEST_F(ChuchaiTest, ListedFieldsComeFromTheServersKeys)
{
    const Json row = {{"frmstate", "签核中"}, {"frmno", "CC1"},        {"summary_1", "拜访"}, {"reason", "不是这个"},
                      {"place", "上海"},      {"pdate", "2026/12/15"}, {"pdate2", "2026/12/17"},
                      {"fromtime_1", "08:30"}, {"endtime_1", "17:30"}, {"days", "3"},     {"agentname_1", "李四"},
                      {"nextsigner", "Bob"},  {"applyman", "张三"},    {"applyname", "张三"}, {"applyunit", "资讯处"},
                      {"costcenter", "CC10"}, {"costCenter", "不是这个"}, {"form", "frmCCD"}, {"plant", "1000"},
                      {"position", "工程师"}, {"applyno", "E001"},     {"address", "不是这个"}};
    server.replyJson(path("/notesccd/checkCCQForApplyMan"), {{"code", 1}, {"checkitems", {row}}});
    TripOutcome<Rows> out;
    app::fetchChuchaiList(QStringLiteral("1"), out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    ASSERT_TRUE(out.value && out.value->size() == 1);
    const app::ChuchaiData& r = out.value->front();
    // Pairs each decoded member with the value of the key it must come from: reason from
    // summary_1, address from place, startdate and enddate from pdate and pdate2, agentman from
    // agentname_1, applytitle from the lower-case costcenter.
    const std::pair<std::optional<QString>, const char*> fields[] = {
        {r.frmstate, "签核中"},   {r.frmno, "CC1"},        {r.reason, "拜访"},       {r.address, "上海"},
        {r.startdate, "2026/12/15"}, {r.enddate, "2026/12/17"}, {r.starttime, "08:30"}, {r.endtime, "17:30"},
        {r.days, "3"},            {r.agentman, "李四"},     {r.nextsigner, "Bob"},    {r.applyman, "张三"},
        {r.applyname, "张三"},    {r.applyunit, "资讯处"},  {r.applytitle, "CC10"},   {r.form, "frmCCD"},
        {r.plant, "1000"},        {r.position, "工程师"},   {r.applyno, "E001"}};
    // Each member is an optional, so one left unset compares as nullopt and fails instead of
    // matching an empty string.
    for (const auto& [value, expected] : fields)
        EXPECT_EQ(value, QString::fromUtf8(expected));
}

TEST_F(ChuchaiTest, TheCreateBodyCarriesExactlyTheSeventeenKeys)
{
    // Set on the shared user before fromSession runs, so the values it builds carry this position
    // and grade.
    app::User::shared().setPosition(QStringLiteral("工程师"));
    app::User::shared().setPositiongrade(QStringLiteral("P3"));
    // fromSession supplies the session keys checked below (username, costCenter, empno, ou1, ou2);
    // the lines that follow set only the form's own fields.
    app::ChuchaiCreateValues values = app::ChuchaiCreateValues::fromSession();
    values.agentName = QStringLiteral("李四");
    values.AgentManCompany = QStringLiteral("分公司");
    values.startdate = QStringLiteral("2026/12/15");
    values.enddate = QStringLiteral("2026/12/17");
    values.startTime = QStringLiteral("08:30");
    values.endTime = QStringLiteral("17:30");
    values.days = QStringLiteral("3");
    // Quotes, an ampersand and, two lines down, a newline check that the JSON body carries text
    // verbatim, with no form-style escaping.
    values.place = QStringLiteral("上海 \"浦东\" & 苏州");
    values.deptflow = QStringLiteral("王五,Bob");
    values.summary = QStringLiteral("拜访\n客户");
    server.replyJson(path("/notesccd/notescreateCCD"), {{"code", 1}, {"frmname", "出差单"}});
    TripOutcome<app::ChuchaiReturnDataModel> out;
    app::createChuchai(values, app::kChuchaiCreatePath, out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    // A reply without a form number still files.
    ASSERT_TRUE(out.value);
    EXPECT_FALSE(out.value->frmno);
    const Json body = server.lastRequest().json();
    const Json expected = {{"position", "工程师"},       {"PositionGrade", "P3"},    {"username", "张三"},
                           {"costCenter", "CC10"},      {"agentName", "李四"},      {"AgentManCompany", "分公司"},
                           {"empno", "E001"},           {"ou1", "总公司"},          {"ou2", "资讯处"},
                           {"startdate", "2026/12/15"}, {"enddate", "2026/12/17"},  {"startTime", "08:30"},
                           {"endTime", "17:30"},        {"days", "3"},              {"place", "上海 \"浦东\" & 苏州"},
                           {"deptflow", "王五,Bob"},    {"summary", "拜访\n客户"}};
    // value(key, Json()) yields null for a missing key, so a key the body lacks fails the
    // comparison rather than throwing.
    for (const auto& [key, value] : expected.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(body.value(key, Json()), value);
    }
    // Nothing but the seventeen and what the request function adds for every request.
    for (const auto& [key, value] : body.items())
        if (!expected.contains(key)) {
            // rfind(prefix, 0) == 0 is a prefix test. Any key starting with "Phone", plus
            // "verson", "mobile" and "token", is allowed as added to every request; any other
            // extra key fails and is printed.
            EXPECT_TRUE(key.rfind("Phone", 0) == 0 || key == "verson" || key == "mobile" || key == "token") << key;
        }
}

// The days request goes as a form, not JSON. It uses the upper-case company key OU1, while the
// create body uses lower-case ou1.
TEST_F(ChuchaiTest, TheDayRequestSendsTheUpperCaseCompany)
{
    app::ChuchaiDaysValues values = app::ChuchaiDaysValues::fromSession();
    values.FDate = QStringLiteral("2026/12/15");
    values.TDate = QStringLiteral("2026/12/17");
    values.FTime = QStringLiteral("08:30");
    values.TTime = QStringLiteral("17:30");
    const struct {
        const char* what;
        Json reply;
        std::optional<QString> days;   // none: -1 "数据错误!!!"
    } cases[] = {
        {"counted", {{"code", 1}, {"days", "3"}, {"empno", "E001"}, {"name", "张三"}}, QStringLiteral("3")},
        {"without days", {{"code", 1}, {"msg", "ok"}}, QString()},
        {"days as a number", {{"code", 1}, {"days", 3}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/notesccd/setCCdays"), c.reply);
        TripOutcome<app::JisuandaysData> out;
        app::calculateChuchaiDays(values, out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        // Checked on every case, including the failing one, because the request is sent whatever
        // the reply turns out to be.
        const auto form = server.lastRequest().form();
        const std::pair<const char*, const char*> keys[] = {{"empno", "E001"},       {"costCenter", "CC10"},
                                                            {"OU1", "总公司"},        {"FDate", "2026/12/15"},
                                                            {"TDate", "2026/12/17"}, {"FTime", "08:30"},
                                                            {"TTime", "17:30"}};
        for (const auto& [key, value] : keys)
            EXPECT_EQ(form.value(QString::fromUtf8(key)), QString::fromUtf8(value)) << key;
        // Only the upper-case spelling may be present, so sending both spellings would also fail.
        EXPECT_FALSE(form.contains(QStringLiteral("ou1")));
        if (c.days) {
            ASSERT_TRUE(out.value);
            // A reply without days still succeeds, with days empty. value_or turns that into an
            // empty QString to match the expected QString().
            EXPECT_EQ(out.value->days.value_or(QString()), *c.days);
        } else {
            // A numeric days fails the decode; the failure callback fills code and message, and
            // value stays empty.
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        }
    }
}

} // namespace
