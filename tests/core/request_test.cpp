/*
 * Runs the request layer against a local TestServer. requestFormEncoded and requestJSONEncoded add
 * device and session parameters, write a console line and pass the reply through the shared reply
 * handling, while postRecord and postList decode typed replies. Each Requests test redirects the
 * defaults file and secret store, resets the shared user and aims the base URL at the server's
 * /NotesAPI, so /common/x reaches /NotesAPI/common/x. Callbacks arrive asynchronously, so tests
 * spin the event loop with QTest::qWaitFor up to a ceiling. Other tests cover the server address
 * from Settings, login routing, the common calls, log lines without values, and the size budgets.
 */
#include "app/core/CommonService.h"
#include "app/core/Request.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "app/core/ZuofeiForm.h"
#include "httpserver/TestServer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "support/WaitProbes.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using app::Json;

namespace {

// Filled by the callbacks that post() installs. calls counts them so a second or missing callback
// shows, and response keeps a success's reply so its json can be inspected.
struct RequestOutcome {
    int calls = 0;
    qint64 code = 0;
    QString message;
    std::optional<app::AppResponse> response;
};

class Requests : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults file goes into the temporary directory and secrets into memory before the
        // user is reset. resetShared leaves no mobile or token, so a test that sets neither sends
        // neither.
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
        ASSERT_TRUE(m_server.isListening());
        // Whatever address Settings gave is replaced by the local server's, so every request in
        // these tests reaches m_server.
        app::setBaseURL(m_server.baseUrl().toString() + QStringLiteral("/NotesAPI"));
    }
    // The user is reset again so one test's session does not reach the next.
    void TearDown() override { app::User::resetShared(); }

    // json picks a JSON body, sent with content-type application/json, over a form body. Either
    // way both callbacks write into the same outcome.
    void post(const QString& path, Json parameters, RequestOutcome& out, bool json = false)
    {
        auto success = [&out](const app::AppResponse& r) { ++out.calls; out.code = r.code; out.response = r; };
        auto failure = [&out](qint64 code, const QString& msg) { ++out.calls; out.code = code; out.message = msg; };
        if (json)
            app::requestJSONEncoded(path, app::HTTPMethod::post, std::move(parameters), success, failure);
        else
            app::requestFormEncoded(path, app::HTTPMethod::post, std::move(parameters), success, failure);
    }
    // Spins the event loop until a callback has run, and returns false once probes::kWaitCeilingMs
    // has passed.
    static bool wait(const RequestOutcome& out) { return QTest::qWaitFor([&] { return out.calls > 0; }, probes::kWaitCeilingMs); }

    QTemporaryDir m_dir;
    support::TestServer m_server;
};

TEST_F(Requests, DeviceParametersReplaceCallersAndSessionFillsGaps)
{
    app::User::shared().setMobile(QStringLiteral("13900000000"));
    app::User::shared().setToken(QStringLiteral("tok+en&=x"));
    m_server.replyJson(QStringLiteral("/NotesAPI/common/x"), {{"code", 1}});
    RequestOutcome out;
    // The caller's PhoneAppType and verson are replaced with the device's own values. name must
    // keep its space, '+', '&' and '=' through form encoding, and mobile and token come from the
    // shared user because the caller gave neither.
    post(QStringLiteral("/common/x"), {{"PhoneAppType", "android"}, {"verson", "9"}, {"name", "张 三+1&a=b"}}, out);
    ASSERT_TRUE(wait(out));
    EXPECT_EQ(out.code, 1);
    const auto req = m_server.lastRequest();
    EXPECT_EQ(req.method, "POST");
    const auto form = req.form();
    EXPECT_EQ(form.value(QStringLiteral("PhoneAppType")), QStringLiteral("ios"));
    EXPECT_EQ(form.value(QStringLiteral("PhoneDeviceBrand")), QStringLiteral("Apple"));
    EXPECT_EQ(form.value(QStringLiteral("verson")), QStringLiteral("ios"));
    EXPECT_EQ(form.value(QStringLiteral("name")), QStringLiteral("张 三+1&a=b"));
    EXPECT_EQ(form.value(QStringLiteral("mobile")), QStringLiteral("13900000000"));
    EXPECT_EQ(form.value(QStringLiteral("token")), QStringLiteral("tok+en&=x"));
    // PhoneSystemModel is filled in from the device, so only its presence is checked.
    EXPECT_FALSE(form.value(QStringLiteral("PhoneSystemModel")).isEmpty());
}

