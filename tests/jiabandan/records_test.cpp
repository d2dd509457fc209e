/*
 * Tests the overtime record layer with no screen involved: fetchJiabanList decoding,
 * isApplication, and createJiaban's request body and reply decoding. Each call hands an Outcome's
 * success and failure callbacks to the request function; wait reports whether either was called. A
 * list decodes whole or not at all: one mistyped row fails the load with code -1, while missing,
 * null and unknown members are accepted. A create reply counts as reaching the limit only with
 * sign as the string "0", and a sign or frmno of the wrong type fails.
 */
#include "JiabanFixture.h"

#include "app/jiabandan/JiabanData.h"

namespace {

using Rows = std::vector<app::JiabanData>;

TEST_F(JiabanTest, ListRepliesDecodeWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        Json reply;
        // With -1 the case checks the failure code and message instead of rows.
        int rows;   // -1: the load fails with -1 "数据错误!!!"
    };
    const Case cases[] = {
        {"empty list", {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"no checkitems", {{"code", 1}, {"msg", "ok"}}, -1},
        {"minutes as a number",
         {{"code", 1}, {"checkitems", {{{"frmno", "JB1"}, {"totaltime", "210"}}, {{"frmno", "JB2"}, {"totaltime", 210}}}}},
         -1},
        {"missing, null and unknown members",
         {{"code", 1}, {"checkitems", {{{"frmno", "JB1"}, {"nextsigner", nullptr}, {"extra", 3}}}}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/notesjbsq/checkJBSQForApplyMan"), c.reply);
        Outcome<Rows> out;
        // The key argument is passed through as the request's "key" form field.
        app::fetchJiabanList(QStringLiteral("3"), out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("key")), QStringLiteral("3"));
        if (c.rows < 0) {
            EXPECT_FALSE(out.value);
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        } else {
            ASSERT_TRUE(out.value);
            ASSERT_EQ(int(out.value->size()), c.rows);
            if (c.rows) {
                EXPECT_EQ(out.value->front().frmno, QStringLiteral("JB1"));
                // A null member decodes to an empty optional, the same as an absent one.
                EXPECT_FALSE(out.value->front().nextsigner);
                // With no form member the record is not an application.
                EXPECT_FALSE(out.value->front().isApplication());
            }
        }
    }
}

TEST_F(JiabanTest, OnlyTheApplicationFormNameMarksAnApplication)
{
    app::JiabanData record;
    EXPECT_FALSE(record.isApplication());
    // Only the exact name "frmOverTimeApply" counts, so a shorter one fails.
    record.form = QStringLiteral("frmOverTime");
    EXPECT_FALSE(record.isApplication());
    record.form = QStringLiteral("frmOverTimeApply");
    EXPECT_TRUE(record.isApplication());
}

TEST_F(JiabanTest, CreateSendsExactlyFifteenKeysAndReadsTheSign)
{
    // An empty ou2 is sent as an empty string, not omitted.
    app::User::shared().setOu2(std::nullopt);
    // fromSession fills the applicant fields (username, empno, cost centre, ou1, ou2, applyUnit)
    // from the signed-in user; the test sets the rest.
    auto values = app::JiabanCreateValues::fromSession();
    values.overTimeDate = QStringLiteral("2026/12/13");
    // Quotes, an ampersand and a newline must reach the body unchanged.
    values.reason = QStringLiteral("赶 \"交期\" & 备料\n第二行");
    values.startTime = QStringLiteral("17:00");
    values.endTime = QStringLiteral("20:30");
    values.totalTime = QStringLiteral("210");
    values.allWork = QStringLiteral("0");
    values.deptflow = QStringLiteral("李四,王五");
    values.frm = QStringLiteral("2");
    values.flag = QStringLiteral("0");
    server.replyJson(path("/notesjbsq/notescreateJBSQD"),
                     {{"code", 1}, {"frmname", "加班日报表"}, {"frmno", "JB9"}, {"sign", "0"}});
    Outcome<app::JiabanReturnDataModel> out;
    app::createJiaban(values, app::kJiabanCreatePath, out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    ASSERT_TRUE(out.value);
    EXPECT_TRUE(out.value->limitReached());
    EXPECT_EQ(out.value->frmno, QStringLiteral("JB9"));

    // The request functions add the device's own keys; the form's are exactly these fifteen.
    Json body = server.lastRequest().json();
    // Device keys are dropped so the comparison covers only the form's own fifteen.
    for (const char* device : {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                               "PhoneSystemVersion", "verson"})
        body.erase(device);
    const Json expected = {{"applyUnit", ""},        {"username", "张三"},   {"costCenter", "CC10"},
                           {"empno", "E001"},        {"ou1", "总公司"},      {"ou2", ""},
                           {"overTimeDate", "2026/12/13"},
                           {"reason", "赶 \"交期\" & 备料\n第二行"},
                           {"startTime", "17:00"},   {"endTime", "20:30"},  {"totalTime", "210"},
                           {"allWork", "0"},         {"deptflow", "李四,王五"}, {"frm", "2"},
                           {"flag", "0"}};
    // Whole-object equality, so any extra or missing key fails.
    EXPECT_EQ(body, expected);
}

TEST_F(JiabanTest, CreateRepliesOtherThanSignZeroCountAsFiledAndMistypesFail)
{
    struct Case {
        const char* what;
        Json reply;
        std::optional<bool> limit;   // none: fails with -1 "数据错误!!!"
    };
    const Case cases[] = {
        {"no sign", {{"code", 1}, {"frmno", "JB1"}}, false},
        {"sign 1", {{"code", 1}, {"sign", "1"}}, false},
        {"sign as a number", {{"code", 1}, {"sign", 0}}, std::nullopt},
        {"form number as a number", {{"code", 1}, {"frmno", 12}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/notesjbsq/notescreateJBSQD"), c.reply);
        Outcome<app::JiabanReturnDataModel> out;
        app::createJiaban(app::JiabanCreateValues::fromSession(), app::kJiabanCreatePath, out.success(),
                          out.failure());
        ASSERT_TRUE(out.wait());
        if (c.limit) {
            ASSERT_TRUE(out.value);
            EXPECT_EQ(out.value->limitReached(), *c.limit);
        } else {
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        }
    }
}

} // namespace
