/*
 * Checks that handleResponse and handleLockResponse turn an optional parsed reply into exactly one
 * callback. A reply must be an object whose code reads as an integer, either a JSON integer or
 * digits with an optional sign. The server's success code (1 on the main server, 200 on the lock
 * server) gives a success; any other code gives a failure with that code and msg when msg is text.
 * An unreadable reply gives -1 "返回数据错误", and a missing one gives -2 "网络错误!". Also checked are code
 * 9's sign-out, what AppResponse::from keeps, and when the disposal callback receives the reply.
 */
#include "app/core/AppResponse.h"
#include "app/core/User.h"

#include <gtest/gtest.h>

using app::Json;

namespace {

// One reply body, with the code and message its single callback must carry.
struct ReplyCase {
    const char* body;        // nullptr: transport failure or not JSON
    qint64 code;             // what the caller receives
    const char* message;     // failure message; nullptr: success
};

// Records what the callbacks saw. calls counts them, so a missing or repeated callback shows.
struct Outcome {
    bool succeeded = false;
    qint64 code = 0;
    QString message;
    int calls = 0;
};

Outcome run(const ReplyCase& c, bool lock)
{
    Outcome o;
    // A null body leaves reply empty, which is the input a transport failure gives the handlers.
    std::optional<Json> reply;
    if (c.body)
        reply = Json::parse(c.body);
    auto failure = [&](qint64 code, const QString& msg) { o.code = code; o.message = msg; ++o.calls; };
    auto success = [&](const app::AppResponse& r) { o.succeeded = true; o.code = r.code; ++o.calls; };
    if (lock)
        app::handleLockResponse(reply, failure, success);
    else
        app::handleResponse(reply, failure, success);
    return o;
}

class ReplyHandling : public ::testing::TestWithParam<std::tuple<ReplyCase, bool>> {
protected:
    // The shared user is process-wide and a code-9 case signs it out, so each case starts logged
    // in again.
    void SetUp() override { app::User::shared().setIslogin(QStringLiteral("true")); }
};

TEST_P(ReplyHandling, GivesExactlyOneCallback)
{
    const auto& [c, lock] = GetParam();
    const Outcome o = run(c, lock);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.code, c.code) << (c.body ? c.body : "<none>");
    if (c.message)
        EXPECT_EQ(o.message, QString::fromUtf8(c.message));
    else
        EXPECT_TRUE(o.succeeded);
}

// A text code must be digits with at most a leading sign and must fit in qint64. "+9" reads as 9,
// while a leading space, "1.0", "1a", a bare "+" and a 20-digit value all fail as -1. A msg that
// is not text gives an empty message.
const ReplyCase kMain[] = {
    {R"({"code":"1"})", 1, nullptr},
    {R"({"code":1,"msg":"ok"})", 1, nullptr},
    {R"({"code":"+9","msg":"elsewhere"})", 9, "elsewhere"},
    {R"({"code":9})", 9, ""},
    {R"({"code":" 1"})", -1, "返回数据错误"},
    {R"({"code":"1.0"})", -1, "返回数据错误"},
    {R"({"code":"1a"})", -1, "返回数据错误"},
    {R"({"code":"+"})", -1, "返回数据错误"},
    {R"({"code":"99999999999999999999"})", -1, "返回数据错误"},
    {R"({"code":null})", -1, "返回数据错误"},
    {R"({"code":1.5})", -1, "返回数据错误"},
    {R"({"code":[1]})", -1, "返回数据错误"},
    {R"({"code":0,"msg":5})", 0, ""},
    {R"({"code":3,"msg":"密码错误"})", 3, "密码错误"},
    {R"({"code":200})", 200, ""},
    {R"([1,2])", -1, "返回数据错误"},
    {R"("text")", -1, "返回数据错误"},
    {R"(5)", -1, "返回数据错误"},
    {R"({})", -1, "返回数据错误"},
    {nullptr, -2, "网络错误!"},
};

// On the lock server 200 is the success code, whether given as a number or as text, and 1 is an
// ordinary failure.
const ReplyCase kLock[] = {
    {R"({"code":200,"msg":"ok"})", 200, nullptr},
    {R"({"code":"200"})", 200, nullptr},
    {R"({"code":1})", 1, ""},
    {R"({"code":9,"msg":"x"})", 9, "x"},
    {R"({})", -1, "返回数据错误"},
    {nullptr, -2, "网络错误!"},
};

INSTANTIATE_TEST_SUITE_P(Main, ReplyHandling, ::testing::Combine(::testing::ValuesIn(kMain), ::testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(Lock, ReplyHandling, ::testing::Combine(::testing::ValuesIn(kLock), ::testing::Values(true)));

TEST(ReplyHandlingSession, CodeNineSignsOutButKeepsToken)
{
    auto& user = app::User::shared();
    user.setIslogin(QStringLiteral("true"));
    user.setToken(QStringLiteral("tok"));
    // Code 9 from the main server sets islogin to "false" but leaves the token in place.
    run({R"({"code":9})", 9, ""}, false);
    EXPECT_EQ(user.islogin(), QStringLiteral("false"));
    EXPECT_EQ(user.token(), QStringLiteral("tok"));

    user.setIslogin(QStringLiteral("true"));
    run({R"({"code":9})", 9, ""}, true);   // the lock server's 9 means nothing special
    EXPECT_EQ(user.islogin(), QStringLiteral("true"));
}

TEST(AppResponse, KeepsWholeDictionaryAndTextMessageOnly)
{
    // from() keeps the whole dictionary in json, so keys beyond code and msg stay readable. Text
    // codes reach down to the qint64 minimum.
    const auto r = app::AppResponse::from(Json::parse(R"({"code":"-3","msg":"m","x":[1]})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, -3);
    EXPECT_EQ(r->msg, QStringLiteral("m"));
    EXPECT_EQ(r->json["x"][0], 1);
    EXPECT_EQ(app::AppResponse::from(Json::parse(R"({"code":"-9223372036854775808"})"))->code,
              std::numeric_limits<qint64>::min());
}

// The reply's value goes to the disposal once the callback has returned, whichever callback
// it was; nothing goes after a transport failure.
TEST(ReplyHandlingDisposal, HandsTheValueOverAfterTheCallback)
{
    const std::pair<const char*, bool> cases[] = {
        {R"({"code":1,"list":[1,2]})", true},
        {R"({"code":5,"list":[1,2]})", true},
        {R"({"code":null,"list":[1,2]})", true},
        {R"([{"code":1},{"list":[1,2]}])", true},
        {nullptr, false},
    };
    for (const auto& [body, handed] : cases) {
        const char* label = body ? body : "transport failure";
        std::optional<Json> reply;
        if (body)
            reply = Json::parse(body);
        std::vector<std::string> order;
        Json disposed;
        const auto failure = [&](qint64, const QString&) { order.push_back("callback"); };
        const auto success = [&](const app::AppResponse&) { order.push_back("callback"); };
        // The replies with code 5, with a null code and as a top-level list all fail, yet each
        // still reaches the disposal after its failure callback. The value is handed over whether
        // or not the reply was usable.
        app::handleResponse(reply, failure, success, [&](Json&& value) {
            order.push_back("disposed");
            disposed = std::move(value);
        });
        if (handed) {
            EXPECT_EQ(order, (std::vector<std::string>{"callback", "disposed"})) << label;
            EXPECT_EQ(disposed, *reply) << label;
        } else {
            EXPECT_EQ(order, (std::vector<std::string>{"callback"})) << label;
        }
    }
}

} // namespace
