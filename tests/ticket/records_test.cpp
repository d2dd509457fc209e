/*
 * Exercises the ticket data layer with no screens: decoding of the ticket list and the cost-centre
 * list, the keys each request sends, and the text a list cell shows for a record. Each fetch takes
 * a success callback and a failure callback that gets a code and a message. The tests queue a
 * reply on the server, call the fetch, then wait on a flag that either callback sets.
 */
#include "support/SignedInScreenTest.h"

#include "app/ticket/DingpiaoCells.h"
#include "app/ticket/DingpiaoData.h"
#include "support/WaitProbes.h"

#include <QTest>

// The list cases of the four ticket lists run with the other kinds' in tests/formlist.

namespace {

using Json = nlohmann::json;
using TicketTest = SignedInScreenTest;

// A list decodes whole or fails whole: one bad item, or a missing or null checkitems, fails the
// call with -1 and the data-error message. A key under another name is ignored, which leaves that
// field empty, and a null nextsigner is accepted.
TEST_F(TicketTest, ListsAndCostCentresDecodeWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        bool costCentres;
        Json reply;
        int rows;                 // -1: fails with -1 "数据错误!!!"
        const char* firstValue;   // tpye of a ticket, costcenter of a cost centre; null when absent
    };
    const Case cases[] = {
        {"empty list", false, {{"code", 1}, {"checkitems", Json::array()}}, 0, nullptr},
        {"no checkitems", false, {{"code", 1}}, -1, nullptr},
        {"null checkitems", false, {{"code", 1}, {"checkitems", nullptr}}, -1, nullptr},
        {"number form number", false, {{"code", 1}, {"checkitems", {{{"frmno", 12}}}}}, -1, nullptr},
        {"tpye read", false, {{"code", 1}, {"checkitems", {{{"frmno", "12"}, {"tpye", "机票"}, {"nextsigner", nullptr}}}}},
         1, "机票"},
        {"type ignored", false, {{"code", 1}, {"checkitems", {{{"frmno", "12"}, {"type", "机票"}}}}}, 1, nullptr},
        {"cbzx read", true, {{"code", 1}, {"checkitems", {{{"cbzx", "X"}}}}}, 1, "X"},
        {"costcenter ignored", true, {{"code", 1}, {"checkitems", {{{"costcenter", "X"}}}}}, 1, nullptr},
        {"cost centre mistyped", true, {{"code", 1}, {"checkitems", {{{"cbzx", 3}}}}}, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path(c.costCentres ? "/notesdp/getCostcenter" : "/notesdp/checkDPForApplyMan"), c.reply);
        bool done = false;
        // -2 and an empty optional show when the success callback never ran.
        int rows = -2;
        std::optional<QString> first;
        qint64 code = 0;
        QString message;
        // Shared by both fetches; it records the failure and ends the wait.
        const auto fail = [&](qint64 k, const QString& m) { code = k; message = m; done = true; };
        if (c.costCentres)
            app::fetchCostCenters([&](const std::vector<app::costcenterData>& r) {
                rows = int(r.size());
                if (!r.empty())
                    first = r.front().costcenter;
                done = true;
            }, fail);
        else
            app::fetchDingpiaoList(QString(), QStringLiteral("1"), [&](const std::vector<app::DingpiaoData>& r) {
                rows = int(r.size());
                if (!r.empty())
                    first = r.front().tpye;
                done = true;
            }, fail);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, probes::kWaitCeilingMs));
        // For failing cases only the code and message are compared.
        if (c.rows < 0) {
            EXPECT_EQ(code, -1);
            EXPECT_EQ(message, QStringLiteral("数据错误!!!"));
            continue;
        }
        EXPECT_EQ(rows, c.rows);
        // The field must be absent, not an empty string, when firstValue is null.
        EXPECT_EQ(first, c.firstValue ? std::optional<QString>(QString::fromUtf8(c.firstValue)) : std::nullopt);
    }
}

