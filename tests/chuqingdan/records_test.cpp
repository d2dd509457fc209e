/*
 * Drives the chuqing request functions against the fixture's server. Each test queues a JSON reply
 * for one path, then checks what the success or failure callback receives. The first test runs a
 * table of list and shift replies through fetchChuqingList or fetchChuqingShifts and expects
 * either a row count or the -1 error. The second covers hours and create replies read at the top
 * level. The third pins down the exact keys of a create request body. Each call is asynchronous,
 * so every test waits on a flag or an Outcome before asserting.
 */
#include "ChuqingFixture.h"

#include "app/chuqingdan/ChuqingData.h"
#include "support/WaitProbes.h"

namespace {

using Rows = std::vector<app::ChuqingData>;
using Shifts = std::vector<app::ChuqingbanbieData>;

TEST_F(ChuqingTest, ListsAndShiftsDecodeWholeOrNotAtAll)
{
    // One reply and the outcome it must give: rows is the decoded count, or negative when the
    // whole reply must be rejected rather than partly decoded.
    struct Case {
        const char* what;
        const char* path;
        Json reply;
        int rows;   // -1: fails with -1 "数据错误!!!"
    };
    const char* list = "/notescq/checkCQForApplyMan";
    const char* shifts = "/notescq/getScheduleDefineDWSA01";
    // Faults of shape all fail: a missing or string checkitems, a number where hours must be text,
    // and shifts under checkitems instead of details. A null nextsigner still decodes, so null is
    // read as absent rather than as a wrong type.
    const Case cases[] = {
        {"empty list", list, {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"no checkitems", list, {{"code", 1}, {"msg", "ok"}}, -1},
        {"string checkitems", list, {{"code", 1}, {"checkitems", "x"}}, -1},
        {"hours as a number", list, {{"code", 1}, {"checkitems", {{{"frmno", "C1"}, {"hours", 8}}}}}, -1},
        {"hours as text, null signer", list,
         {{"code", 1}, {"checkitems", {{{"frmno", "C1"}, {"hours", "8"}, {"nextsigner", nullptr}}}}}, 1},
        {"shifts under details", shifts, {{"code", 1}, {"details", {{{"d", "A1"}, {"dc", "08-17"}}, {{"d", "B2"}}}}}, 2},
        {"shifts under checkitems", shifts, {{"code", 1}, {"checkitems", {{{"d", "A1"}}}}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the reply for its path before calling, so one case's reply never carries
        // into the next.
        server.replyJson(path(c.path), c.reply);
        // -2 is neither a count nor the -1 error code, so it shows the success callback never ran.
        int count = -2;
        qint64 code = 0;
        QString message;
        bool done = false;
        // Shared by both calls; setting done here too lets the wait below end on failure as well
        // as on success.
        const auto fail = [&](qint64 k, const QString& m) { code = k; message = m; done = true; };
        // The path chooses the function, since list and shift cases share one table.
        if (QLatin1String(c.path) == QLatin1String(list))
            app::fetchChuqingList(QStringLiteral("3"), [&](const Rows& r) { count = int(r.size()); done = true; }, fail);
        else
            app::fetchChuqingShifts([&](const Shifts& s) { count = int(s.size()); done = true; }, fail);
        // Callbacks arrive through the event loop, so the loop is spun until done or the ceiling;
        // ASSERT stops here rather than read locals that were never set.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, probes::kWaitCeilingMs));
        if (c.rows < 0) {
            EXPECT_EQ(code, -1);
            EXPECT_EQ(message, QStringLiteral("数据错误!!!"));
        } else {
            EXPECT_EQ(count, c.rows);
        }
    }
    // Only the last request is read, which after the loop is the shift request of the final case;
    // these identity fields must ride on it.
    const auto form = server.lastRequest().form();
    EXPECT_EQ(form.value(QStringLiteral("OU1")), QStringLiteral("总公司"));
    EXPECT_EQ(form.value(QStringLiteral("costCenter")), QStringLiteral("CC10"));
    EXPECT_EQ(form.value(QStringLiteral("empno")), QStringLiteral("E001"));
}

TEST_F(ChuqingTest, HoursAndCreateRepliesReadTheTopLevel)
{
    const char* hoursAt = "/notescq/setScheduleDefineDWSAHours";
    // A reply holding only code still decodes, with starttime left empty, so absent fields are
    // optional here.
    server.replyJson(path(hoursAt), {{"code", 1}});
    Outcome<app::ChuqingtimeData> bare;
    app::fetchChuqingHours(QStringLiteral("1"), QStringLiteral("A1"), bare.success(), bare.failure());
    ASSERT_TRUE(bare.wait());
    ASSERT_TRUE(bare.value);
    EXPECT_FALSE(bare.value->starttime);
    const auto form = server.lastRequest().form();
    // The two arguments go out as the hourRang and DWSText form fields, in that order.
    EXPECT_EQ(form.value(QStringLiteral("hourRang")), QStringLiteral("1"));
    EXPECT_EQ(form.value(QStringLiteral("DWSText")), QStringLiteral("A1"));

    // A number where text belongs fails the decode with code -1, as in the list cases.
    server.replyJson(path(hoursAt), {{"code", 1}, {"hours", 4}});
    Outcome<app::ChuqingtimeData> numeric;
    app::fetchChuqingHours(QStringLiteral("1"), QStringLiteral("A1"), numeric.success(), numeric.failure());
    ASSERT_TRUE(numeric.wait());
    EXPECT_EQ(numeric.code, -1);

    struct Case {
        Json sign;
        bool decodes;
    };
    // sign must be text: "0" decodes and counts as the limit being reached, while the number 0
    // rejects the whole reply.
    for (const Case& c : {Case{"0", true}, Case{0, false}}) {
        server.replyJson(path("/notescq/notescreateCQD"), {{"code", 1}, {"msg", ""}, {"sign", c.sign}});
        Outcome<app::ChuqingReturnDataModel> out;
        // Empty values suffice; only decoding of the reply is under test.
        app::createChuqing({}, app::kChuqingCreatePath, out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        EXPECT_EQ(bool(out.value), c.decodes);
        if (out.value) {
            EXPECT_TRUE(out.value->limitReached());
            // The reply has no frmno, so it stays empty even on success.
            EXPECT_FALSE(out.value->frmno);
        } else {
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        }
    }
}

TEST_F(ChuqingTest, CreateBodyCarriesExactlyFifteenKeys)
{
    // With ou2 cleared, the body must still carry an ou2 key, as an empty string.
    app::User::shared().setOu2(std::nullopt);
    app::ChuqingCreateValues values;
    values.overTimeDate = QStringLiteral("2026/12/19");
    // Quotes and an ampersand in the reason must come back unchanged in the JSON body.
    values.reason = QStringLiteral("盘点 \"年终\" & 备货");
    values.selrang = QStringLiteral("2");
    values.D = QStringLiteral("A1");
    values.DC = QStringLiteral("08-17");
    values.startTime = QStringLiteral("08:00");
    values.endTime = QStringLiteral("17:00");
    values.hours = QStringLiteral("8");
    values.deptflow = QStringLiteral("李四,Bob");
    values.flag = QStringLiteral("1");
    server.replyJson(path("/notescq/notescreatedwzgCQD"), {{"code", 1}, {"frmno", "CQ1"}});
    Outcome<app::ChuqingReturnDataModel> out;
    app::createChuqing(values, app::kChuqingCreateSupervisorPath, out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    // Fifteen keys: five identity fields of the signed-in user and the ten form values, each as a
    // string.
    const Json expected = {{"username", "张三"}, {"costCenter", "CC10"}, {"empno", "E001"}, {"ou1", "总公司"},
                           {"ou2", ""}, {"overTimeDate", "2026/12/19"}, {"reason", "盘点 \"年终\" & 备货"},
                           {"selrang", "2"}, {"D", "A1"}, {"DC", "08-17"}, {"startTime", "08:00"},
                           {"endTime", "17:00"}, {"hours", "8"}, {"deptflow", "李四,Bob"}, {"flag", "1"}};
    // Parsed as JSON, so the comparison ignores key order.
    Json body = server.lastRequest().json();
    // The request function adds the device's own keys and the session's token; the form's are these.
    for (const char* added : {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                              "PhoneSystemVersion", "verson", "mobile", "token"})
        body.erase(added);
    // Equality after erasing also fails on any extra key, which is what holds the body to exactly
    // fifteen.
    EXPECT_EQ(body, expected);
}

} // namespace