TEST_F(Requests, CallersOwnMobileWinsAndNoSessionAddsNothing)
{
    m_server.replyJson(QStringLiteral("/NotesAPI/j"), {{"code", 1}});
    RequestOutcome out;
    // The reset user has no session, so the caller's mobile is sent as given and no token key is
    // added.
    post(QStringLiteral("/j"), {{"mobile", "typed"}}, out, /*json=*/true);
    ASSERT_TRUE(wait(out));
    const Json body = m_server.lastRequest().json();
    EXPECT_EQ(body["mobile"], "typed");
    EXPECT_FALSE(body.contains("token"));
    EXPECT_EQ(m_server.lastRequest().header("content-type"), "application/json");
}

TEST_F(Requests, TheConsoleLineOfASuccessNamesKeysButNoValues)
{
    app::User::shared().setToken(QStringLiteral("SESSION-TOKEN"));
    // Secrets sit on both sides: a session token and a password in what is sent, and a token and a
    // password in the reply.
    m_server.replyJson(QStringLiteral("/NotesAPI/main/x"),
                       {{"code", 1}, {"token", "REPLY-TOKEN"}, {"userinfo", {{"password", "PW-1"}}}});
    QStringList lines;
    platform::log::setSink([&lines](const QString& line) { lines << line; });
    RequestOutcome out;
    post(QStringLiteral("/main/x"), {{"password", "PW-SENT"}}, out);
    ASSERT_TRUE(wait(out));
    platform::log::setSink({});
    const QString all = lines.join(u'\n');
    // The success line gives the code and the reply's key names, so "userinfo" appears, but none
    // of the four secret values do.
    EXPECT_TRUE(all.contains(QStringLiteral("data=code 1 keys [")));
    EXPECT_TRUE(all.contains(QStringLiteral("userinfo")));
    for (const char* secret : {"SESSION-TOKEN", "REPLY-TOKEN", "PW-1", "PW-SENT"})
        EXPECT_FALSE(all.contains(QLatin1String(secret))) << secret;
}

TEST(ServerAddress, ComesFromTheSettingsAndIsEmptyWithoutAHost)
{
    auto& settings = platform::Settings::shared();
    struct Case {
        QString productionHost, testHost, productionUrl;
        QString production, test;
    };
    const Case cases[] = {
        {"oa.example", "oatest.example", "", "https://oa.example:8099/NotesAPI",
         "https://oatest.example:13000/NotesAPI"},
        {"oa.example", "", "http://127.0.0.1:18099/NotesAPI", "http://127.0.0.1:18099/NotesAPI", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        settings.set(QStringLiteral("server.production.host"), c.productionHost);
        settings.set(QStringLiteral("server.test.host"), c.testHost);
        settings.set(QStringLiteral("server.production.url"), c.productionUrl);
        app::useProductionServer();
        EXPECT_EQ(app::baseURL(), c.production) << c.productionHost.toStdString();
        EXPECT_FALSE(app::isTestServer());
        app::useTestServer();
        EXPECT_EQ(app::baseURL(), c.test) << c.testHost.toStdString();
        EXPECT_TRUE(app::isTestServer());
    }
    app::useProductionServer();
    // With no production host, missingServerSetting names that key. production.url is then cleared
    // so it does not carry over into later tests.
    EXPECT_EQ(app::missingServerSetting(), QStringLiteral("server.production.host"));
    settings.set(QStringLiteral("server.production.url"), QString());
}

TEST_F(Requests, WithoutAServerAddressNothingIsSentAndTheConsoleNamesTheSetting)
{
    // Clearing the host leaves baseURL empty, the state in which post() must send nothing.
    platform::Settings::shared().set(QStringLiteral("server.production.host"), QString());
    app::useProductionServer();
    ASSERT_TRUE(app::baseURL().isEmpty());
    QStringList lines;
    platform::log::setSink([&lines](const QString& line) { lines << line; });
    RequestOutcome out;
    post(QStringLiteral("/main/NotesLogin"), {{"mobile", "1"}}, out);
    EXPECT_EQ(out.calls, 0);   // never from inside the call
    // The failure arrives later from the event loop with code -2, and the console names the
    // missing setting.
    ASSERT_TRUE(wait(out));
    platform::log::setSink({});
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.code, -2);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("server.production.host")));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(Requests, TransportFailureAndNonJsonGiveMinusTwo)
{
    // Three ways a reply can go wrong: an HTML body with status 502, a connection closed without a
    // reply, and JSON sent with status 500.
    m_server.reply(QStringLiteral("/NotesAPI/html"), "<html>502</html>", 502);
    m_server.hangUp(QStringLiteral("/NotesAPI/gone"));
    m_server.reply(QStringLiteral("/NotesAPI/status"), R"({"code":1})", 500);
    RequestOutcome html, gone, status;
    post(QStringLiteral("/html"), {}, html);
    post(QStringLiteral("/gone"), {}, gone);
    post(QStringLiteral("/status"), {}, status);
    ASSERT_TRUE(wait(html) && wait(gone) && wait(status));
    EXPECT_EQ(html.code, -2);
    EXPECT_EQ(html.message, QStringLiteral("网络错误!"));
    EXPECT_EQ(gone.code, -2);
    EXPECT_EQ(status.code, 1);   // the HTTP status plays no part
    EXPECT_EQ(html.calls + gone.calls + status.calls, 3);
}

