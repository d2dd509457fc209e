// What connections are owed (replies written and not yet taken) is bounded without resetting a
// client that reads: past its own bound or the bound on all together, a connection's further
// requests wait unread until it has taken enough, while a connection owed nothing is answered.
#include "WireClient.h"

#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "support/DemoServerProcess.h"

#include <QByteArray>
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

TEST(OwedReplies, PastTheTotalOnlyConnectionsOwedNothingAreReadUntilItFalls)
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
    constexpr int kReaders = 4;
    constexpr int kAsks = 2;

    // Clients that ask for more than all may be owed together, and read nothing for now.
    std::vector<std::unique_ptr<wire::Client>> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.push_back(std::make_unique<wire::Client>(server.port(), 16 * 1024));
        ASSERT_TRUE(readers.back()->connected());
        readers.back()->send(getLarge.repeated(kAsks));
    }
    // Each is answered once (it was owed nothing); then it is owed, and all are past the total.
    ASSERT_TRUE(probes::waitUntil([&] { return server.requestsTo("/large").size() == kReaders; }))
        << server.requestsTo("/large").size();

    // A connection owed nothing is read and answered meanwhile, and none of theirs is.
    wire::Client fresh(server.port());
    fresh.send("GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const QList<wire::Reply> small = fresh.replies(1);
    ASSERT_EQ(small.size(), 1);
    EXPECT_EQ(small[0].body, "small");
    EXPECT_EQ(server.requestsTo("/large").size(), kReaders);
    EXPECT_LE(server.owedBytes(), kReaders * large.size());

    // As each reads, its further requests are read and answered: every one of them.
    for (const auto& reader : readers) {
        const QList<wire::Reply> replies = reader->replies(kAsks);
        EXPECT_FALSE(reader->reset());
        ASSERT_EQ(replies.size(), kAsks);
        for (const wire::Reply& reply : replies)
            EXPECT_EQ(reply.body.size(), large.size());
    }
    EXPECT_EQ(server.requestsTo("/large").size(), kReaders * kAsks);
}

} // namespace
