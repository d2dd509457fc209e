/*
 * Tests the lock-server HTTP helpers against a local TestServer. fetchLockInfo, reportLockRecord,
 * reportLockWork and lockRequest are called with a base address, and the test records which
 * callback fires with what code. Captured requests are checked for headers, JSON bodies and paths.
 * The fixture stores a uuid in settings, which each request must carry as a header and which must
 * never reach the captured console. Failures come back as codes: -2 for a bad base, a transport
 * error or an oversized or non-JSON body, -1 for JSON that does not decode, and otherwise the
 * server's own code.
 */
#include "app/qiesongdian/LockServer.h"
#include "app/core/User.h"
#include "httpserver/TestServer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpSession.h"
#include "support/WaitProbes.h"

#include <QTest>
#include <gtest/gtest.h>

using app::Json;

namespace {

// Stored under lock.uuid in SetUp; a test expects it in the uuid header and nowhere in the
// console.
const QString kUuid = QStringLiteral("0123456789abcdef0123456789abcdef");

// calls counts both callbacks together so fetch can require exactly one. code is set to 200 on the
// success path because that callback carries no code.
struct ServerOutcome {
    int calls = 0;
    qint64 code = 0;
    QString message;
    std::optional<app::LockResutdata> record;
};

class LockServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops the test before any request is sent to a server that is
        // not listening.
        ASSERT_TRUE(m_server.isListening());
        platform::Settings::shared().set(QStringLiteral("lock.uuid"), kUuid);
        platform::log::setSink([this](const QString& line) { m_console << line; });
    }
    void TearDown() override { platform::log::setSink({}); }

    QString base() const { return m_server.baseUrl().toString() + QStringLiteral("/lockapi"); }

    // Fetches LOCK-7 from the given base and waits in real time for a callback. It fails the test
    // if none comes or if both come, and returns what the callback delivered.
    ServerOutcome fetch(const QString& from)
    {
        ServerOutcome out;
        app::fetchLockInfo(
            from, QStringLiteral("LOCK-7"),
            [&out](const app::LockResutdata& r) { ++out.calls; out.code = 200; out.record = r; },
            [&out](qint64 code, const QString& msg) { ++out.calls; out.code = code; out.message = msg; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return out.calls > 0; }, probes::kWaitCeilingMs));
        QTest::qWait(20);  // a second callback would show here
        EXPECT_EQ(out.calls, 1);
        return out;
    }

    support::TestServer m_server;
    QStringList m_console;
};

TEST_F(LockServer, RequestsCarryJsonBodiesTheTwoHeadersAndNothingElse)
{
    app::User::shared().setMobile(QStringLiteral("13900000000"));
    // All three endpoints answer 200 so each helper ends on its success path before its request is
    // inspected.
    m_server.replyJson(QStringLiteral("/lockapi/lock/getLockInfo"), {{"code", 200}});
    m_server.replyJson(QStringLiteral("/lockapi/lock/lockRecordReport"), {{"code", 200}});
    m_server.replyJson(QStringLiteral("/lockapi/lock/workReport"), {{"code", 200}});

    fetch(base());
    auto request = m_server.lastRequest();
    EXPECT_EQ(request.header("uuid"), kUuid.toUtf8());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.json(), Json({{"lockId", "LOCK-7"}}));  // no device or session parameters

    int done = 0;
    auto ok = [&done](const app::LocknoneReturnDataModel&) { ++done; };
    auto bad = [&done](qint64, const QString&) { ++done; };
    // The record fields are positional and map in order to type, state, lockId, electricity,
    // createUser, equipmentName, equipmentNo and workOrder; an empty workOrder is still sent as a
    // key.
    app::reportLockRecord(base(), {"1", "0", "LOCK-7", "57", "张三", "开关柜", "SB-1", ""}, ok, bad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 1; }, probes::kWaitCeilingMs));
    EXPECT_EQ(m_server.lastRequest().json(),
              Json({{"type", "1"}, {"state", "0"}, {"lockId", "LOCK-7"}, {"electricity", "57"}, {"createUser", "张三"},
                    {"equipmentName", "开关柜"}, {"equipmentNo", "SB-1"}, {"workOrder", ""}}));

    // Twelve positional values: the size check shows no extra keys are added, and the empty value
    // is still sent as "address".
    app::reportLockWork(base(), {"2", "100", "LOCK-7", "配电", "开关柜", "SB-1", "F-9", "PC", "", "备注", "李四", "KEY-3"},
                        ok, bad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 2; }, probes::kWaitCeilingMs));
    const Json work = m_server.lastRequest().json();
    EXPECT_EQ(work.size(), 12u);
    EXPECT_EQ(work["address"], "");
    EXPECT_EQ(work["operator"], "李四");
    EXPECT_EQ(work["keyNumber"], "KEY-3");
    EXPECT_EQ(work["state"], "100");

    // The access value never reaches the console; the base address does.
    EXPECT_TRUE(m_console.filter(kUuid).isEmpty()) << m_console.join(u'\n').toStdString();
    EXPECT_FALSE(m_console.filter(QStringLiteral("url==")).isEmpty());
    // Clears the mobile set at the start so the shared user does not carry it into later tests.
    app::User::resetShared();
}

