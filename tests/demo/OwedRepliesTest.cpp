// What connections are owed (replies written and not yet taken) is bounded without resetting a
// client that reads: past its own bound or the bound on all together, a connection's further
// requests wait unread until it has taken enough; past the total, a connection owed nothing is
// refused at once.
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

TEST(OwedReplies, PastTheTotalEveryConnectionIsHeldOrRefusedAtOnceUntilItFalls)
{
    support::TestServer server;
    support::ServerLimits limits;
    limits.maxOwedTotal = qint64(1) << 20;
    server.setLimits(limits);
    // Larger than the system's send buffer can take in: most of a reply stays owed.
    const QByteArray large(12 << 20, 'L');
    server.reply("/large", support::TestReply{200, large, {}});
    server.reply("/small", "small");
    const QByteArray getLarge = "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const QByteArray getSmall = "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    constexpr int kAsks = 2;

    // A client that asks for more than all may be owed together, and reads nothing for now: its
    // first request is answered (it was owed nothing, and the total had room).
    wire::Client first(server.port(), 16 * 1024);
    first.send(getLarge.repeated(kAsks));
    ASSERT_TRUE(probes::waitUntil([&] { return server.requestsTo("/large").size() == 1; }));

    // Past the total, a connection owed nothing is refused at once, however small its request
    // (it would otherwise wait for as long as the others take to read), and closed.
    for (const QByteArray& request : {getLarge, getSmall}) {
        wire::Client other(server.port(), 16 * 1024);
        other.send(request);
        const QList<wire::Reply> refused = other.replies(1);
        ASSERT_EQ(refused.size(), 1) << other.received().left(200).toStdString();
        EXPECT_EQ(refused[0].status, 503);
        EXPECT_TRUE(other.repliesToTheEnd().size() == 1 && other.closed());
    }
    EXPECT_EQ(server.requestsTo("/large").size(), 1);
    EXPECT_TRUE(server.requestsTo("/small").isEmpty());
    EXPECT_LE(server.owedBytes(), large.size());

    // As the first reads, its further request is read and answered; once all it was owed is
    // taken, the total has room again and a fresh connection is answered.
    const QList<wire::Reply> replies = first.replies(kAsks);
    EXPECT_FALSE(first.reset());
    ASSERT_EQ(replies.size(), kAsks);
    for (const wire::Reply& reply : replies)
        EXPECT_EQ(reply.body.size(), large.size());
    wire::Client fresh(server.port());
    fresh.send(getSmall);
    const QList<wire::Reply> small = fresh.replies(1);
    ASSERT_EQ(small.size(), 1);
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
    server.reply("/small", "small");
    const auto reader = tlsClientSending(server, "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(reader);
    ASSERT_TRUE(probes::waitUntil([&] { return server.owedBytes() >= limits.maxOwedTotal; }));

    const auto fresh = tlsClientSending(server, "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(fresh);
    QByteArray reply;
    EXPECT_TRUE(probes::waitUntil([&] {
        reply += fresh->readAll();
        return reply.contains("\r\n\r\n") && !reply.endsWith("\r\n\r\n");
    }));
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 503 ")) << reply.left(200).toStdString();
    EXPECT_TRUE(server.requestsTo("/small").isEmpty());
}

} // namespace
