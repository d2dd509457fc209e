// The stand-in server the demo runs, as a process of its own: it answers bad bodies with a
// refusal and stays up, keeps one photo per upload name, and refuses a port it cannot use; and
// the stand-in server it is built on keeps a bounded request log.
#include "platform/net/HttpSession.h"
#include "support/TestPaths.h"
#include "support/TestServer.h"

#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using nlohmann::json;

namespace {

class DemoProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
        probe.close();
        m_process.start(testsupport::besideTests(OA_DEMO_SERVER), {QStringLiteral("--port"), QString::number(m_port)});
        ASSERT_TRUE(m_process.waitForStarted(10000));
        ASSERT_TRUE(m_process.waitForReadyRead(20000));  // it prints its address once listening
    }
    void TearDown() override
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1/NotesAPI%2").arg(m_port).arg(path)); }

    net::HttpResponse post(const QString& path, const json& body)
    {
        std::optional<net::HttpResponse> got;
        m_session.postJson(url(path), body, [&](const net::HttpResponse& r) { got = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(net::HttpResponse{true});
    }
    net::HttpResponse send(const std::function<void(net::Completion)>& start)
    {
        std::optional<net::HttpResponse> got;
        start([&](const net::HttpResponse& r) { got = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(net::HttpResponse{true});
    }

    quint16 m_port = 0;
    QProcess m_process;
    net::HttpSession m_session;
};

TEST_F(DemoProcess, ABodyOfTheWrongTypesIsRefusedAndTheServerStaysUp)
{
    const std::pair<const char*, json> cases[] = {
        {"/notes2/notescreateQJ", {{"agentMan", 5}}},
        {"/notes2/notescreatedwzgQJ", {{"type", json::array()}, {"fDate", {{"a", 1}}}}},
        {"/notesccd/notessetzuofei", {{"db", 5}}},
        {"/notesccd/notessetzuofei", {{"db", "qj.nsf"}, {"fromno", true}}},
    };
    for (const auto& [path, body] : cases) {
        SCOPED_TRACE(path + body.dump());
        const auto reply = post(QString::fromLatin1(path), body);
        ASSERT_FALSE(reply.transportError) << reply.errorString.toStdString();
        EXPECT_EQ(net::parseJsonFragment(reply.body), json({{"code", 0}, {"msg", "请求格式错误"}}));
        EXPECT_EQ(m_process.state(), QProcess::Running);
    }
    // Still answering, and a good body still files its form.
    const auto filed = post(QStringLiteral("/notes2/notescreateQJ"), {{"agentMan", "李四"}, {"deptflow", "王五,赵六"}});
    EXPECT_EQ(net::parseJsonFragment(filed.body).value_or(json()).value("code", 0), 1);
}

TEST_F(DemoProcess, OnlyTheLastUploadOfEachNameIsKept)
{
    std::vector<std::string> addresses;
    for (const char* bytes : {"FIRST", "SECOND"}) {
        const auto reply = send([&](net::Completion done) {
            m_session.postMultipart(url(QStringLiteral("/main/upload")), {{"file", bytes, "image.png", "image/*"}},
                                    std::move(done));
        });
        const auto value = net::parseJsonFragment(reply.body);
        ASSERT_TRUE(value && value->contains("httpurl"));
        addresses.push_back(value->at("httpurl").get<std::string>());
    }
    EXPECT_NE(addresses[0], addresses[1]);
    for (const auto& address : addresses) {
        const auto photo = send([&](net::Completion done) { m_session.get(QUrl(QString::fromStdString(address)), std::move(done)); });
        EXPECT_EQ(photo.body, "SECOND") << address;
    }
}

TEST(DemoServerOptions, APortBeyondTheRangeIsRefused)
{
    for (const char* port : {"65536", "70000", "0", "-1", "http"}) {
        QProcess process;
        process.start(testsupport::besideTests(OA_DEMO_SERVER), {QStringLiteral("--port"), QString::fromLatin1(port)});
        ASSERT_TRUE(process.waitForFinished(10000)) << port;
        EXPECT_EQ(process.exitCode(), 2) << port;
        EXPECT_TRUE(process.readAllStandardError().contains("usage")) << port;
    }
}

TEST(StandInServer, KeepsTheLatestRequestsWithinItsLimitsAndSurvivesAThrowingHandler)
{
    support::TestServer server;
    ASSERT_TRUE(server.isListening());
    server.setRecordLimits(3, 1000);
    server.replyJson("/x", {{"code", 1}});
    server.handle("/throws", [](const support::RecordedRequest&) -> support::TestReply {
        throw std::runtime_error("broken handler");
    });
    net::HttpSession session;
    const auto post = [&](const char* path, const json& body) {
        std::optional<net::HttpResponse> got;
        session.postJson(server.url(path), body, [&](const net::HttpResponse& r) { got = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        return got.value_or(net::HttpResponse{true});
    };
    for (int i = 0; i < 5; ++i)
        post("/x", {{"n", i}});
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests().front().json(), json({{"n", 2}}));
    EXPECT_EQ(server.lastRequest().json(), json({{"n", 4}}));

    post("/x", {{"big", std::string(995, 'x')}});   // past the bodies' limit alone: only it stays
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.lastRequest().json().at("big").get<std::string>().size(), 995u);

    const auto thrown = post("/throws", json::object());
    EXPECT_FALSE(thrown.transportError);
    EXPECT_EQ(thrown.status, 500);
    EXPECT_EQ(post("/x", {{"n", 5}}).status, 200);
}

} // namespace
