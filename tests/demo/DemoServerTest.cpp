// The stand-in server the demo runs, as a process of its own: it refuses malformed, hostile and
// oversized bodies and stays up, keeps a bounded number of what it is sent, answers code 9 to
// the session signed in elsewhere, listens on its one port, and its sample data holds what the
// walk-through promises; and the stand-in server it is built on keeps a bounded request log.
#include "platform/net/HttpSession.h"
#include "support/TestPaths.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

using nlohmann::json;

namespace {

constexpr const char* kLockUuid = "7f4e08b3d29c61a5e07b3f94c8d25e16";
constexpr int kKept = 100;   // created forms and uploads the server keeps per kind

// A leave form body with every key the client sends.
json leaveBody(const std::string& reason = "事假")
{
    json body = json::object();
    for (const char* key : {"applyUnit", "username", "costCenter", "empno", "ou1", "ou2", "agentMan", "CancelAbsence",
                            "TotalRestHours", "type", "fDate", "fTime", "tDate", "tTime", "hours", "PositionGrade",
                            "Decision", "frm", "AgentManCompany"})
        body[key] = "x";
    body["daysDescription"] = reason;
    body["deptflow"] = "王五,Bob";
    return body;
}

// What came back on the wire: the status and the body.
struct WireReply {
    int status = 0;
    QByteArray body;
    json value() const { return net::parseJsonFragment(body).value_or(json::object()); }
};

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

    net::HttpResponse send(const std::function<void(net::Completion)>& start)
    {
        std::optional<net::HttpResponse> got;
        start([&](const net::HttpResponse& r) { got = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 20000));
        return got.value_or(net::HttpResponse{true});
    }
    net::HttpResponse post(const QString& path, const json& body)
    {
        return send([&](net::Completion done) { m_session.postJson(url(path), body, std::move(done)); });
    }
    json postValue(const QString& path, const json& body) { return net::parseJsonFragment(post(path, body).body).value_or(json::object()); }
    json formValue(const QString& path, const json& fields)
    {
        const auto reply = send([&](net::Completion done) { m_session.postForm(url(path), fields, std::move(done)); });
        return net::parseJsonFragment(reply.body).value_or(json::object());
    }
    std::string upload(const QByteArray& bytes, const QString& name, const QByteArray& mobile = {})
    {
        std::vector<net::MultipartPart> parts{{"file", bytes, name, "image/*"}};
        if (!mobile.isEmpty())
            parts.push_back({"mobile", mobile, {}, {}});
        const auto reply = send([&](net::Completion done) { m_session.postMultipart(url(QStringLiteral("/main/upload")), parts, std::move(done)); });
        return net::parseJsonFragment(reply.body).value_or(json::object()).value("httpurl", "");
    }
    net::HttpResponse fetch(const std::string& address)
    {
        return send([&](net::Completion done) { m_session.get(QUrl(QString::fromStdString(address)), std::move(done)); });
    }

    // A request written by hand, for bodies no client would build: `announced` as Content-Length
    // (the body's own size by default), then the body.
    WireReply wire(const QByteArray& path, const QByteArray& type, const QByteArray& body,
                   const QByteArray& extraHeaders = {}, qint64 announced = -1)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type + "\r\n" + extraHeaders
                     + "Content-Length: " + QByteArray::number(announced < 0 ? body.size() : announced) + "\r\n\r\n");
        socket.write(body);
        QByteArray bytes;
        WireReply reply;
        QTest::qWaitFor(
            [&] {
                bytes += socket.readAll();
                const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return socket.state() != QAbstractSocket::ConnectedState;
                const QByteArray head = bytes.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                reply.status = bytes.mid(9, 3).toInt();
                reply.body = bytes.mid(headEnd + 4);
                return reply.body.size() >= length;
            },
            20000);
        socket.abort();
        return reply;
    }
    bool running() { return m_process.state() == QProcess::Running; }

    quint16 m_port = 0;
    QProcess m_process;
    net::HttpSession m_session;
};

