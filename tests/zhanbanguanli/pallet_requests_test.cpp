/*
 * Calls the pallet request functions directly against the test server and checks both what they
 * decode and what they send. Outcome gathers one call's result from whichever callback fires and
 * counts the calls, so a case can assert exactly one. Each case scripts a reply, makes the request
 * and waits on its Outcome before the next case overwrites the reply; the request checks at the
 * end read the server's last recorded request. Decoding failures report code -1 with one fixed
 * message, while refusals pass on the server's code and msg.
 */
#include "PalletFixture.h"

#include "app/core/Request.h"
#include "app/zhanbanguanli/ZhanbanRequests.h"
#include "support/WaitProbes.h"

#include <QTest>

using app::Json;

namespace {

// One request's outcome: the success value or the failure's code and message.
template <class T>
struct Outcome {
    // Both callbacks increment it, so a value of 1 proves that exactly one of them ran.
    int calls = 0;
    std::optional<T> value;
    qint64 code = 0;
    QString message;

    auto success()
    {
        // Captures this, so the Outcome must outlive the request; each test waits on it before it
        // goes out of scope.
        return [this](const T& v) { ++calls; value = v; };
    }
    auto failure()
    {
        return [this](qint64 c, const QString& m) { ++calls; code = c; message = m; };
    }
    // qWaitFor runs the event loop until a callback has run or the ceiling passes.
    bool wait() const { return QTest::qWaitFor([this] { return calls > 0; }, probes::kWaitCeilingMs); }
};

using PalletRequests = PalletTest;

TEST_F(PalletRequests, ListReplyDecodesWholeOrFailsWhole)
{
    // A null field and an unknown key: the decode must read the null as absent and ignore the
    // unknown key.
    const Json record = {{"frmno", "ZB1"}, {"customername", "华东"}, {"damagedqty", nullptr},
                         {"unknown", 5}};
    struct Case {
        const char* name;
        Json reply;
        // For failure cases code and message are the values expected from the failure callback.
        int rows;          // -1: the failure below
        qint64 code;
        QString message;
    };
    // Any member of the wrong type fails the whole reply, whether it is the list, a field, msg or
    // code itself; only a code other than 1 passes the server's own code and msg through.
    const Case cases[] = {
        {"empty list", {{"code", 1}, {"checkitems", Json::array()}}, 0, 0, {}},
        {"null is absent, unknown keys ignored", {{"code", 1}, {"checkitems", {record, record}}}, 2, 0, {}},
        {"no list", {{"code", 1}}, -1, -1, QStringLiteral("数据错误!!!")},
        {"list of texts", {{"code", 1}, {"checkitems", {"a"}}}, -1, -1, QStringLiteral("数据错误!!!")},
        {"a number in a field", {{"code", 1}, {"checkitems", {record, {{"customerusageqty", 5}}}}}, -1, -1,
         QStringLiteral("数据错误!!!")},
        {"numeric msg", {{"code", 1}, {"msg", 3}, {"checkitems", Json::array()}}, -1, -1,
         QStringLiteral("数据错误!!!")},
        {"code as text", {{"code", "1"}, {"checkitems", Json::array()}}, -1, -1, QStringLiteral("数据错误!!!")},
        {"server refusal", {{"code", 0}, {"msg", "无权限"}}, -1, 0, QStringLiteral("无权限")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.replyJson(path("/notesPallet/checkPalletMForDutyMan"), c.reply);
        Outcome<std::vector<app::ZhanbanData>> out;
        app::requestPalletList(out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        EXPECT_EQ(out.calls, 1);
        if (c.rows >= 0) {
            ASSERT_TRUE(out.value.has_value());
            ASSERT_EQ(int(out.value->size()), c.rows);
            if (c.rows > 0) {
                EXPECT_EQ(out.value->front().frmno, QStringLiteral("ZB1"));
                // The null damagedqty decodes to an empty optional, not to an empty text.
                EXPECT_FALSE(out.value->front().damagedqty.has_value());
            }
        } else {
            EXPECT_FALSE(out.value.has_value());
            EXPECT_EQ(out.code, c.code);
            EXPECT_EQ(out.message, c.message);
        }
    }
    // The list sends nothing of its own: only the device's and the session's parameters.
    const auto form = server.lastRequest().form();
    EXPECT_FALSE(form.contains(QStringLiteral("custno")));
    EXPECT_EQ(form.value(QStringLiteral("verson")), QStringLiteral("ios"));
}

TEST_F(PalletRequests, CustomerLookupNeedsANumericCodeAndAName)
{
    struct Case {
        const char* name;
        Json reply;
        std::optional<QString> customer;
        qint64 code;
        QString message;
    };
    // Success needs a numeric code and a text custname, even an empty one; code 1 with no name
    // fails with code 1 and the msg if present, else a default message.
    const Case cases[] = {
        {"name", {{"code", 1}, {"custname", "华东物流"}}, QStringLiteral("华东物流"), 0, {}},
        {"empty name counts", {{"code", 1}, {"custname", ""}}, QString(), 0, {}},
        {"no name", {{"code", 1}}, std::nullopt, 1, QStringLiteral("客户名称查询失败")},
        {"no name, a message", {{"code", 1}, {"msg", "查无此客户"}}, std::nullopt, 1, QStringLiteral("查无此客户")},
        {"code as text", {{"code", "1"}, {"custname", "x"}}, std::nullopt, -1, QStringLiteral("数据错误!!!")},
        {"name as number", {{"code", 1}, {"custname", 7}}, std::nullopt, -1, QStringLiteral("数据错误!!!")},
        {"refused", {{"code", 3}, {"msg", "停用"}}, std::nullopt, 3, QStringLiteral("停用")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.replyJson(path("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), c.reply);
        Outcome<QString> out;
        // A code holding &, =, %, a space and an emoji, all characters that form encoding must
        // escape.
        app::lookupPalletCustomer(QStringLiteral("C&1=2% 😀"), out.success(), out.failure());
        ASSERT_TRUE(out.wait());
        // Comparing the optionals also checks that failure cases delivered no value.
        EXPECT_EQ(out.value, c.customer);
        if (!c.customer) {
            EXPECT_EQ(out.code, c.code);
            EXPECT_EQ(out.message, c.message);
        }
    }
    // The code travels percent-encoded and arrives as typed.
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.form().value(QStringLiteral("custno")), QStringLiteral("C&1=2% 😀"));
    // The raw body lacks the literal text, so the code was percent-encoded; form() decodes it back
    // to exactly what was typed.
    EXPECT_FALSE(sent.body.contains("C&1=2"));
}

TEST_F(PalletRequests, CreateSendsItsFifteenKeysAsJson)
{
    // Every session value differs from the others, so a value sent under another key shows.
    auto& user = app::User::shared();
    user.setMobile(QStringLiteral("13800000000"));
    user.setUsername(QStringLiteral("demo"));
    user.setJobnumber(QStringLiteral("E1001"));
    user.setDept(QStringLiteral("CC1"));
    user.setOu1(QStringLiteral("总公司"));
    user.setOu2(QStringLiteral("华东分部"));
    server.replyJson(path("/notesPallet/notescreatePallet"), {{"code", 1}});
    // fromSession fills the session keys from the shared user set above; only two fields are
    // filled by hand.
    app::PalletCreateForm form = app::PalletCreateForm::fromSession();
    form.customername = QStringLiteral("华东物流");
    form.damagedqty = QStringLiteral("0");
    Outcome<app::ZhanbanReturnDataModel> out;
    app::createPallet(form, out.success(), out.failure());
    ASSERT_TRUE(out.wait());
    // A reply of a code alone is a record with nothing in it.
    ASSERT_TRUE(out.value.has_value());
    // Every optional field of the decoded model stays empty when the reply carries only a code.
    EXPECT_FALSE(out.value->frmno || out.value->frmname || out.value->db || out.value->docid
                 || out.value->server || out.value->sign);

    const auto request = server.lastRequest();
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/json"));
    const Json body = request.json();
    const char* keys[] = {"username", "empno", "costCenter", "ou1", "ou2", "attachedImageStr",
                          "customercode", "customername", "vehiclenumber", "customerusageqty",
                          "qualifiedqty", "damagedqty", "rejectedqty", "imagecount", "rowcount"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(body.contains(key));
        // All fifteen go as JSON strings, counts included: imagecount and rowcount are "1", not 1.
        EXPECT_TRUE(body[key].is_string());
    }
    EXPECT_EQ(body["username"], "demo");
    EXPECT_EQ(body["empno"], "E1001");
    EXPECT_EQ(body["costCenter"], "CC1");
    EXPECT_EQ(body["ou1"], "总公司");
    EXPECT_EQ(body["ou2"], "华东分部");
    EXPECT_EQ(body["imagecount"], "1");
    EXPECT_EQ(body["rowcount"], "1");
    EXPECT_EQ(body["customername"], "华东物流");
    EXPECT_EQ(body["damagedqty"], "0");
    EXPECT_EQ(body["attachedImageStr"], "");
    // Key spelling is case-sensitive: these variants of ou1 and costCenter must not appear.
    EXPECT_FALSE(body.contains("OU1"));
    EXPECT_FALSE(body.contains("costcenter"));
    // Besides the fifteen: only what every request carries.
    const Json own = app::requestParameters(Json::object());
    for (const auto& [key, value] : body.items()) {
        const bool fifteen = std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; })
                             != std::end(keys);
        EXPECT_TRUE(fifteen || own.contains(key)) << key;
    }

    // A create reply that does not decode fails as such.
    server.replyJson(path("/notesPallet/notescreatePallet"), {{"code", 1}, {"frmno", 12}});
    Outcome<app::ZhanbanReturnDataModel> bad;
    app::createPallet(form, bad.success(), bad.failure());
    ASSERT_TRUE(bad.wait());
    EXPECT_EQ(bad.code, -1);
    EXPECT_EQ(bad.message, QStringLiteral("数据错误!!!"));
}

} // namespace
