// The stand-in server the demo runs, as a process of its own: it refuses malformed, hostile and
// oversized bodies and stays up, keeps a bounded number of what it is sent, answers code 9 to
// the session signed in elsewhere, listens on its one port, owes a connection that reads nothing
// a bounded amount for a bounded time, and its sample data holds what the walk-through promises;
// and the stand-in server it is built on keeps a bounded request log.
#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "support/TestPaths.h"
#include "support/WaitProbes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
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

// What came back on the wire: the status line, the status and the body.
struct WireReply {
    QByteArray statusLine;
    int status = 0;
    QByteArray body;
    json value() const { return net::parseJsonFragment(body).value_or(json::object()); }
};

// A request head and body written by hand.
QByteArray rawRequest(const QByteArray& path, const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extraHeaders
           + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A connection written by hand and kept open between its requests.
class RawConnection {
public:
    explicit RawConnection(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(m_socket.waitForConnected(probes::kWaitCeilingMs));
    }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        // Handed to the system whole, so that the server has it to read.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_socket.bytesToWrite() == 0; }, 2 * probes::kWaitCeilingMs));
    }
    // The next reply on the connection (status 0 when none comes within a minute).
    WireReply reply()
    {
        WireReply reply;
        // A reply that never comes reads as status 0, which every caller checks.
        (void)QTest::qWaitFor(
            [&] {
                m_received += m_socket.readAll();
                const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return m_socket.state() != QAbstractSocket::ConnectedState;
                const QByteArray head = m_received.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                if (m_received.size() < headEnd + 4 + length)
                    return false;
                reply.statusLine = m_received.left(m_received.indexOf("\r\n"));
                reply.status = m_received.mid(9, 3).toInt();
                reply.body = m_received.mid(headEnd + 4, length);
                m_received.remove(0, headEnd + 4 + length);
                return true;
            },
            2 * probes::kWaitCeilingMs);
        return reply;
    }
    // Sends while the server keeps the connection open; false once it has closed it.
    bool sendWhileOpen(const QByteArray& bytes)
    {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        m_socket.write(bytes);
        // What counts is whether the connection is still open, returned below.
        (void)QTest::qWaitFor([&] { return m_socket.bytesToWrite() == 0 || m_socket.state() != QAbstractSocket::ConnectedState; }, probes::kWaitCeilingMs);
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }
    // Whether the server closes the connection within `milliseconds`.
    bool closedWithin(int milliseconds)
    {
        return QTest::qWaitFor(
            [&] {
                m_received += m_socket.readAll();
                return m_socket.state() != QAbstractSocket::ConnectedState;
            },
            milliseconds);
    }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

// A connection that sends requests and never reads what comes back. Its receive buffer is kept
// small, so that what the server sends it stays with the server.
class UnreadConnection {
public:
    explicit UnreadConnection(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 16 * 1024;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~UnreadConnection() { ::close(m_fd); }
    UnreadConnection(const UnreadConnection&) = delete;
    UnreadConnection& operator=(const UnreadConnection&) = delete;

    // Small requests: the system takes them whole (once the server has reset the connection,
    // they are lost).
    void send(const QByteArray& bytes) { ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL); }
    // Whether the server has reset the connection: nothing is read, so a reset is what shows.
    bool reset() const
    {
        pollfd watched{m_fd, 0, 0};
        return ::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLERR | POLLHUP)) != 0;
    }

private:
    int m_fd = -1;
};

// The resident memory of a process, from its status in /proc, in MiB.
double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