TEST_F(DemoProcess, MalformedAndHostileBodiesAreRefusedAndTheServerStaysUp)
{
    const json malformed = {{"code", 0}, {"msg", "请求格式错误"}};
    const json lockMalformed = {{"code", 400}, {"msg", "请求格式错误"}};
    const QByteArray lockHeader = QByteArray("uuid: ") + kLockUuid + "\r\n";
    json leaveWrongType = leaveBody();
    leaveWrongType["agentMan"] = 5;
    json leaveWithoutKeys = leaveBody();
    leaveWithoutKeys.erase("type");
    const QByteArray deep = "{\"lockId\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    json longReason = leaveBody(std::string(2000, 'x'));
    struct Case {
        const char* path;
        QByteArray type;
        QByteArray body;
        QByteArray headers;
        json refusal;
    };
    const QByteArray jsonType = "application/json", formType = "application/x-www-form-urlencoded";
    const Case cases[] = {
        {"/NotesAPI/notes2/notescreateQJ", jsonType, R"({"agentMan":5})", {}, malformed},
        {"/NotesAPI/notes2/notescreatedwzgQJ", jsonType, R"({"type":[],"fDate":{"a":1}})", {}, malformed},
        {"/NotesAPI/notes2/notescreateQJ", jsonType, QByteArray::fromStdString(leaveWithoutKeys.dump()), {}, malformed},
        {"/NotesAPI/notes2/notescreateQJ", jsonType, QByteArray::fromStdString(longReason.dump()), {}, malformed},
        {"/NotesAPI/notesccd/notessetzuofei", jsonType, R"({"db":5})", {}, malformed},
        {"/NotesAPI/notesccd/notessetzuofei", jsonType, R"({"db":"qj.nsf","fromno":true})", {}, malformed},
        {"/NotesAPI/notesdyrlqy/notesOperate", formType, "key=1&frmnob=QY20261202001&plasticbinderid=" + QByteArray(2000, 'x'), {}, malformed},
        {"/NotesAPI/noteszzygzl/FAMST_COMMUNICATION_OPERATION", jsonType, R"({"tel":5})", {}, malformed},
        {"/NotesAPI/noteszzygzl/RELATIONS_OPERATION", jsonType, R"({"famsa":5})", {}, malformed},
        {"/NotesAPI/notesdlr/notessetDLR", jsonType, R"({"company":"示例公司","agentname":5})", {}, malformed},
        {"/NotesAPI/notesdlr/notessetDLR", jsonType, R"({"company":"任意公司","agentname":"李四"})", {}, malformed},
        {"/NotesAPI/sap/ZPERSONAL_XZCX", formType, "year=abcdef", {}, malformed},
        {"/NotesAPI/sap/ZPERSONAL_BONUSNEW", formType, "year=abcd&BType=1", {}, malformed},
        {"/NotesAPI/sappxjl/ZHR_APP_TRAINING", formType, "year=abcdef", {}, malformed},
        {"/NotesAPI/main/noteshrSchedule", formType, "year=abcdef&month=1", {}, malformed},
        {"/NotesAPI/main/notesreceiveGzzd", jsonType, QByteArray(5000, '[') + QByteArray(5000, ']'), {}, malformed},
        {"/LockAPI/lock/lockRecordReport", jsonType, deep, lockHeader, lockMalformed},
        {"/LockAPI/lock/lockRecordReport", jsonType, "{}", lockHeader, lockMalformed},
        {"/LockAPI/lock/lockRecordReport", jsonType, R"({"lockId":"DEMO-LOCK-01","state":["1"]})", lockHeader, lockMalformed},
        {"/LockAPI/lock/workReport", jsonType, "{}", lockHeader, lockMalformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body.left(80).toStdString());
        const WireReply reply = wire(c.path, c.type, c.body, c.headers);
        EXPECT_EQ(reply.value(), c.refusal);
        ASSERT_TRUE(running());
    }
    // A body past the size any client sends is refused from its head, before it is read.
    const WireReply huge = wire("/NotesAPI/main/upload", "multipart/form-data; boundary=b", "--b\r\n", {}, qint64(64) << 20);
    EXPECT_EQ(huge.status, 413) << huge.body.toStdString();
    EXPECT_EQ(huge.value().value("code", -1), 0);
    // ... and so is one that arrives whole.
    const QByteArray photo(9 << 20, 'p');
    EXPECT_TRUE(upload(photo, QStringLiteral("big.jpg")).empty());
    ASSERT_TRUE(running());

    // Still answering, and a good body still files its form.
    const auto good = post(QStringLiteral("/notes2/notescreateQJ"), leaveBody());
    EXPECT_EQ(net::parseJsonFragment(good.body).value_or(json::object()).value("code", 0), 1)
        << good.transportError << " " << good.errorString.toStdString() << " " << good.body.toStdString();
}