TEST_F(Requests, TwoInFlightEachReachTheirOwnCallbacks)
{
    // slow is held for 300 ms while fast answers at once, so the replies return in the opposite
    // order to the requests.
    m_server.setDelay(QStringLiteral("/NotesAPI/slow"), 300);
    m_server.replyJson(QStringLiteral("/NotesAPI/slow"), {{"code", 1}, {"which", "slow"}});
    m_server.replyJson(QStringLiteral("/NotesAPI/fast"), {{"code", 7}, {"msg", "fast"}});
    RequestOutcome slow, fast;
    post(QStringLiteral("/slow"), {}, slow);
    post(QStringLiteral("/fast"), {}, fast);
    ASSERT_TRUE(wait(slow) && wait(fast));
    // Each outcome holds its own reply. slow's json carries its own marker, and fast's code 7
    // arrives as a failure with its msg.
    EXPECT_EQ(slow.response->json["which"], "slow");
    EXPECT_EQ(fast.code, 7);
    EXPECT_EQ(fast.message, QStringLiteral("fast"));
    EXPECT_EQ(slow.calls, 1);
    EXPECT_EQ(fast.calls, 1);
}

TEST_F(Requests, LoginRoutesByAccountText)
{
    // Only an account of eleven digits beginning with 1 goes to MobileLogin. A leading 2, ten
    // digits, a letter or a space each send it to NotesLogin instead.
    const std::pair<const char*, const char*> cases[] = {
        {"13812345678", "/NotesAPI/main/MobileLogin"},
        {"23812345678", "/NotesAPI/main/NotesLogin"},
        {"1381234567", "/NotesAPI/main/NotesLogin"},
        {"1381234567a", "/NotesAPI/main/NotesLogin"},
        {"138 2345678", "/NotesAPI/main/NotesLogin"},
        {"zhang.san", "/NotesAPI/main/NotesLogin"},
    };
    for (const auto& [account, path] : cases) {
        // Each reply gives a token and echoes the account as mobile. The success callback must
        // then see islogin "true", and any failure is recorded against the account.
        m_server.replyJson(QString::fromUtf8(path), {{"code", 1}, {"userinfo", {{"token", "T"}, {"mobile", account}}}});
        bool done = false;
        app::loginRequest({QString::fromUtf8(account), QStringLiteral("pw")},
                          [&](app::User& u) { done = true; EXPECT_EQ(u.islogin(), QStringLiteral("true")); },
                          [&](qint64, const QString&) { done = true; ADD_FAILURE() << account; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, probes::kWaitCeilingMs));
        EXPECT_EQ(m_server.lastRequest().path, QString::fromUtf8(path)) << account;
        // Both routes send the account under the mobile key.
        EXPECT_EQ(m_server.lastRequest().form().value(QStringLiteral("mobile")), QString::fromUtf8(account));
    }
}

