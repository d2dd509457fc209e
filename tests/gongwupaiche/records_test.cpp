/*
 * Tests the vehicle-dispatch requests directly: fetchPaicheList against checkGWPCForApplyMan, and
 * createPaiche against either create path. Each case sets the fake server's reply, runs the call
 * with an Answer that collects success or failure, and checks the outcome. A reply either decodes
 * completely or fails with code -1 and 数据错误!!!. The create test also pins the exact set of keys
 * sent.
 */
#include "PaicheFixture.h"

#include "app/gongwupaiche/PaicheData.h"

namespace {

using Rows = std::vector<app::PaicheData>;

// A missing or non-list checkitems fails. One wrongly typed hour in the second row fails the whole
// list instead of dropping that row. Null, missing and unknown members still decode, and null
// leaves the field absent.
TEST_F(PaicheTest, ListRepliesDecodeWholeOrFail)
{
    struct Case {
        const char* what;
        Json reply;
        int rows;   // -1: the load fails with -1 "数据错误!!!"
    };
    const Case cases[] = {
        {"empty list", {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"no checkitems", {{"code", 1}}, -1},
        {"checkitems not a list", {{"code", 1}, {"checkitems", "x"}}, -1},
        {"an hour as a number in the second row",
         {{"code", 1}, {"checkitems", {{{"frmno", "PC1"}, {"s", "08"}}, {{"frmno", "PC2"}, {"s", 8}}}}}, -1},
        {"missing, null and unknown members",
         {{"code", 1}, {"checkitems", {{{"frmno", "PC1"}, {"name2", nullptr}, {"where", 3}}}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/notes/checkGWPCForApplyMan"), c.reply);
        Answer<Rows> answer;
        app::fetchPaicheList(QStringLiteral("2"), answer.onSuccess(), answer.onFailure());
        // The result is checked with no wait, so the callback must already have run when
        // fetchPaicheList returns; the key argument "2" is sent as given.
        ASSERT_TRUE(answer.arrived());
        EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("key")), QStringLiteral("2"));
        if (c.rows < 0) {
            ASSERT_TRUE(answer.failure);
            EXPECT_EQ(*answer.failure, std::make_pair(qint64(-1), QStringLiteral("数据错误!!!")));
        } else {
            ASSERT_TRUE(answer.value);
            ASSERT_EQ(int(answer.value->size()), c.rows);
            if (c.rows) {
                EXPECT_EQ(answer.value->front().frmno, QStringLiteral("PC1"));
                EXPECT_FALSE(answer.value->front().name2);
            }
        }
    }
}

TEST_F(PaicheTest, CreateSendsExactlyTwentyKeysWithThePassword)
{
    // With ou2 cleared, the body still carries ou2 as an empty string instead of leaving the key
    // out.
    app::User::shared().setOu2(std::nullopt);
    auto values = app::PaicheCreateValues::fromSession();
    // Quotes, an ampersand and a newline in the reason must reach the body unchanged.
    values.reasons = QStringLiteral("接 \"贵宾\" & 客户\n第二行");
    values.jieren = QStringLiteral("接人,送人");
    values.lyr = QStringLiteral("2021/03/05");
    values.s = QStringLiteral("09");
    values.f = QStringLiteral("05");
    values.lyr2 = QStringLiteral("2021/03/05");
    values.s2 = QStringLiteral("17");
    values.f2 = QStringLiteral("30");
    values.where = QStringLiteral("总部");
    values.where2 = QStringLiteral("机场");
    values.name2 = QStringLiteral("张三,李四");
    values.deptflow = QStringLiteral("李四,王主管");
    values.others = QStringLiteral("带样品");
    server.replyJson(path("/notes/notescreatedwzg"), {{"code", 1}, {"frmno", "PC9"}, {"checkdept", "总公司/"}});
    Answer<app::PaicheReturnDataModel> answer;
    app::createPaiche(values, app::kPaicheSupervisorCreatePath, answer.onSuccess(), answer.onFailure());
    ASSERT_TRUE(answer.arrived());
    ASSERT_TRUE(answer.value);
    EXPECT_EQ(answer.value->frmno, QStringLiteral("PC9"));
    // asCreateReply carries the same frmno as the decoded reply.
    EXPECT_EQ(answer.value->asCreateReply().frmno, QStringLiteral("PC9"));

    const Json expected = {{"checkdept", "总公司/"}, {"username", "张三"},   {"costCenter", "CC10"},
                           {"empno", "E001"},       {"ou1", "总公司"},     {"ou2", ""},
                           {"reasons", "接 \"贵宾\" & 客户\n第二行"},
                           {"jieren", "接人,送人"}, {"lyr", "2021/03/05"}, {"s", "09"},
                           {"f", "05"},             {"lyr2", "2021/03/05"}, {"s2", "17"},
                           {"f2", "30"},            {"where", "总部"},     {"where2", "机场"},
                           {"name2", "张三,李四"},  {"deptflow", "李四,王主管"},
                           {"password", "pa\"ss&1"}, {"others", "带样品"}};
    // The body must equal these 20 keys exactly. username, costCenter, empno and ou1 come from
    // fromSession, next to the fields set above.
    EXPECT_EQ(formKeys(server.lastRequest().json()), expected);
}

// frmno and checkdept must be strings when present. A reply with neither key still decodes, while
// a number in either one fails with -1 and 数据错误!!!.
TEST_F(PaicheTest, CreateRepliesDecodeStrictly)
{
    struct Case {
        const char* what;
        Json reply;
        bool decodes;
    };
    const Case cases[] = {
        {"only a number", {{"code", 1}, {"frmno", "PC1"}}, true},
        {"nothing", {{"code", 1}}, true},
        {"number as a number", {{"code", 1}, {"frmno", 12}}, false},
        {"checkdept as a number", {{"code", 1}, {"frmno", "PC1"}, {"checkdept", 3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/notes/notescreateGWPC"), c.reply);
        Answer<app::PaicheReturnDataModel> answer;
        app::createPaiche(app::PaicheCreateValues::fromSession(), app::kPaicheCreatePath, answer.onSuccess(),
                          answer.onFailure());
        ASSERT_TRUE(answer.arrived());
        EXPECT_EQ(bool(answer.value), c.decodes);
        if (!c.decodes) {
            EXPECT_EQ(*answer.failure, std::make_pair(qint64(-1), QStringLiteral("数据错误!!!")));
        }
    }
}

} // namespace