TEST_F(DemoProcess, ARefusedCreateUsesUpNoFormNumber)
{
    const auto numberOf = [](const json& reply) {
        const std::string number = reply.value("frmno", "");
        return number.empty() ? -1 : std::stoi(number.substr(6));   // after "QJ2026"
    };
    const int first = numberOf(postValue(QStringLiteral("/notes2/notescreateQJ"), leaveBody()));
    ASSERT_GT(first, 0);
    json wrongType = leaveBody();
    wrongType["hours"] = 8;
    EXPECT_EQ(postValue(QStringLiteral("/notes2/notescreateQJ"), wrongType).value("msg", ""), "请求格式错误");
    EXPECT_EQ(numberOf(postValue(QStringLiteral("/notes2/notescreateQJ"), leaveBody())), first + 1);
}

TEST_F(DemoProcess, KeepsTheLatestFormsAndUploadsOfEachKind)
{
    std::vector<std::string> filed;
    for (int i = 0; i < kKept + 5; ++i)
        filed.push_back(postValue(QStringLiteral("/notes2/notescreateQJ"), leaveBody()).value("frmno", ""));
    QSet<QString> own;
    for (const json& row : formValue(QStringLiteral("/notes2/checkQJForApplyMan"), {{"key", "4"}}).value("checkitems", json::array()))
        own.insert(QString::fromStdString(row.value("frmno", "")));
    int kept = 0;
    for (const std::string& number : filed)
        kept += own.contains(QString::fromStdString(number));
    EXPECT_EQ(kept, kKept);
    EXPECT_FALSE(own.contains(QString::fromStdString(filed.front())));
    EXPECT_TRUE(own.contains(QString::fromStdString(filed.back())));
    EXPECT_TRUE(own.contains(QStringLiteral("QJ2026000101")));   // the samples stay

    std::vector<std::string> addresses;
    for (int i = 0; i < kKept + 5; ++i)
        addresses.push_back(upload(QByteArray::number(i), QStringLiteral("photo-%1.jpg").arg(i)));
    EXPECT_EQ(fetch(addresses.front()).status, 404);
    EXPECT_EQ(fetch(addresses[5]).body, "5");
    EXPECT_EQ(fetch(addresses.back()).body, QByteArray::number(kKept + 4));
}

TEST_F(DemoProcess, OnlyTheLastUploadOfEachNameIsKept)
{
    std::vector<std::string> addresses;
    for (const char* bytes : {"FIRST", "SECOND"})
        addresses.push_back(upload(bytes, QStringLiteral("image.png")));
    ASSERT_FALSE(addresses[0].empty());
    EXPECT_NE(addresses[0], addresses[1]);
    for (const auto& address : addresses)
        EXPECT_EQ(fetch(address).body, "SECOND") << address;
}