TEST_F(Requests, CommonCallsDecodeOrReportCodes)
{
    // getDeptManager's record decodes from a bare code 1, leaving domainzg empty. getfromName's
    // record does not decode from its reply, so it fails with -1 and "数据错误!!!".
    m_server.replyJson(QStringLiteral("/NotesAPI/common/getDeptManager"), {{"code", 1}});
    m_server.replyJson(QStringLiteral("/NotesAPI/common/getfromName"), {{"code", 1}, {"empno", 5}});
    std::optional<app::ZhuguanReturnDataModel> manager;
    qint64 formCode = 0;
    app::getDeptManager(QStringLiteral("张三"), [&](const app::ZhuguanReturnDataModel& m) { manager = m; },
                        [](qint64, const QString&) { ADD_FAILURE(); });
    app::getfromName({QStringLiteral("E1"), QStringLiteral("C1"), QStringLiteral("公司"), QStringLiteral("qingjia")},
                     [](const app::CompanyFormNameModel&) { ADD_FAILURE(); },
                     [&](qint64 c, const QString& m) { formCode = c; EXPECT_EQ(m, QStringLiteral("数据错误!!!")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager && formCode != 0; }, probes::kWaitCeilingMs));
    EXPECT_FALSE(manager->domainzg);
    EXPECT_EQ(formCode, -1);
    // The third and fourth inputs of getfromName are sent as OU1 and tableName.
    const auto sent = m_server.requestsTo(QStringLiteral("/NotesAPI/common/getfromName")).value(0).form();
    EXPECT_EQ(sent.value(QStringLiteral("OU1")), QStringLiteral("公司"));
    EXPECT_EQ(sent.value(QStringLiteral("tableName")), QStringLiteral("qingjia"));

    app::User::shared().setIslogin(QStringLiteral("true"));
    // A code 9 reaches the caller's failure callback unchanged and also signs the shared user out.
    m_server.replyJson(QStringLiteral("/NotesAPI/common/getfromName"), {{"code", 9}});
    qint64 code = 0;
    app::getfromName({}, [](const app::CompanyFormNameModel&) { ADD_FAILURE(); },
                     [&](qint64 c, const QString&) { code = c; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return code != 0; }, probes::kWaitCeilingMs));
    EXPECT_EQ(code, 9);
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
}

// A record with one strict text field, so {"name":5} fails to decode.
struct Named {
    QString name;
    OA_FIELDS(Named, OA_FIELD(name))
};

// A record's console line names each reply with code 1, decoded or refused, and no other.
TEST_F(Requests, ARecordsConsoleLineIsWrittenForEachReplyWithCode1)
{
    const struct {
        const char* label;
        Json reply;
        qint64 code;
        int lines;
    } cases[] = {
        {"decodes", {{"code", 1}, {"name", "甲"}}, 1, 1},
        {"does not decode", {{"code", 1}, {"name", 5}}, -1, 1},
        {"refused", {{"code", 3}, {"msg", "无权限"}}, 3, 0},
    };
    for (const auto& c : cases) {
        QStringList console;
        platform::log::setSink([&console](const QString& line) { console << line; });
        m_server.replyJson(QStringLiteral("/NotesAPI/named"), c.reply);
        qint64 code = 0;
        // The last argument is the console line expected once for each code-1 reply.
        app::postRecord<Named>(
            QStringLiteral("/named"), Json::object(), [&](const Named&) { code = 1; },
            [&](qint64 failed, const QString&) { code = failed; }, QStringLiteral("response named"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return code != 0; }, probes::kWaitCeilingMs)) << c.label;
        platform::log::setSink({});
        EXPECT_EQ(code, c.code) << c.label;
        EXPECT_EQ(console.count(QStringLiteral("response named")), c.lines) << c.label;
    }
}