TEST_F(TicketTest, RequestsCarryTheServersKeys)
{
    // With no mobile the request still carries a "mobile" key, empty; the "?" default tells a
    // missing key from an empty one.
    app::User::shared().setMobile(std::nullopt);
    app::User::shared().setPosition(QStringLiteral("工程师"));
    server.replyJson(path("/notesdp/checkDPForApplyMan"), {{"code", 1}, {"checkitems", Json::array()}});
    bool listed = false;
    app::fetchDingpiaoListOfSession(QStringLiteral("3"), [&](const auto&) { listed = true; }, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed; }, probes::kWaitCeilingMs));
    auto form = server.lastRequest().form();
    EXPECT_TRUE(form.contains(QStringLiteral("mobile")));
    EXPECT_EQ(form.value(QStringLiteral("mobile"), QStringLiteral("?")), QString());
    // The session argument goes out as "key".
    EXPECT_EQ(form.value(QStringLiteral("key")), QStringLiteral("3"));

    server.replyJson(path("/notesdp/getdeptapprove"), {{"code", 1}});
    std::optional<app::dpapproveData> boss;
    app::fetchDirectSupervisor([&](const app::dpapproveData& r) { boss = r; }, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return boss.has_value(); }, probes::kWaitCeilingMs));
    // A reply without bmzszg still decodes, with bmzszg empty; the form, not the fetch, turns that
    // into an alert.
    EXPECT_FALSE(boss->bmzszg);
    form = server.lastRequest().form();
    // The direct-supervisor request sends the user's cost centre and OU2 under these capitalised
    // keys.
    EXPECT_EQ(form.value(QStringLiteral("CostCenter")), QStringLiteral("CC10"));
    EXPECT_EQ(form.value(QStringLiteral("OU2")), QStringLiteral("资讯处"));

    app::DingpiaoCreateValues values;
    values.cbzx = QStringLiteral("CC20 研发");
    values.reason = QStringLiteral("眷属探亲使用");
    values.type = QStringLiteral("机票");
    values.begin = QStringLiteral("2026/12/20");
    values.end = QStringLiteral("2026/12/24");
    values.routing = QStringLiteral("上海 \"浦东\" & 台北");
    values.deptflow = QStringLiteral("李四,Bob");
    struct Reply {
        Json frmno;
        bool decodes;
    };
    // A string frmno decodes; a numeric one fails decoding and reaches the failure callback
    // instead.
    for (const Reply& r : {Reply{"A1", true}, Reply{12, false}}) {
        server.replyJson(path("/notesdp/notescreateDP"), {{"code", 1}, {"frmno", r.frmno}});
        bool done = false;
        std::optional<app::DingpiaoReturnDataModel> reply;
        app::createDingpiao(values, app::kDingpiaoCreatePath,
                            [&](const app::DingpiaoReturnDataModel& m) { reply = m; done = true; },
                            [&](qint64, const QString&) { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, probes::kWaitCeilingMs));
        EXPECT_EQ(reply.has_value(), r.decodes);
    }
    // After the device and session keys are removed, the body must equal the expected object
    // exactly, with routing sent as typed and deptflow as given.
    Json body = server.lastRequest().json();
    for (const char* added : {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                              "PhoneSystemVersion", "verson", "mobile", "token"})
        body.erase(added);
    const Json expected = {{"username", "张三"}, {"costcenter", "CC10"}, {"cbzx", "CC20 研发"}, {"empno", "E001"},
                           {"ou1", "总公司"}, {"ou2", "资讯处"}, {"applytitle", "工程师"}, {"reason", "眷属探亲使用"},
                           {"position", "工程师"}, {"type", "机票"}, {"begin", "2026/12/20"}, {"end", "2026/12/24"},
                           {"condition", ""}, {"routing", "上海 \"浦东\" & 台北"}, {"deptflow", "李四,Bob"}};
    EXPECT_EQ(body, expected);
}

// A record with no frmno gives blank text throughout. Without nextSigner the signer line is
// dropped, leaving four lines. "&#" stays unsplit in cell text, and the dates are joined with "-"
// even when both are empty.
TEST(DingpiaoCellText, ShowsValuesAsTheyComeAndBlanksWithoutANumber)
{
    struct Case {
        const char* what;
        Json record;
        bool nextSigner;
        QStringList expected;   // the lines, then state and number
    };
    const Case cases[] = {
        {"full", {{"frmno", "N"}, {"frmstate", "S"}, {"reason", "出差&#返台"}, {"routing", "R"}, {"tpye", "机票&#"},
                  {"begin", "B"}, {"end", "E"}, {"nextsigner", "P"}},
         true, {"购票事由:出差&#返台", "行程说明:R", "购票类型:机票&#", "行程日期:B-E", "下一签办:P", "S", "N"}},
        {"number only", {{"frmno", "N"}}, true,
         {"购票事由:", "行程说明:", "购票类型:", "行程日期:-", "下一签办:", "", "N"}},
        {"no signer line", {{"frmno", "N"}, {"nextsigner", "P"}}, false,
         {"购票事由:", "行程说明:", "购票类型:", "行程日期:-", "", "N"}},
        {"no number blanks everything", {{"reason", "R"}}, false, {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A record holding only a reason still decodes; blanking it is left to dingpiaoCellText.
        const auto record = app::decodeModel<app::DingpiaoData>(c.record);
        ASSERT_TRUE(record);
        const auto text = app::dingpiaoCellText(*record, c.nextSigner);
        EXPECT_EQ(text.lines + QStringList({text.state, text.formNumber}), c.expected);
    }
}

} // namespace