TEST_F(DemoProcess, TheSessionSignedInElsewhereGetsCodeNineOnEveryRoute)
{
    const json signedIn = formValue(QStringLiteral("/main/MobileLogin"), {{"mobile", "elsewhere"}, {"password", "demo123"}});
    const std::string token = signedIn.value("userinfo", json::object()).value("token", "");
    ASSERT_FALSE(token.empty());
    const std::pair<const char*, json> formRoutes[] = {
        {"/main/verifyRegistCode", {{"mobile", "13800000009"}}},
        {"/notes2/checkQJForApplyMan", {{"key", "1"}}},
        {"/main/allHREmployee", json::object()},
        {"/sap/ZPERSONAL_XZCX", {{"year", "202611"}}},
        {"/notesqsd/checkQSDForDutyMan", {{"key", "1"}}},
        {"/noteshygl/managemeet", json::object()},
    };
    for (auto [path, fields] : formRoutes) {
        SCOPED_TRACE(path);
        fields["token"] = token;
        EXPECT_EQ(formValue(QString::fromLatin1(path), fields).value("code", 0), 9);
        fields["token"] = "demo-token-demo";
        EXPECT_NE(formValue(QString::fromLatin1(path), fields).value("code", 0), 9);
    }
    json leave = leaveBody();
    leave["token"] = token;
    EXPECT_EQ(postValue(QStringLiteral("/notes2/notescreateQJ"), leave).value("code", 0), 9);
    EXPECT_EQ(postValue(QStringLiteral("/noteszzygzl/GET_PERSONAL_BASIC"), {{"token", token}}).value("code", 0), 9);
    // An upload carries the session's mobile, not its token.
    EXPECT_TRUE(upload("photo", QStringLiteral("p.jpg"), "13800000009").empty());
    EXPECT_FALSE(upload("photo", QStringLiteral("p.jpg"), "13800000000").empty());
}

// The loopback ports the process listens on, from its sockets' entries in /proc.
QList<quint16> listeningPorts(qint64 pid)
{
    QSet<QByteArray> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        const QByteArray name(target, n > 0 ? n : 0);
        if (name.startsWith("socket:["))
            inodes.insert(name.mid(8, name.size() - 9));
    }
    QList<quint16> ports;
    for (const char* table : {"tcp", "tcp6"}) {
        QFile file(QStringLiteral("/proc/%1/net/%2").arg(pid).arg(QLatin1String(table)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
            const QList<QByteArray> columns = line.simplified().split(' ');
            if (columns.size() > 9 && columns[3] == "0A" && inodes.contains(columns[9]))
                ports.append(quint16(columns[1].split(':').last().toUInt(nullptr, 16)));
        }
    }
    return ports;
}

TEST_F(DemoProcess, ListensOnItsOnePortOnly)
{
    EXPECT_EQ(listeningPorts(m_process.processId()), QList<quint16>{m_port});
}

TEST_F(DemoProcess, ThePrintedLockReportsCarryNoBodyWhole)
{
    json report = json::object();
    for (const char* key : {"type", "state", "lockId", "systemName", "equipmentName", "equipmentNo", "workOrder",
                            "phoneModel", "address", "operator", "keyNumber"})
        report[key] = "x";
    report["remarks"] = std::string(900, 'r');
    const WireReply reply = wire("/LockAPI/lock/workReport", "application/json", QByteArray::fromStdString(report.dump()),
                                 QByteArray("uuid: ") + kLockUuid + "\r\n");
    EXPECT_EQ(reply.value().value("code", 0), 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_process.canReadLine(); }, 5000));
    m_process.readLine();   // the address line
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_process.canReadLine(); }, 5000));
    const QByteArray printed = m_process.readLine();
    EXPECT_TRUE(printed.contains("lock work report #1")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QByteArray(64, 'r')));
    EXPECT_FALSE(printed.contains(QByteArray(65, 'r')));
}

TEST_F(DemoProcess, TheSampleDataHoldsWhatTheWalkThroughShows)
{
    // The directory has 朱伟, whom "zw" finds.
    QStringList names;
    for (const json& row : formValue(QStringLiteral("/main/allHREmployee"), json::object()).value("checkitems", json::array()))
        names << QString::fromStdString(row.value("username", ""));
    EXPECT_TRUE(names.contains(QStringLiteral("朱伟")));

    // Some sample tickets carry payment choices.
    bool payment = false;
    for (const char* key : {"1", "2", "3", "4"})
        for (const json& row : formValue(QStringLiteral("/notesdp/checkDPForApplyMan"), {{"key", key}}).value("checkitems", json::array()))
            payment = payment || !row.value("condition", "").empty();
    EXPECT_TRUE(payment);

    // Half-day hours follow the shift's own times: 07:00-11:00, then 11:00-15:30 less an hour's break.
    EXPECT_EQ(formValue(QStringLiteral("/notescq/setScheduleDefineDWSAHours"), {{"hourRang", "0"}, {"DWSText", "B2 早班"}})
                  .value("hours", ""),
              "4");
    EXPECT_EQ(formValue(QStringLiteral("/notescq/setScheduleDefineDWSAHours"), {{"hourRang", "1"}, {"DWSText", "B2 早班"}})
                  .value("hours", ""),
              "3.5");
}