// Typed lists are decoded while the reply is read: every reply must come out as the whole-tree
// reading and parseList would have it, long replies (read off the main thread, in pieces)
// included.
TEST_F(Requests, TypedListsDecodeAsTheReplyIsRead)
{
    // longList ends with a comma after its 60,000th element, so it is complete only with longEnd
    // appended. longHuge instead closes with out-of-range numbers under keys that Named does not
    // declare.
    QByteArray longList = R"({"code":1,"checkitems":[)";
    for (int i = 0; i < 60000; ++i)
        longList += R"({"name":"员工)" + QByteArray::number(i) + R"("},)";
    const QByteArray longEnd = R"({"name":"末"}]})";
    QByteArray longHuge = longList + R"({"name":"末","n":1e400}],"big":-1e999})";
    struct Case {
        const char* label;
        QByteArray reply;
        qint64 code;           // 1: the list came, of `size` names ending in `last`
        int size;
        QString last;
    };
    // Repeated keys follow their last occurrence: a later [] empties the list, a later list
    // replaces text, and a later null fails. Truncated or non-JSON replies give -2, and a refusal
    // keeps its own code.
    const Case cases[] = {
        {"two", R"({"code":1,"checkitems":[{"name":"a"},{"name":"b"}]})", 1, 2, "b"},
        {"empty", R"({"checkitems":[],"code":1})", 1, 0, ""},
        {"list given twice", R"({"code":1,"checkitems":[{"name":"a"}],"checkitems":[]})", 1, 0, ""},
        {"text then list", R"({"code":1,"checkitems":"x","checkitems":[{"name":"z"}]})", 1, 1, "z"},
        {"list then null", R"({"code":1,"checkitems":[{"name":"a"}],"checkitems":null})", -1, 0, ""},
        {"null element", R"({"code":1,"checkitems":[{"name":"a"},null]})", -1, 0, ""},
        {"element of another type", R"({"code":1,"checkitems":[{"name":5}]})", -1, 0, ""},
        {"no list", R"({"code":1})", -1, 0, ""},
        {"list under another key only", R"({"code":1,"other":{"checkitems":[]}})", -1, 0, ""},
        {"refused", R"({"code":5,"msg":"不行","checkitems":[]})", 5, 0, ""},
        {"not JSON", "<html>502</html>", -2, 0, ""},
        {"truncated", R"({"code":1,"checkitems":[{"name":"a"})", -2, 0, ""},
        {"long", longList + longEnd, 1, 60001, "末"},
        {"long, with numbers beyond range", longHuge, 1, 60001, "末"},
        {"long, cut short", longList, -2, 0, ""},
    };
    for (const auto& c : cases) {
        m_server.reply(QStringLiteral("/NotesAPI/list"), c.reply);
        qint64 code = 0;
        int calls = 0;
        std::vector<Named> got;
        app::postList<Named>(QStringLiteral("/list"), Json::object(), "checkitems",
                             [&](const std::vector<Named>& list) { ++calls; code = 1; got = list; },
                             [&](qint64 failed, const QString&) { ++calls; code = failed; });
        // A limit for a hung request, not a speed goal: the 60,000-element bodies take seconds
        // under the sanitizers on a small, busy machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 2 * probes::kWaitCeilingMs)) << c.label;
        // A short extra wait lets any second callback arrive before calls is checked.
        QTest::qWait(10);
        EXPECT_EQ(calls, 1) << c.label;
        EXPECT_EQ(code, c.code) << c.label;
        // Contents are compared only where both the result and the case are successes.
        if (code == 1 && c.code == 1) {
            EXPECT_EQ(int(got.size()), c.size) << c.label;
            if (!got.empty()) {
                EXPECT_EQ(got.back().name, c.last) << c.label;
            }
        }
    }
}

// Texts that repeat from record to record in a long list (read off the main thread, a batch at a
// time) are held once, and no text is mistaken for another.
struct Staffed {
    // The reply's note key is not declared here, so it is skipped.
    std::optional<QString> name;
    std::optional<QString> unit;
    OA_FIELDS(Staffed, OA_FIELD(name), OA_FIELD(unit))
};