// The bytes sent to the server on a loopback connection that it has not read yet: received by
// its sockets and not taken, or still on their way to them (the system's table of connections).
qint64 unreadBy(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    qint64 unread = 0;
    table.readLine();
    for (QByteArray line = table.readLine(); !line.isEmpty(); line = table.readLine()) {
        // sl local remote state tx_queue:rx_queue ...; only connections, not the listening socket
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() < 5 || columns[3] != "01")
            continue;
        const QList<QByteArray> queues = columns[4].split(':');
        if (columns[1].split(':').last().toUInt(nullptr, 16) == port)
            unread += queues.last().toLongLong(nullptr, 16);
        else if (columns[2].split(':').last().toUInt(nullptr, 16) == port)
            unread += queues.first().toLongLong(nullptr, 16);
    }
    return unread;
}

class DemoProcess : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void TearDown() override
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // (Re)starts the server with these options besides its port.
    void start(const QStringList& options)
    {
        TearDown();
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
        probe.close();
        m_process.start(testsupport::besideTests(OA_DEMO_SERVER),
                        QStringList{QStringLiteral("--port"), QString::number(m_port)} + options);
        ASSERT_TRUE(m_process.waitForStarted(probes::kWaitCeilingMs));
        ASSERT_TRUE(m_process.waitForReadyRead(2 * probes::kWaitCeilingMs));  // it prints its address once listening
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1/NotesAPI%2").arg(m_port).arg(path)); }

    net::HttpResponse send(const std::function<void(net::Completion)>& start)
    {
        // Shared with the completion, which may come after the wait has given up.
        const auto got = std::make_shared<std::optional<net::HttpResponse>>();
        start([got](const net::HttpResponse& r) { *got = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got->has_value(); }, 2 * probes::kWaitCeilingMs));
        return got->value_or(net::HttpResponse{true});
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
        EXPECT_TRUE(socket.waitForConnected(probes::kWaitCeilingMs));
        socket.write("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type + "\r\n" + extraHeaders
                     + "Content-Length: " + QByteArray::number(announced < 0 ? body.size() : announced) + "\r\n\r\n");
        socket.write(body);
        QByteArray bytes;
        WireReply reply;
        // A reply that never comes reads as status 0, which every caller checks.
        (void)QTest::qWaitFor(
            [&] {
                bytes += socket.readAll();
                const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return socket.state() != QAbstractSocket::ConnectedState;
                const QByteArray head = bytes.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                reply.statusLine = bytes.left(bytes.indexOf("\r\n"));
                reply.status = bytes.mid(9, 3).toInt();
                reply.body = bytes.mid(headEnd + 4);
                return reply.body.size() >= length;
            },
            2 * probes::kWaitCeilingMs);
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
        {"/NotesAPI/sappxjl/ZHR_APP_TRAINING", formType, "empno=00012345", {}, malformed},
        {"/NotesAPI/sappxjl/ZHR_APP_TRAINING", formType, "year=26", {}, malformed},
        {"/NotesAPI/sappxjl/ZHR_APP_TRAINING", formType, "year=20261", {}, malformed},
        {"/NotesAPI/sappxjl/ZHR_APP_TRAINING", formType, "year=202613", {}, malformed},
        {"/NotesAPI/sap/ZPERSONAL_BONUSQPB", formType, "year=2026&BType=1&month=13", {}, malformed},
        {"/NotesAPI/sap/ZPERSONAL_BONUSQPB", formType, "year=2026&BType=1&month=0", {}, malformed},
        {"/NotesAPI/sapKQCX/ZPERSONAL_KQCX", formType, "year=2026&btype=3", {}, malformed},
        {"/NotesAPI/main/notesreceiveZbgg", formType, "db=x", {}, malformed},
        {"/NotesAPI/main/notesreceiveGsgg", jsonType, "[1]", {}, malformed},
        {"/NotesAPI/main/notesreceiveQuestion", jsonType, "\"db\"", {}, malformed},
        {"/NotesAPI/noteshygl/managemeet", formType, "empno=1", {}, malformed},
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
    EXPECT_EQ(huge.statusLine, "HTTP/1.1 413 Payload Too Large") << huge.body.toStdString();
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

TEST_F(DemoProcess, TheReadsTheClientSendsAreAnswered)
{
    const std::pair<const char*, json> formReads[] = {
        {"/sappxjl/ZHR_APP_TRAINING", {{"empno", "00012345"}, {"year", "2026"}}},
        {"/sappxjl/ZHR_APP_TRAINING", {{"empno", "00012345"}, {"year", "202611"}}},
        {"/sap/ZPERSONAL_BONUSQPB", {{"year", "2026"}, {"BType", "1"}, {"month", "12"}}},
        {"/sap/ZPERSONAL_BONUSNEW", {{"year", "2026"}, {"BType", "1"}}},
        {"/sapKQCX/ZPERSONAL_KQCX", {{"year", "202611"}, {"btype", ""}}},
        {"/sapKQCX/ZPERSONAL_KQCX", {{"year", "2026"}, {"btype", "1"}}},
    };
    for (const auto& [path, fields] : formReads) {
        SCOPED_TRACE(path + fields.dump());
        EXPECT_EQ(formValue(QString::fromLatin1(path), fields).value("code", 0), 1);
    }
    for (const char* path : {"/main/notesreceiveZbgg", "/main/notesreceiveGsgg", "/main/notesreceiveQuestion",
                             "/noteshygl/managemeet"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(postValue(QString::fromLatin1(path), {{"db_vw", "x"}}).value("code", 0), 1);
    }
}

TEST_F(DemoProcess, OnlyRequestsStillBeingReadCountTowardsTheTotalHeld)
{
    // Bodies within the 8 MiB each; four of them nearly fill the 32 MiB all requests being read
    // may hold together. A path nobody answers (404) keeps the handlers out of it. The timeouts
    // are far off, so that a request left unfinished stays, however slowly the rest goes.
    start({QStringLiteral("--head-timeout"), QStringLiteral("600000"), QStringLiteral("--idle-timeout"),
           QStringLiteral("600000")});
    const QByteArray large(8 * 1024 * 1024 - 64 * 1024, 'x');
    const QByteArray megabyte(1 << 20, 'y');
    const QByteArray path = "/NotesAPI/nowhere";

    // Four requests read whole, on connections kept open: they hold none of the total.
    std::vector<std::unique_ptr<RawConnection>> finished;
    for (int i = 0; i < 4; ++i) {
        finished.push_back(std::make_unique<RawConnection>(m_port));
        finished.back()->send(rawRequest(path, large));
        EXPECT_EQ(finished.back()->reply().status, 404) << i;
    }
    RawConnection fresh(m_port);
    fresh.send(rawRequest(path, megabyte));
    EXPECT_EQ(fresh.reply().status, 404);

    // Four requests all but their last bytes sent: the next request passing the total is refused.
    const QByteArray whole = rawRequest(path, large);
    std::vector<std::unique_ptr<RawConnection>> unfinished;
    for (int i = 0; i < 4; ++i) {
        unfinished.push_back(std::make_unique<RawConnection>(m_port));
        unfinished.back()->send(whole.chopped(10));
    }
    // Once the server has read them, the next request passing the total is refused: not as too
    // large (it is not), but as the server being busy.
    EXPECT_TRUE(QTest::qWaitFor([&] { return unreadBy(m_port) == 0; }, 2 * probes::kWaitCeilingMs)) << unreadBy(m_port) << " bytes unread";
    RawConnection late(m_port);
    late.send(rawRequest(path, megabyte));
    const WireReply busy = late.reply();
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.value(), json({{"code", 0}, {"msg", "服务器繁忙"}}));

    // One of them ends: it is answered, and leaves room for another.
    unfinished.front()->send(whole.right(10));
    EXPECT_EQ(unfinished.front()->reply().status, 404);
    RawConnection again(m_port);
    again.send(rawRequest(path, megabyte));
    EXPECT_EQ(again.reply().status, 404);
}

TEST_F(DemoProcess, MalformedLengthsAndChunksAreRefusedAndARefusedBodyIsNotRead)
{
    const QByteArray head = "POST /NotesAPI/sap/ZPERSONAL_XZCX HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\n";
    const QByteArray chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray malformed[] = {
        head + "Content-Length: abc\r\n\r\nyear=202611",
        head + "Content-Length: -11\r\n\r\nyear=202611",
        head + "Content-Length: 1e1\r\n\r\nyear=202611",
        head + "Content-Length: 11, 11\r\n\r\nyear=202611",
        head + "Content-Length: 11\r\nContent-Length: 11\r\n\r\nyear=202611",
        head + "Content-Length: 99999999999999999999999\r\n\r\nyear=202611",
        head + "Content-Length: 11\r\nTransfer-Encoding: chunked\r\n\r\nb\r\nyear=202611\r\n0\r\n\r\n",
        chunked + "zz\r\nyear=202611\r\n0\r\n\r\n",
        chunked + "-b\r\nyear=202611\r\n0\r\n\r\n",
        chunked + "ffffffffffffffffffff\r\nyear=202611\r\n0\r\n\r\n",
        chunked + "5\r\nyear=202611\r\n0\r\n\r\n",   // the chunk runs past its size
    };
    for (const QByteArray& request : malformed) {
        SCOPED_TRACE(request.mid(head.size()).toStdString());
        RawConnection connection(m_port);
        connection.send(request);
        const WireReply reply = connection.reply();
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.value(), json({{"code", 0}, {"msg", "请求格式错误"}}));
        EXPECT_TRUE(connection.closedWithin(3000));
    }
    // Chunks that are well formed are read whole.
    RawConnection good(m_port);
    good.send(chunked + "4;note=x\r\nyear\r\n7\r\n=202611\r\n0\r\n\r\n");
    EXPECT_EQ(good.reply().value().value("code", 0), 1);

    // Chunks past 8 MiB are refused as they pass it, and the connection closes at once, without
    // waiting for the rest.
    RawConnection flood(m_port);
    const QByteArray chunk = QByteArray::number(1 << 20, 16) + "\r\n" + QByteArray(1 << 20, 'z') + "\r\n";
    flood.send(chunked);
    for (int i = 0; i < 9; ++i)
        flood.send(chunk);
    const WireReply refused = flood.reply();
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(flood.closedWithin(3000));
}