TEST_F(DemoProcess, TheExtensionDayCountChecksItsSpanAsTheTripCountDoes)
{
    struct Case {
        const char *fromTime, *toDate, *toTime, *earlier;
        json expected;   // the refusal's "msg", or the days and total
    };
    const Case cases[] = {
        {"09:00", "2026/12/12", "17:00", "5", {{"days", "1"}, {"totaldays", "6"}}},
        {"13:00", "2026/12/13", "12:00", "2.5", {{"days", "1"}, {"totaldays", "3.5"}}},
        {"09:00", "2026/12/12", "09:00", "5", {{"msg", "开始时间大于结束时间"}}},
        {"17:00", "2026/12/12", "09:00", "5", {{"msg", "开始时间大于结束时间"}}},
        {"09:00", "2026/12/11", "17:00", "5", {{"msg", "开始时间大于结束时间"}}},
        {"ab:cd", "2026/12/12", "17:00", "5", {{"msg", "出差日期时间格式错误"}}},
        {"09:00", "2026/12/12", "17:00", "五", {{"msg", "前次出差天数有误"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromTime) + " " + c.toDate + " " + c.toTime + " " + c.earlier);
        const json reply = formValue(QStringLiteral("/notesccyq/setCCYQdays"), {{"FDate", "2026/12/12"}, {"FTime", c.fromTime},
                                                                               {"TDate", c.toDate}, {"TTime", c.toTime},
                                                                               {"CCTS", c.earlier}});
        for (const auto& [key, value] : c.expected.items())
            EXPECT_EQ(reply.value(key, json()), value) << key;
        EXPECT_EQ(reply.value("code", -1), c.expected.contains("msg") ? 0 : 1);
    }
}

TEST_F(DemoProcess, ATripFiledHereCanBeExtendedAndTheExtensionKeepsItsDatesAndDays)
{
    json trip = json::object();
    for (const char* key : {"position", "PositionGrade", "username", "costCenter", "agentName", "AgentManCompany", "empno",
                            "ou1", "ou2", "startTime", "endTime", "summary"})
        trip[key] = "x";
    trip.update({{"place", "厦门"}, {"startdate", "2026/12/20"}, {"enddate", "2026/12/22"}, {"days", "3"},
                 {"deptflow", "王五,Bob"}});
    const std::string number = postValue(QStringLiteral("/notesccd/notescreateCCD"), trip).value("frmno", "");
    ASSERT_FALSE(number.empty());

    json earlier;
    for (const json& row : formValue(QStringLiteral("/notesccyq/getCCDNo"), json::object()).value("details", json::array()))
        if (row.value("ccyqfrmno", "") == number)
            earlier = row;
    ASSERT_TRUE(earlier.is_object()) << "the filed trip is not among the earlier trips";
    EXPECT_EQ(earlier.value("ccyqplace", ""), "厦门");
    EXPECT_EQ(earlier.value("ccyqtotaldays", ""), "3");

    json extension = json::object();
    for (const char* key : {"Position", "PositionGrade", "Place", "summary", "startdate", "startTime", "enddate", "endTime",
                            "days", "TotalDays", "username", "empno", "costCenter", "ou1", "ou2"})
        extension[key] = "x";
    extension.update({{"QCNumber", number}, {"deptflow", "王五,Bob"}});
    const std::string filed = postValue(QStringLiteral("/notesccyq/notescreateCCYQ"), extension).value("frmno", "");
    ASSERT_FALSE(filed.empty());
    json shown;
    for (const json& row : formValue(QStringLiteral("/notesccyq/checkCCYQForApplyMan"), {{"key", "1"}}).value("checkitems", json::array()))
        if (row.value("frmno", "") == filed)
            shown = row;
    EXPECT_EQ(shown.value("chucrq", ""), "2026/12/20-2026/12/22");
    EXPECT_EQ(shown.value("chucts", ""), "3");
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