TEST_F(Requests, RepeatedTextsInAListShareOneString)
{
    {
        const int count = 60000;
        QByteArray body = R"({"code":1,"checkitems":[)";
        for (int i = 0; i < count; ++i) {
            // unit cycles through three texts by i % 3, so records 3 and 6 carry the same unit and
            // record 4 a different one. Each name is distinct, and 40 x's pad every element.
            body += (i ? "," : "") + QByteArray(R"({"name":"员工)") + QByteArray::number(i)
                + R"(","unit":"资讯处)" + QByteArray::number(i % 3) + R"(","note":")"
                + QByteArray(40, 'x') + R"("})";
        }
        m_server.reply(QStringLiteral("/NotesAPI/list"), body + "]}");
        std::vector<Staffed> got;
        int calls = 0;
        app::postList<Staffed>(QStringLiteral("/list"), Json::object(), "checkitems",
                               [&](std::vector<Staffed>& list) { ++calls; got = std::move(list); },
                               [&](qint64, const QString&) { ++calls; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 2 * probes::kWaitCeilingMs)) << count;
        ASSERT_EQ(int(got.size()), count);
        // Every record is checked against its own index, so a shared string handed to the wrong
        // record would show.
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(got[size_t(i)].name, QStringLiteral("员工%1").arg(i)) << i;
            ASSERT_EQ(got[size_t(i)].unit, QStringLiteral("资讯处%1").arg(i % 3)) << i;
        }
        // From its second sight on, a text is shared.
        EXPECT_TRUE(got[3].unit->isSharedWith(*got[6].unit));
        EXPECT_FALSE(got[3].unit->isSharedWith(*got[4].unit));
    }
}

QByteArray detailsReply(const QByteArray& element, std::size_t count)
{
    // Repeats the element with a comma count times, and chop then drops the final comma.
    QByteArray elements = (element + ',').repeated(qsizetype(count));
    elements.chop(1);
    return R"({"code":1,"details":[)" + elements + "]}";
}

// An untyped reply is read against the real budget of a reply's tree, and refused past it as a
// reply too large to read, with -2 "网络错误!", on either encoding: a million empty objects take
// some 80 MiB of tree (an object 64 bytes, its slot in the list 16). The reader's count, against
// which the budget is held, is tested at its very edge for every dense shape with the reader
// itself, and a long reply within the budget is read below.
TEST_F(Requests, AnUntypedReplyPastTheTreeBudgetIsRefusedAsTooLarge)
{
    m_server.reply(QStringLiteral("/NotesAPI/tree"), detailsReply("{}", 1000000));
    // A million {} elements pass the budget. Both encodings must refuse in exactly one callback,
    // with -2 and kNetworkErrorMessage.
    for (const bool json : {false, true}) {
        RequestOutcome out;
        post(QStringLiteral("/tree"), {}, out, json);
        ASSERT_TRUE(QTest::qWaitFor([&] { return out.calls > 0; }, probes::kWaitCeilingMs)) << json;
        EXPECT_EQ(out.calls, 1) << json;
        EXPECT_EQ(out.code, -2) << json;
        EXPECT_EQ(out.message, app::kNetworkErrorMessage) << json;
    }
}

// The longest reply read whole on this road, a form kind's returned list read for its void
// target, still reads at five times a busy user's 2,000 forms.
TEST_F(Requests, AReturnedListOfTenThousandFormsIsReadForItsVoidTarget)
{
    Json forms = Json::array();
    for (int i = 0; i < 10000; ++i) {
        // i % 18 keeps day between 10 and 27, so the forms' dates vary.
        const std::string day = std::to_string(10 + i % 18);
        forms.push_back({{"frmstate", "退回"}, {"step", "2"}, {"frmno", "QJ2026" + std::to_string(100000 + i)},
                         {"agentman", "李四"}, {"daysdescription", "家中有事，需请假处理"},
                         {"cancelabsence", "0"}, {"type", "事假,病假"},
                         {"fdate", "2026/12/" + day + ",2026/12/" + day}, {"ftime", "08:00,13:00"},
                         {"tdate", "2026/12/" + day + ",2026/12/" + day}, {"ttime", "12:00,17:00"},
                         {"hours", "4,4"}, {"totalresthours", "8"}, {"nextsigner", "王五"},
                         {"applyman", "E001"}, {"applyname", "张三"}, {"applyunit", "资讯处"},
                         {"applytitle", "CC10"}, {"form", "frmMain"}});
    }
    // server and db sit at the top level beside the list, where parseVoidTargetReply reads the
    // target from.
    m_server.replyJson(QStringLiteral("/NotesAPI/returned"),
                       {{"code", 1}, {"msg", "成功"}, {"server", "notes01/app"}, {"db", "APDB/qingjia.nsf"},
                        {"checkitems", std::move(forms)}});
    RequestOutcome out;
    std::optional<app::ZuofeiForm> target;
    app::requestFormEncoded(
        QStringLiteral("/returned"), app::HTTPMethod::post, {{"key", "3"}},
        [&](const app::AppResponse& response) {
            // A parse failure stores its code in out.code, so the assertion below can show why the
            // target is missing.
            app::parseVoidTargetReply(response, [&](qint64 code, const QString&) { out.code = code; },
                                      [&](const app::ZuofeiForm& form) { target = form; });
            ++out.calls;
        },
        [&](qint64 code, const QString& message) {
            out.code = code;
            out.message = message;
            ++out.calls;
        });
    // Four ceilings are allowed because the 10,000-form reply is read whole before parsing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.calls > 0; }, 4 * probes::kWaitCeilingMs));
    ASSERT_TRUE(target.has_value()) << out.code << " " << out.message.toStdString();
    EXPECT_EQ(target->server, QStringLiteral("notes01/app"));
    EXPECT_EQ(target->db, QStringLiteral("APDB/qingjia.nsf"));
}

