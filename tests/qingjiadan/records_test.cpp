/*
 * Drives the leave-request calls against the fixture's loopback server: the list fetch, the hour
 * calculation and the create call. Each test scripts a reply for a path and starts the call with
 * an Outcome's success and failure callbacks. It then waits and checks either the decoded value or
 * the -1 "数据错误!!!" failure, and inspects the request the server received. List decoding is all or
 * nothing: a missing or null checkitems, or one badly typed row, fails the whole load. Null values
 * and unknown keys inside a row are accepted.
 */
#include "QingjiaFixture.h"
#include "support/RequestOutcome.h"

#include "app/qingjiadan/QingjiaData.h"

#include <QTest>

namespace {

using Rows = std::vector<app::QingjiaData>;

TEST_F(QingjiaTest, ListRepliesDecodeWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        Json reply;
        int rows;   // -1: the load fails with -1 "数据错误!!!"
    };
    // In "one row mistyped" the rows give hours as text and as a number, so one of them fails
    // whatever type the record declares, and the whole list is rejected.
    const Case cases[] = {
        {"empty list", {{"code", 1}, {"checkitems", Json::array()}}, 0},
        {"no checkitems", {{"code", 1}, {"msg", "ok"}}, -1},
        {"null checkitems", {{"code", 1}, {"checkitems", nullptr}}, -1},
        {"one row mistyped",
         {{"code", 1},
          {"checkitems", {{{"frmno", "QJ1"}, {"hours", "8"}}, {{"frmno", "QJ2"}, {"hours", 8}}}}},
         -1},
        {"null and unknown keys",
         {{"code", 1}, {"checkitems", {{{"frmno", "QJ1"}, {"nextsigner", nullptr}, {"extra", 3}}}}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/notes2/checkQJForApplyMan"), c.reply);
        Outcome<Rows> out;
        // Each pass asks for key "2", which the request check below expects in the form.
        app::fetchQingjiaList(QStringLiteral("2"), out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("key")), QStringLiteral("2"));
        // A failed decode reaches only the failure callback, so no list value is left behind.
        if (c.rows < 0) {
            EXPECT_FALSE(out.value);
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        } else {
            ASSERT_TRUE(out.value);
            ASSERT_EQ(int(out.value->size()), c.rows);
            if (c.rows) {
                // A null nextsigner decodes as an empty optional rather than failing the row, and
                // the extra key is ignored.
                EXPECT_FALSE(out.value->front().nextsigner);
            }
        }
    }
}

TEST_F(QingjiaTest, HourReplyNeedsDetailsButToleratesOddDayLists)
{
    const char* at = "/notes2/calculateHrScheduleHours";
    // offdays comes as text and offdayssingle as a number, yet the decode still succeeds and
    // leaves both empty, while an empty details array is taken as it is.
    server.replyJson(path(at), {{"code", 1}, {"msg", "m"}, {"totalhours", "8"}, {"details", Json::array()},
                                {"offdays", "2024/05/06"}, {"offdayssingle", 3}});
    Outcome<app::JisuanshishuData> ok;
    app::calculateQingjiaHours(app::QingjiaHoursValues::fromSession(), ok.success(), ok.failure());
    ASSERT_TRUE(ok.wait());
    ASSERT_TRUE(ok.value);
    EXPECT_TRUE(ok.value->details.empty());
    EXPECT_FALSE(ok.value->offdays);
    EXPECT_FALSE(ok.value->offdayssingle);
    EXPECT_EQ(ok.value->totalhours, QStringLiteral("8"));
    // fromSession fills OU1 from the signed-in session, and it goes out as a form field.
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("OU1")), QStringLiteral("总公司"));

    // Without details the whole reply fails with -1, so details is required where the day lists
    // are not.
    server.replyJson(path(at), {{"code", 1}, {"totalhours", "8"}});
    Outcome<app::JisuanshishuData> missing;
    app::calculateQingjiaHours(app::QingjiaHoursValues::fromSession(), missing.success(), missing.failure());
    ASSERT_TRUE(missing.wait());
    EXPECT_EQ(missing.code, -1);
    EXPECT_EQ(missing.message, QStringLiteral("数据错误!!!"));
}

TEST_F(QingjiaTest, CreateSendsJsonUnderTheServersKeysAndAcceptsABareReply)
{
    // Clearing ou2 in the session shows that an absent value is still sent under its key, as an
    // empty string.
    app::User::shared().setOu2(std::nullopt);
    auto values = app::QingjiaCreateValues::fromSession();
    // joinLineValues joins with a comma, giving the "事假,病假" checked in the body.
    values.type = app::joinLineValues({QStringLiteral("事假"), QStringLiteral("病假")});
    values.CancelAbsence = QStringLiteral("0");
    values.frm = QStringLiteral("1");
    // The reply has only code and msg; it is still accepted, and frmno decodes as empty.
    server.replyJson(path("/notes2/notescreateQJ"), {{"code", 1}, {"msg", "ok"}});
    Outcome<app::QingjiaReturnDataModel> out;
    app::createQingjia(values, app::kQingjiaCreatePath, out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    ASSERT_TRUE(out.value);
    EXPECT_FALSE(out.value->frmno);
    // The create call posts JSON, unlike the form-encoded list and hour calls.
    const Json body = server.lastRequest().json();
    EXPECT_EQ(body.value("type", ""), "事假,病假");
    // The "?" defaults prove these keys are present with empty values, not left out.
    EXPECT_EQ(body.value("applyUnit", "?"), "");
    EXPECT_EQ(body.value("ou2", "?"), "");
    EXPECT_EQ(body.value("ou1", ""), "总公司");
    EXPECT_EQ(body.value("PositionGrade", ""), "0");  // no grade in the session
    EXPECT_EQ(body.value("Decision", "?"), "");
    // Keys follow the server's spelling, so the struct members OU1 and CancelAbsence go out as
    // "ou1" and under a name other than "cancelAbsence".
    EXPECT_FALSE(body.contains("OU1"));
    EXPECT_FALSE(body.contains("cancelAbsence"));
}

} // namespace
