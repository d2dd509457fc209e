// What connections are owed (replies written and not yet taken) is bounded without resetting a
// client that reads: past its own bound or the bound on all together, a connection's further
// requests wait unread until it has taken enough; past the total, a connection owed nothing is
// served within a small allowance, the allowances within a bound of their own, or refused at
// once, before a reply that could not be sent is built. A body many are owed counts once.
#include "WireClient.h"

#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "support/DemoServerProcess.h"

#include <QByteArray>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Uploads a photo of `size` bytes to the demo's server: the path and query it is served at.
QByteArray uploadedPhoto(quint16 port, qsizetype size)
{
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"image.png\"\r\n"
                            "Content-Type: image/*\r\n\r\n"
                            + QByteArray(size, 'p') + "\r\n--b--\r\n";
    wire::Client client(port);
    client.send("POST /NotesAPI/main/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    const QList<wire::Reply> replies = client.replies(1);
    if (replies.isEmpty())
        return {};
    const QUrl address(QString::fromStdString(
        net::parseJsonFragment(replies[0].body).value_or(nlohmann::json::object()).value("httpurl", "")));
    return (address.path() + '?' + address.query()).toLatin1();
}

TEST(OwedReplies, PipelinedPhotosReadAsTheyComeAllArrive)
{
    // Three photos of 7.9 MB asked for at once are more than a connection may be owed: the third
    // request waits until the client has taken enough of the first two, and the client, reading
    // as fast as they come, is never reset.
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    constexpr qsizetype kPhoto = 7'900'000;
    const QByteArray photo = uploadedPhoto(server.port(), kPhoto);
    ASSERT_FALSE(photo.isEmpty());
    wire::Client client(server.port());
    client.send(QByteArray("GET " + photo + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").repeated(3));
    const QList<wire::Reply> replies = client.replies(3);
    EXPECT_FALSE(client.reset());
    ASSERT_EQ(replies.size(), 3) << client.received().size() << " bytes came";
    for (const wire::Reply& reply : replies)
        EXPECT_EQ(reply.body.size(), kPhoto);
}

TEST(OwedReplies, ABodyManyConnectionsAreOwedCountsOnce)
{
    // Six clients owed one reply of 4 MiB, reading none of it: what they hold is that buffer
    // once and a little of it each, well within a total that six copies would pass twice over.
    support::TestServer server;
    support::ServerLimits limits;
    limits.maxOwedTotal = qint64(8) << 20;
    limits.sendBufferBytes = 64 * 1024;
    server.setLimits(limits);
    const QByteArray large(4 << 20, 'L');
    server.reply("/large", support::TestReply{200, large, {}});
    server.reply("/small", "small");
    std::vector<std::unique_ptr<wire::Client>> readers;
    for (int i = 0; i < 6; ++i) {
        readers.push_back(std::make_unique<wire::Client>(server.port(), 16 * 1024));
        readers.back()->send("GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        ASSERT_TRUE(probes::waitUntil([&] { return server.requestsTo("/large").size() == i + 1 || readers.back()->closed(); }));
    }
    EXPECT_LT(server.owedBytes(), limits.maxOwedTotal);

    wire::Client fresh(server.port());
    fresh.send("GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const QList<wire::Reply> small = fresh.replies(1);
    ASSERT_EQ(small.size(), 1);
    EXPECT_EQ(small[0].body, "small");
    for (const auto& reader : readers) {
        const QList<wire::Reply> got = reader->replies(1);
        ASSERT_EQ(got.size(), 1) << reader->received().left(200).toStdString();
        EXPECT_EQ(got[0].body.size(), large.size());
    }
}

TEST(OwedReplies, PastTheTotalAConnectionOwedNothingIsServedWithinASmallAllowance)
{
    support::TestServer server;
    support::ServerLimits limits;
    limits.maxOwedTotal = qint64(1) << 20;
    server.setLimits(limits);
    // Larger than the system's send buffer can take in: most of a reply stays owed.
    const QByteArray large(12 << 20, 'L');
    server.reply("/large", support::TestReply{200, large, {}});
    server.reply("/small", "small");
    // A large reply of its own to every request.
    server.handle("/built", [](const support::RecordedRequest&) { return support::TestReply{200, QByteArray(2 << 20, 'B'), {}}; });
    // The same, and a small one, from handlers that tell the size before they build it.
    int built = 0;
    const auto buildOf = [&built](qsizetype size) {
        return [&built, size](const support::RecordedRequest&) {
            ++built;
            return support::TestReply{200, QByteArray(size, 'T'), {}};
        };
    };
    const auto boundOf = [](qsizetype size) { return [size](const support::RecordedRequest&) { return qint64(size); }; };
    server.handle("/told", buildOf(2 << 20), boundOf(2 << 20));
    server.handle("/told-small", buildOf(1000), boundOf(1000));
    const QByteArray getLarge = "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const QByteArray getSmall = "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    constexpr int kAsks = 2;

    // A client that asks for more than all may be owed together, and reads nothing for now: its
    // first request is answered (it was owed nothing, and the total had room).
    wire::Client first(server.port(), 16 * 1024);
    first.send(getLarge.repeated(kAsks));
    ASSERT_TRUE(probes::waitUntil([&] { return server.requestsTo("/large").size() == 1; }));
    ASSERT_GE(server.owedBytes(), limits.maxOwedTotal);

    // Past the total, a connection owed nothing is answered what costs no more than a little of
    // its own: a small reply, or a body already held for another. A large reply of its own, or
    // a large body, is refused at once (a body before the client is told to send it), and the
    // connection closed: it would otherwise wait for as long as the others take to read.
    const struct {
        const char* request;
        QByteArray bytes;
        int status;
        qsizetype bodySize;
    } cases[] = {
        {"a small reply", getSmall, 200, 5},
        {"a body already held", getLarge, 200, large.size()},
        {"a large reply of its own", "GET /built HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 503, -1},
        {"a large reply told before it is built", "GET /told HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 503, -1},
        {"a small reply told before it is built", "GET /told-small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 200, 1000},
        {"a body awaiting the go-ahead", "POST /small HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: 1048576\r\n\r\n", 503, -1},
        {"chunks awaiting the go-ahead", "POST /small HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n", 503, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        wire::Client other(server.port());
        other.send(c.bytes);
        const QList<wire::Reply> replies = other.replies(1);
        ASSERT_EQ(replies.size(), 1) << other.received().left(200).toStdString();
        EXPECT_EQ(replies[0].status, c.status);
        if (c.bodySize >= 0)
            EXPECT_EQ(replies[0].body.size(), c.bodySize);
        else
            EXPECT_TRUE(other.repliesToTheEnd().size() == 1 && other.closed());
    }
    EXPECT_EQ(server.requestsTo("/large").size(), 2);
    // The large reply told was refused without being built; the small one was built.
    EXPECT_EQ(built, 1);

    // As the first reads, its further request is read and answered; once all it was owed is
    // taken, the total has room again and a fresh connection is answered what it was refused.
    const QList<wire::Reply> replies = first.replies(kAsks);
    EXPECT_FALSE(first.reset());
    ASSERT_EQ(replies.size(), kAsks);
    for (const wire::Reply& reply : replies)
        EXPECT_EQ(reply.body.size(), large.size());
    for (const char* path : {"/built", "/told"}) {
        SCOPED_TRACE(path);
        wire::Client fresh(server.port());
        fresh.send("GET " + QByteArray(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const QList<wire::Reply> again = fresh.replies(1);
        ASSERT_EQ(again.size(), 1) << fresh.received().left(200).toStdString();
        EXPECT_EQ(again[0].status, 200);
        EXPECT_EQ(again[0].body.size(), 2 << 20);
    }
}

TEST(OwedReplies, PastTheTotalTheAllowancesTogetherStayWithinTheirBound)
{
    // Past the total, every connection owed nothing that is served holds a little of its own
    // until it has taken its reply, and the system a buffer for it: the allowances together are
    // bounded (an eighth of the total: four of 256 KiB here), and a connection past them is
    // refused at its head, however small its request.
    support::TestServer server;
    support::ServerLimits limits;
    limits.maxOwedTotal = qint64(8) << 20;
    limits.sendBufferBytes = 64 * 1024;
    server.setLimits(limits);
    const QByteArray large(12 << 20, 'L');
    server.reply("/large", support::TestReply{200, large, {}});
    server.reply("/small", "small");
    const QByteArray getLarge = "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const QByteArray getSmall = "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    // One client owed more than the total, reading nothing; then four more asking for what it is
    // owed (a body already held), reading nothing either: each is served within its allowance.
    std::vector<std::unique_ptr<wire::Client>> holders;
    for (int i = 0; i < 5; ++i) {
        holders.push_back(std::make_unique<wire::Client>(server.port(), 16 * 1024));
        holders.back()->send(getLarge);
        ASSERT_TRUE(probes::waitUntil([&] { return server.requestsTo("/large").size() == i + 1; }));
    }
    ASSERT_GE(server.owedBytes(), limits.maxOwedTotal);

    wire::Client refused(server.port());
    refused.send(getSmall);
    const QList<wire::Reply> busy = refused.replies(1);
    ASSERT_EQ(busy.size(), 1) << refused.received().left(200).toStdString();
    EXPECT_EQ(busy[0].status, 503);
    EXPECT_TRUE(server.requestsTo("/small").isEmpty());

    // One of the four takes all it was owed: its allowance is free again.
    ASSERT_EQ(holders.back()->replies(1).size(), 1);
    wire::Client fresh(server.port());
    fresh.send(getSmall);
    const QList<wire::Reply> small = fresh.replies(1);
    ASSERT_EQ(small.size(), 1);
    EXPECT_EQ(small[0].status, 200);
    EXPECT_EQ(small[0].body, "small");
}

// A TLS client of `server` that trusts its CA, has sent `request` and reads nothing for now.
std::unique_ptr<QSslSocket> tlsClientSending(const support::TestServer& server, const QByteArray& request)
{
    auto socket = std::make_unique<QSslSocket>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({server.caCertificate()});
    socket->setSslConfiguration(configuration);
    socket->setReadBufferSize(16 * 1024);
    socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    if (!probes::waitUntil([&] { return socket->isEncrypted(); }))
        return nullptr;
    socket->write(request);
    return socket;
}

TEST(OwedReplies, OverTlsTheTotalHoldsAsOverPlainConnections)
{
    // What a TLS connection is owed is held in its TLS layer as much as in the server: the
    // total holds as it does over plain connections.
    support::TestServer server(support::TestServer::Transport::Tls);
    ASSERT_TRUE(server.isListening());
    support::ServerLimits limits;
    limits.maxOwedTotal = qint64(1) << 20;
    server.setLimits(limits);
    server.reply("/large", support::TestReply{200, QByteArray(12 << 20, 'L'), {}});
    // A large reply of its own to every request: past the total, a fresh connection is refused it.
    server.handle("/built", [](const support::RecordedRequest&) { return support::TestReply{200, QByteArray(2 << 20, 'B'), {}}; });
    const auto reader = tlsClientSending(server, "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(reader);
    ASSERT_TRUE(probes::waitUntil([&] { return server.owedBytes() >= limits.maxOwedTotal; }));

    const auto fresh = tlsClientSending(server, "GET /built HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(fresh);
    QByteArray reply;
    EXPECT_TRUE(probes::waitUntil([&] {
        reply += fresh->readAll();
        return reply.contains("\r\n\r\n") && !reply.endsWith("\r\n\r\n");
    }));
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 503 ")) << reply.left(200).toStdString();
}

} // namespace