TEST_F(DemoProcess, AHeadTheHttpLayerCouldReadOtherwiseIsRefusedAndHoldsNothing)
{
    // Each head here is read one way by a lax reader and another way by the HTTP layer, or is
    // one HTTP/1.1 asks a server to refuse: each gets 400 and its connection closes.
    const QByteArray head = "POST /NotesAPI/noteshygl/managemeet HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/json\r\n";
    const QByteArray chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // Lines announcing a body of `n` bytes to a lax reader, and none to the HTTP layer.
    const std::function<QByteArray(qint64)> hiddenLengths[] = {
        [](qint64 n) { return "X-Note: a\r\n Content-Length: " + QByteArray::number(n) + "\r\n"; },   // folded
        [](qint64 n) { return "Content-Length : " + QByteArray::number(n) + "\r\n"; },
        [](qint64 n) { return "Content-Length\t: " + QByteArray::number(n) + "\r\n"; },
    };
    const QByteArray nul = QByteArray("X-Note: a") + '\0' + "b\r\n";
    const std::pair<const char*, QByteArray> cases[] = {
        {"a folded line", head + hiddenLengths[0](2) + "\r\n{}"},
        {"a space before the colon", head + hiddenLengths[1](2) + "\r\n{}"},
        {"a tab before the colon", head + hiddenLengths[2](2) + "\r\n{}"},
        {"a line folded with a tab", head + "X-Note: a\r\n\tContent-Length: 2\r\n\r\n{}"},
        {"bare LF", "POST /NotesAPI/noteshygl/managemeet HTTP/1.1\nHost: 127.0.0.1\nContent-Length: 2\n\n{}"},
        {"bare LF ending the head", head + "Content-Length: 2\r\n\n{}"},
        {"a lone CR", head + "X-Note: a\rContent-Length: 2\r\n\r\n{}"},
        {"a NUL", head + nul + "Content-Length: 2\r\n\r\n{}"},
        {"a vertical tab", head + "Content-Length: \x0b" "2\r\n\r\n{}"},
        {"a name past ASCII", head + "X-\xe4: a\r\nContent-Length: 2\r\n\r\n{}"},
        {"a name of other characters", head + "X(Note): a\r\nContent-Length: 2\r\n\r\n{}"},
        {"an empty name", head + ": a\r\nContent-Length: 2\r\n\r\n{}"},
        {"a line without a colon", head + "X-Note\r\nContent-Length: 2\r\n\r\n{}"},
        {"the length again in another case", head + "Content-Length: 2\r\ncontent-length: 0\r\n\r\n{}"},
        {"a request line without a version", "POST /NotesAPI/noteshygl/managemeet\r\nContent-Length: 2\r\n\r\n{}"},
        {"a tab in the request line", "POST\t/NotesAPI/noteshygl/managemeet HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"},
        {"a trailer field", chunked + "2\r\n{}\r\n0\r\nX-Trailer: 1\r\n\r\n"},
        {"a bare LF after a chunk", chunked + "2\r\n{}\n0\r\n\r\n"},
    };
    for (const auto& [shape, request] : cases) {
        SCOPED_TRACE(shape);
        RawConnection connection(m_port);
        connection.send(request);
        const WireReply reply = connection.reply();
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.value(), json({{"code", 0}, {"msg", "请求格式错误"}}));
        EXPECT_TRUE(connection.closedWithin(2 * probes::kWaitCeilingMs));
    }
    // The values the HTTP layer reads alike stay taken: tabs around a value, bytes past ASCII in it.
    RawConnection alike(m_port);
    alike.send(head + "X-Note: \xe4\xb8\xad\r\nContent-Length:\t2\t\r\n\r\n{}");
    EXPECT_EQ(alike.reply().value().value("code", 0), 1);

    // A hidden length announces a body that holds, for the HTTP layer, a head of 10^12 bytes;
    // after it come 32 MiB a lax reader takes for small finished requests, all body to the
    // layer, which would keep them. The server refuses the first head and holds none of it.
    const QByteArray endless = "POST /NotesAPI/nowhere HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\n";
    const double before = residentMiB(m_process.processId());
    for (const auto& hidden : hiddenLengths) {
        QByteArray run;
        while (run.size() < (4 << 20))
            run += head + hidden(64 * 1024) + "\r\n" + QByteArray(64 * 1024, 'x');
        RawConnection connection(m_port);
        bool open = connection.sendWhileOpen(head + hidden(endless.size()) + "\r\n" + endless);
        for (int i = 0; i < 8 && open; ++i)
            open = connection.sendWhileOpen(run);
        EXPECT_FALSE(open && !connection.closedWithin(2 * probes::kWaitCeilingMs));
    }
    EXPECT_LT(residentMiB(m_process.processId()) - before, 48.0);
    EXPECT_EQ(postValue(QStringLiteral("/noteshygl/managemeet"), json::object()).value("code", 0), 1);
}