// A record this wide allows a list of only some hundreds within the budget of a list's records.
struct Wide {
    std::optional<QString> name;
    // room adds 256 KiB to every record without any JSON key, so the record budget, not the
    // reply's length, decides how many fit.
    std::array<char, 256 * 1024> room{};
    OA_FIELDS(Wide, OA_FIELD(name))
};

// A list whose records would pass the budget is refused as a reply too large to read, whether
// the reply is short (read at once) or long (counted first); so is one of the whole-tree reading.
TEST_F(Requests, AListPastTheRecordBudgetIsRefusedAsTooLarge)
{
    constexpr std::size_t kMost = app::maxListLength<Wide>;
    static_assert(kMost > 10 && kMost < 1000);
    // Builds a reply whose checkitems holds count copies of element, separated by commas.
    const auto list = [](std::size_t count, const QByteArray& element) {
        QByteArray body = R"({"code":1,"checkitems":[)";
        for (std::size_t i = 0; i < count; ++i)
            body += (i ? "," : "") + element;
        return body + "]}";
    };
    // A 4,000-character name makes the same number of records into a long reply, so the path that
    // counts first is taken.
    const QByteArray longName = R"({"name":")" + QByteArray(4000, 'x') + R"("})";
    const std::pair<const char*, QByteArray> cases[] = {
        {"short", list(kMost + 1, "{}")},
        {"long", list(kMost + 1, longName)},
        {"long, and far past", list(8 * kMost, longName)},
    };
    for (const auto& [label, body] : cases) {
        m_server.reply(QStringLiteral("/NotesAPI/list"), body);
        qint64 code = 0;
        QString message;
        int calls = 0;
        app::postList<Wide>(QStringLiteral("/list"), Json::object(), "checkitems",
                            [&](const std::vector<Wide>&) { ++calls; code = 1; },
                            [&](qint64 failed, const QString& text) { ++calls; code = failed; message = text; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, probes::kWaitCeilingMs)) << label;
        EXPECT_EQ(code, -2) << label;
        EXPECT_EQ(message, app::kNetworkErrorMessage) << label;
    }
    // decodeModelList on a parsed tree applies the same limit, so one record over fails there too.
    EXPECT_FALSE(app::decodeModelList<Wide>(Json::parse(list(kMost + 1, "{}").toStdString()).at("checkitems")));
}

// The same list one record shorter is read.
TEST_F(Requests, AListWithinTheRecordBudgetIsRead)
{
    constexpr std::size_t kMost = app::maxListLength<Wide>;
    QByteArray body = R"({"code":1,"checkitems":[)";
    // Exactly kMost records, the most the budget allows, and all of them must come through.
    for (std::size_t i = 0; i < kMost; ++i)
        body += (i ? "," : "") + QByteArray(R"({"name":"a"})");
    m_server.reply(QStringLiteral("/NotesAPI/list"), body + "]}");
    std::size_t got = 0;
    int calls = 0;
    app::postList<Wide>(QStringLiteral("/list"), Json::object(), "checkitems",
                        [&](const std::vector<Wide>& list) { ++calls; got = list.size(); },
                        [&](qint64, const QString&) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, probes::kWaitCeilingMs));
    EXPECT_EQ(got, kMost);
}

} // namespace
