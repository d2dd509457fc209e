// What ordinary HTTP clients send besides GET and POST with a body: a HEAD request gets the head
// its GET would get and no body, so the reply after it on the connection starts where it should;
// a client that holds its body back until told to go on (Expect: 100-continue) is told at once,
// or refused at once when its head already decides it (its body too large, alone or with those
// being read); an expectation the server cannot meet is refused, not waited on.
#include "WireClient.h"

#include "httpserver/TestServer.h"
#include "platform/net/HttpSession.h"
#include "support/DemoServerProcess.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

namespace {

const QByteArray kMeetingsPath = "/NotesAPI/noteshygl/managemeet";

int codeIn(const wire::Reply& reply)
{
    return net::parseJsonFragment(reply.body).value_or(nlohmann::json::object()).value("code", -1);
}

QByteArray requestBytes(const QByteArray& method, const QByteArray& target, const QByteArray& fields = {})
{
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "\r\n";
}

TEST(HeadAndContinue, AHeadReplyIsTheGetRepliesHeadWithoutItsBody)
{
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    for (const QByteArray& target : {QByteArray("/pages/company"), QByteArray("/pages/notice?id=7"), QByteArray("/no/such/page")}) {
        SCOPED_TRACE(target.toStdString());
        wire::Client get(server.port());
        get.send(requestBytes("GET", target, "Connection: close\r\n"));
        const QList<wire::Reply> got = get.repliesToTheEnd();
        ASSERT_EQ(got.size(), 1);
        ASSERT_FALSE(got[0].body.isEmpty());
        const QByteArray getReply = get.received();
        const QByteArray getHead = getReply.left(getReply.indexOf("\r\n\r\n") + 4);

        // The HEAD reply, then the GET after it on the same connection, read whole.
        wire::Client both(server.port());
        both.send(requestBytes("HEAD", target) + requestBytes("GET", target, "Connection: close\r\n"));
        both.repliesToTheEnd();
        EXPECT_TRUE(both.closed());
        // The same head, but for the Connection: close the GET's says and the HEAD's (its
        // connection kept) does not.
        QByteArray headKept = getHead;
        headKept.replace("Connection: close\r\n", "");
        EXPECT_EQ(both.received().toStdString(), (headKept + getReply).toStdString());
    }
}

TEST(HeadAndContinue, AClientHoldingBackItsBodyIsToldToGoOn)
{
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    const QByteArray asks = "Content-Type: application/json\r\nExpect: 100-continue\r\n";
    const struct {
        const char* framing;
        QByteArray head;
        QByteArray body;
    } cases[] = {
        {"a length", requestBytes("POST", kMeetingsPath, asks + "Content-Length: 2\r\n"), "{}"},
        {"chunks", requestBytes("POST", kMeetingsPath, "Transfer-Encoding: chunked\r\n" + asks), "2\r\n{}\r\n0\r\n\r\n"},
        {"a length, the expectation cased", requestBytes("PUT", kMeetingsPath, "Content-Type: application/json\r\nExpect: 100-Continue\r\nContent-Length: 2\r\n"), "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framing);
        wire::Client client(server.port());
        client.send(c.head);
        const QList<wire::Reply> interim = client.replies(1);
        ASSERT_EQ(interim.size(), 1);
        EXPECT_EQ(interim[0].head, "HTTP/1.1 100 Continue");

        // The body, and a request after it on the same connection.
        client.send(c.body + requestBytes("POST", kMeetingsPath, "Content-Length: 2\r\nConnection: close\r\n") + "{}");
        const QList<wire::Reply> replies = client.repliesToTheEnd();
        ASSERT_EQ(replies.size(), 3) << client.received().toStdString();
        EXPECT_EQ(replies[1].status, 200);
        EXPECT_EQ(codeIn(replies[1]), 1);
        EXPECT_EQ(codeIn(replies[2]), 1);
    }
}

TEST(HeadAndContinue, AHeadThatDecidesTheRequestIsRefusedAtOnce)
{
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    const struct {
        const char* head;
        QByteArray version;
        QByteArray fields;
        int status;
    } cases[] = {
        {"a body past 8 MiB", "1.1", "Expect: 100-continue\r\nContent-Length: 9437184\r\n", 413},
        {"another expectation", "1.1", "Expect: something-else\r\nContent-Length: 2\r\n", 417},
        {"another expectation beside the go-ahead", "1.1", "Expect: 100-continue, x=1\r\nContent-Length: 2\r\n", 417},
        {"another expectation in HTTP/1.0", "1.0", "Expect: something-else\r\nContent-Length: 2\r\n", 417},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        wire::Client client(server.port());
        client.send("POST " + kMeetingsPath + " HTTP/" + c.version + "\r\nHost: 127.0.0.1\r\n" + c.fields + "\r\n");
        // Neither the body nor a later request is waited for.
        const QList<wire::Reply> replies = client.repliesToTheEnd();
        EXPECT_TRUE(client.closed());
        ASSERT_EQ(replies.size(), 1) << client.received().toStdString();
        EXPECT_EQ(replies[0].status, c.status);
    }
}

TEST(HeadAndContinue, ABodyThatWouldPassWhatIsBeingReadIsRefusedAtItsHead)
{
    // Requests being read hold at most 1 MiB together here; one upload holds 800 KiB of it.
    support::TestServer server;
    support::ServerLimits limits;
    limits.maxPendingBytes = qint64(1) << 20;
    server.setLimits(limits);
    server.reply("/upload", "stored");
    const auto uploadHead = [](qsizetype length, const QByteArray& fields) {
        return "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "Content-Length: " + QByteArray::number(length)
               + "\r\n\r\n";
    };
    wire::Client holding(server.port());
    holding.send(uploadHead(900 * 1024, {}) + QByteArray(800 * 1024, 'u'));
    ASSERT_TRUE(probes::waitUntil([&] { return server.pendingBytes() >= 800 * 1024; }));

    // A body that would pass the total with it is refused as soon as its head is read, before
    // the client is told to send it (or while it is sending it unasked); one within is let on.
    const QByteArray asks = "Expect: 100-continue\r\n";
    const struct {
        const char* body;
        QByteArray head;
        int status;
    } cases[] = {
        {"past what is left, awaiting the go-ahead", uploadHead(300 * 1024, asks), 503},
        {"past what is left, sent unasked", uploadHead(300 * 1024, {}), 503},
        {"past the total alone", uploadHead(2 << 20, asks), 413},
        {"within what is left", uploadHead(100 * 1024, asks), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        wire::Client client(server.port());
        client.send(c.head);
        const QList<wire::Reply> replies = client.replies(1);
        ASSERT_EQ(replies.size(), 1) << client.received().toStdString();
        EXPECT_EQ(replies[0].status, c.status);
        if (c.status != 100) {
            EXPECT_TRUE(probes::waitUntil([&] { return client.closed(); }));
        }
    }
    EXPECT_TRUE(server.requestsTo("/upload").isEmpty());
}

TEST(HeadAndContinue, AnHttp10ClientIsNotToldToGoOn)
{
    // It knows no interim reply: it sends its body anyway, and its one reply is the final one.
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    wire::Client client(server.port());
    client.send("POST " + kMeetingsPath + " HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
    // A go-ahead would have come by now, but for on the busiest machine.
    probes::waitUntil([&] { return client.closed() || !client.received().isEmpty(); }, 500);
    client.send("{}");
    const QList<wire::Reply> replies = client.repliesToTheEnd();
    ASSERT_EQ(replies.size(), 1) << client.received().toStdString();
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(codeIn(replies[0]), 1);
}

} // namespace