TEST_F(DemoProcess, APipelinedRequestSplitAnywhereIsReadOnce)
{
    // The HTTP layer answers one request and signals again for what follows it: a request whose
    // start came with the one before it is read once, whatever its rest brings.
    const QByteArray request = rawRequest("/NotesAPI/noteshygl/managemeet", "{}");
    const QByteArray chunked = "POST /NotesAPI/noteshygl/managemeet HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n";
    struct Case {
        const char* where;
        QByteArray second;
        qsizetype split;   // the bytes of it that come with the first request
    };
    const Case cases[] = {
        {"after its length line", request, request.indexOf("\r\n\r\n") + 2},
        {"within its body", request, request.size() - 1},
        {"after a chunk size", chunked, chunked.indexOf("2\r\n") + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RawConnection connection(m_port);
        connection.send(request + c.second.left(c.split));
        EXPECT_EQ(connection.reply().value().value("code", 0), 1);
        connection.send(c.second.mid(c.split));
        EXPECT_EQ(connection.reply().value().value("code", 0), 1);
    }
}

TEST_F(DemoProcess, AConnectionAskingToCloseIsClosedAfterItsReplyAndReadsNoFurther)
{
    const QByteArray path = "/NotesAPI/noteshygl/managemeet";
    const auto http10 = [&](const QByteArray& fields) {
        return "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + fields
               + "Content-Length: 2\r\n\r\n{}";
    };
    const QByteArray another = rawRequest(path, "{}");
    const std::pair<const char*, QByteArray> cases[] = {
        {"Connection: close", rawRequest(path, "{}", "Connection: close\r\n")},
        {"Connection: close with another request after it", rawRequest(path, "{}", "Connection: close\r\n") + another},
        {"HTTP/1.0", http10({})},
        {"HTTP/1.0 after an empty line", "\r\n" + http10({})},
        // A close option wins over keep-alive, in any case, on one line or two.
        {"HTTP/1.0 with close and keep-alive", http10("Connection: close, keep-alive\r\n") + another},
        {"HTTP/1.0 with keep-alive and Close on two lines", http10("Connection: keep-alive\r\nConnection: Close\r\n") + another},
        {"HTTP/1.1 with Keep-Alive and CLOSE on two lines", rawRequest(path, "{}", "Connection: Keep-Alive\r\nConnection: CLOSE\r\n") + another},
    };
    for (const auto& [how, bytes] : cases) {
        SCOPED_TRACE(how);
        RawConnection connection(m_port);
        connection.send(bytes);
        EXPECT_EQ(connection.reply().value().value("code", 0), 1);
        EXPECT_TRUE(connection.closedWithin(2 * probes::kWaitCeilingMs));
        EXPECT_EQ(connection.reply().status, 0);   // and no other reply
    }
}

TEST_F(DemoProcess, EmptyLinesBeforeARequestCountTowardsItsHeadsTime)
{
    start({QStringLiteral("--head-timeout"), QStringLiteral("300")});
    // Empty lines every 100 ms: the head they begin is due 300 ms after the first of them.
    RawConnection connection(m_port);
    bool closed = false;
    for (int i = 0; i < 100 && !closed; ++i)
        closed = !connection.sendWhileOpen("\r\n\r\n") || connection.closedWithin(100);
    EXPECT_TRUE(closed);
}

TEST_F(DemoProcess, SilentAndSlowConnectionsAreClosedAndTheConnectionsHeldAreCapped)
{
    start({QStringLiteral("--head-timeout"), QStringLiteral("300"), QStringLiteral("--idle-timeout"),
           QStringLiteral("600")});
    const QByteArray request = rawRequest("/NotesAPI/noteshygl/managemeet", "{}");
    RawConnection silent(m_port);
    RawConnection halfHead(m_port);
    halfHead.send(request.left(30));
    RawConnection halfBody(m_port);
    halfBody.send(request.chopped(1));
    RawConnection idle(m_port);
    idle.send(request);
    EXPECT_EQ(idle.reply().value().value("code", 0), 1);
    EXPECT_TRUE(silent.closedWithin(5000));
    EXPECT_TRUE(halfHead.closedWithin(5000));
    EXPECT_TRUE(halfBody.closedWithin(5000));
    EXPECT_TRUE(idle.closedWithin(5000));

    // Past the most connections held at once, a connection is answered 503 and closed; once one
    // goes, another is taken.
    start({QStringLiteral("--max-connections"), QStringLiteral("3")});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(std::make_unique<RawConnection>(m_port));
    {
        RawConnection over(m_port);
        over.send(request);
        EXPECT_EQ(over.reply().status, 503);
        EXPECT_TRUE(over.closedWithin(3000));
    }
    held.pop_back();
    // Once the server has seen it go (until then a connection is still answered 503).
    const QDeadlineTimer deadline(30000);
    json answer;
    do {
        RawConnection after(m_port);
        after.send(request);
        answer = after.reply().value();
    } while (answer.value("code", 0) != 1 && !deadline.hasExpired());
    EXPECT_EQ(answer.value("code", 0), 1) << answer.dump();
}

TEST_F(DemoProcess, RepliesOwedToAConnectionThatReadsNoneOfThemStayBounded)
{
    // A photo of 7.5 MiB asked for forty times on one connection that reads nothing: 300 MiB of
    // replies, were they all kept. The server owes it about twice its largest reply at most, then
    // resets it.
    const QUrl photo(QString::fromStdString(upload(QByteArray(15 << 19, 'p'), QStringLiteral("image.png"))));
    ASSERT_FALSE(photo.isEmpty());
    const QByteArray get = "GET " + photo.path().toLatin1() + '?' + photo.query().toLatin1()
                           + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const qint64 pid = m_process.processId();
    const double before = residentMiB(pid);
    double highest = before;
    UnreadConnection greedy(m_port);
    greedy.send(get.repeated(40));
    // Until the server resets it (or holds far too much).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            highest = std::max(highest, residentMiB(pid));
            return greedy.reset() || highest - before > 200;
        },
        2 * probes::kWaitCeilingMs));
    EXPECT_TRUE(greedy.reset());
    EXPECT_LT(highest - before, 80) << "MiB more resident, from " << before;

    // Others are still answered.
    EXPECT_EQ(fetch(photo.toString().toStdString()).body.size(), 15 << 19);
    EXPECT_EQ(postValue(QStringLiteral("/noteshygl/managemeet"), json::object()).value("code", 0), 1);
}