TEST_F(LockServer, BaseIsUsedAsGivenAndOnlyHttpIsSent)
{
    // The base is not normalised: base plus "/" yields a double slash, so the reply is registered
    // on that exact path.
    m_server.replyJson(QStringLiteral("/lockapi//lock/getLockInfo"), {{"code", 200}});
    EXPECT_EQ(fetch(base() + QStringLiteral("/")).code, 200);
    EXPECT_EQ(m_server.lastRequest().path, QStringLiteral("/lockapi//lock/getLockInfo"));

    m_server.clearRequests();
    // An empty base, non-http schemes and a base with no scheme each fail with -2 before any
    // request is made, which is why the server sees none.
    for (const QString& bad : {QString(), QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc"),
                               QStringLiteral("127.0.0.1:80"), QStringLiteral("javascript:alert(1)")}) {
        const ServerOutcome out = fetch(bad);
        EXPECT_EQ(out.code, -2) << bad.toStdString();
        EXPECT_EQ(out.message, QStringLiteral("网络错误!"));
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(LockServer, RepliesGiveTheRecordOrACodedFailure)
{
    const Json lock = {{"lockId", "LOCK-7"}, {"mac", "a1b2c3d4e5f6"}, {"state", "0"}, {"electricity", "80"}};
    struct Case {
        const char* name;
        QByteArray body;
        qint64 code;          // 200: success
        const char* message;
        bool hasData;
    };
    // A 200 with missing, null, ill-typed or non-object data still succeeds with empty data.
    // Bodies that parse but do not decode give -1 with one message, and non-object JSON or a
    // missing code gives -1 with another. HTML and a body padded with 1<<20 = 1048576 bytes give
    // the -2 network failure.
    const Case cases[] = {
        {"number 200 with data", Json({{"code", 200}, {"data", lock}}).dump().c_str(), 200, "", true},
        {"200 without data", R"({"code":200,"msg":"ok"})", 200, "", false},
        {"200 with null data", R"({"code":200,"data":null})", 200, "", false},
        {"bad data leaves it empty", R"({"code":200,"data":{"lockId":7}})", 200, "", false},
        {"data not an object", R"({"code":200,"data":"x"})", 200, "", false},
        // Strict decoding: a text "200" passes the reply handler, but the record declares a number.
        {"text 200", R"({"code":"200"})", -1, "数据错误!!!", false},
        {"msg a number", R"({"code":200,"msg":5})", -1, "数据错误!!!", false},
        {"code 0 with a message", R"({"code":0,"msg":"锁不存在"})", 0, "锁不存在", false},
        {"code 9 is nothing special", R"({"code":9})", 9, "", false},
        {"no code", R"({"msg":"x"})", -1, "返回数据错误", false},
        {"an array", R"([1,2])", -1, "返回数据错误", false},
        {"a scalar", R"(200)", -1, "返回数据错误", false},
        {"HTML", "<html><body>502</body></html>", -2, "网络错误!", false},
        {"a megabyte", (R"({"code":200,"pad":")" + std::string(1 << 20, 'x') + R"("})").c_str(), -2, "网络错误!", false},
    };
    // Marked as logged in so the check after the loop can show that no reply, not even code 0,
    // signs the user out.
    app::User::shared().setIslogin(QStringLiteral("true"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.reply(QStringLiteral("/lockapi/lock/getLockInfo"), c.body);
        const ServerOutcome out = fetch(base());
        EXPECT_EQ(out.code, c.code);
        EXPECT_EQ(out.message, QString::fromUtf8(c.message));
        EXPECT_EQ(out.record && out.record->data.has_value(), c.hasData);
    }
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("true"));  // no lock reply signs out
    app::User::resetShared();
}

TEST_F(LockServer, TextCodeIsSuccessForTheRequestItself)
{
    // The same text "200" body that fetchLockInfo rejects with -1 counts as success here, where
    // only the request layer decodes it.
    m_server.reply(QStringLiteral("/lockapi/lock/x"), R"({"code":"200"})");
    int calls = 0;
    qint64 code = 0;
    app::lockRequest(base() + QStringLiteral("/lock/x"), app::HTTPMethod::post, Json::object(), app::lockHeaders(),
                     [&](const app::AppResponse& r) { ++calls; code = r.code; },
                     [&](qint64 c, const QString&) { ++calls; code = c; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, probes::kWaitCeilingMs));
    EXPECT_EQ(code, 200);
}

TEST_F(LockServer, AHangingServerFailsAsNetworkError)
{
    m_server.hang(QStringLiteral("/lockapi/lock/getLockInfo"));
    auto& session = app::lockServerSession();
    const double before = session.timeout();
    // Lowered to 0.5 s so the hung request fails quickly; the shared lockServerSession is restored
    // right after the fetch so later tests keep the original timeout.
    session.setTimeout(0.5);
    const ServerOutcome out = fetch(base());
    session.setTimeout(before);
    EXPECT_EQ(out.code, -2);
}

} // namespace