TEST_F(DemoProcess, AConnectionThatTakesNoneOfWhatItIsOwedIsIdleWhateverItSends)
{
    start({QStringLiteral("--idle-timeout"), QStringLiteral("5000")});
    const QUrl photo(QString::fromStdString(upload(QByteArray(15 << 19, 'p'), QStringLiteral("image.png"))));
    ASSERT_FALSE(photo.isEmpty());
    UnreadConnection dripping(m_port);
    dripping.send("GET " + photo.path().toLatin1() + '?' + photo.query().toLatin1()
                  + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // A small request every second, the photo never read: the requests do not keep the
    // connection open; once it has taken nothing for the idle timeout it is reset.
    const QByteArray small = rawRequest("/NotesAPI/noteshygl/managemeet", "{}");
    bool reset = false;
    for (int i = 0; i < 30 && !reset; ++i) {
        dripping.send(small);
        reset = QTest::qWaitFor([&] { return dripping.reset(); }, 1000);
    }
    EXPECT_TRUE(reset);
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

TEST_F(DemoProcess, EachUploadKeepsItsOwnPhotoWithinTheBytesKept)
{
    // The client names every upload "image.png": each address still serves its own photo.
    std::vector<std::string> addresses;
    for (const char* bytes : {"FIRST", "SECOND"})
        addresses.push_back(upload(bytes, QStringLiteral("image.png")));
    ASSERT_FALSE(addresses[0].empty());
    EXPECT_EQ(fetch(addresses[0]).body, "FIRST");
    EXPECT_EQ(fetch(addresses[1]).body, "SECOND");

    // Past 64 MiB together the oldest go, however few they are. (Written by hand: the large
    // bodies go faster so.)
    constexpr int kLarge = 9;
    RawConnection connection(m_port);
    std::vector<QByteArray> large;
    for (int i = 0; i < kLarge; ++i) {
        const QByteArray body = "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"image.png\"\r\n\r\n"
                                + QByteArray(15 << 19, char('a' + i)) + "\r\n--b--\r\n";   // 7.5 MiB
        connection.send(rawRequest("/NotesAPI/main/upload", body).replace("application/json", "multipart/form-data; boundary=b"));
        large.push_back(QByteArray::fromStdString(connection.reply().value().value("httpurl", "")));
        ASSERT_FALSE(large.back().isEmpty()) << i;
    }
    const auto fetched = [&](const QByteArray& address) {
        const QUrl url(QString::fromLatin1(address));
        connection.send("GET " + url.path().toLatin1() + '?' + url.query().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return connection.reply();
    };
    EXPECT_EQ(fetched(QByteArray::fromStdString(addresses[0])).status, 404);
    EXPECT_EQ(fetched(QByteArray::fromStdString(addresses[1])).status, 404);
    EXPECT_EQ(fetched(large[0]).status, 404);
    for (int i : {1, kLarge - 1}) {
        const WireReply kept = fetched(large[i]);
        EXPECT_EQ(kept.body.size(), 15 << 19) << i;
        EXPECT_TRUE(kept.body.startsWith(char('a' + i))) << i;
    }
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
    EXPECT_EQ(postValue(QStringLiteral("/noteshygl/managemeet"), {{"token", token}}).value("code", 0), 9);
    // A pallet upload carries the session's mobile, not its token; a sampling or power upload
    // carries neither, so nothing tells its session.
    EXPECT_TRUE(upload("photo", QStringLiteral("p.jpg"), "13800000009").empty());
    EXPECT_FALSE(upload("photo", QStringLiteral("p.jpg"), "13800000000").empty());
    EXPECT_FALSE(upload("photo", QStringLiteral("p.jpg")).empty());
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_process.canReadLine(); }, probes::kWaitCeilingMs));
    m_process.readLine();   // the address line
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_process.canReadLine(); }, probes::kWaitCeilingMs));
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

    // A sample form listed under the applicant's own forms ("4") is the record its state's list
    // holds, every field of it: a form opened from either list shows the same texts.
    for (const char* path : {"/notes2/checkQJForApplyMan", "/notes/checkGWPCForApplyMan", "/notesjbsq/checkJBSQForApplyMan",
                             "/notesccd/checkCCQForApplyMan", "/notesccyq/checkCCYQForApplyMan", "/notescq/checkCQForApplyMan",
                             "/notesdp/checkDPForApplyMan"}) {
        std::map<std::string, json> byNumber;
        for (const char* key : {"1", "2", "3"})
            for (const json& row : formValue(QString::fromLatin1(path), {{"key", key}}).value("checkitems", json::array()))
                byNumber.emplace(row.value("frmno", ""), row);
        const json own = formValue(QString::fromLatin1(path), {{"key", "4"}}).value("checkitems", json::array());
        EXPECT_FALSE(own.empty()) << path;
        for (const json& row : own) {
            const auto copy = byNumber.find(row.value("frmno", ""));
            ASSERT_NE(copy, byNumber.end()) << path << " " << row.value("frmno", "");
            EXPECT_EQ(row, copy->second) << path << " " << row.value("frmno", "");
        }
    }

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
        {"09:00", "2026/12/12", "17:00", "nan", {{"msg", "前次出差天数有误"}}},
        {"09:00", "2026/12/12", "17:00", "inf", {{"msg", "前次出差天数有误"}}},
        {"09:00", "2026/12/12", "17:00", "-inf", {{"msg", "前次出差天数有误"}}},
        {"09:00", "2026/12/12", "17:00", "1e999", {{"msg", "前次出差天数有误"}}},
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
        ASSERT_TRUE(process.waitForFinished(probes::kWaitCeilingMs)) << port;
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, probes::kWaitCeilingMs));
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
