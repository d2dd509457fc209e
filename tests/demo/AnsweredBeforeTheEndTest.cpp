// What a client sent before a fault, or before it shut its sending side, is answered first: a
// valid request followed in the same write by bytes that cannot be read gets its reply, then the
// refusal, then the close; requests followed at once by the client's end get their replies,
// then the close.
#include "WireClient.h"

#include "platform/net/HttpSession.h"
#include "support/DemoServerProcess.h"

#include <QByteArray>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QByteArray kMeetings = "POST /NotesAPI/noteshygl/managemeet HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";

int codeOf(const wire::Reply& reply)
{
    return net::parseJsonFragment(reply.body).value_or(nlohmann::json::object()).value("code", -1);
}

TEST(AnsweredBeforeTheEnd, RequestsBeforeMalformedBytesAreAnsweredThenTheRefusal)
{
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    const QByteArray head = "POST /NotesAPI/noteshygl/managemeet HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const struct {
        const char* after;
        QByteArray bytes;
        int status;
    } cases[] = {
        {"a line that is no request", "NOT A REQUEST\r\n\r\n", 400},
        {"a length with a sign", head + "Content-Length: +2\r\n\r\n{}", 400},
        {"a chunk size with an extension after a space", head + "Transfer-Encoding: chunked\r\n\r\n2 a\r\n{}\r\n0\r\n\r\n", 400},
        {"a folded line", head + "X-Note: a\r\n Content-Length: 2\r\n\r\n{}", 400},
        {"a head past its size", head + "X-Note: " + QByteArray(70 * 1024, 'x') + "\r\n\r\n", 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        wire::Client client(server.port());
        ASSERT_TRUE(client.connected());
        client.send(kMeetings + kMeetings + c.bytes);
        const QList<wire::Reply> replies = client.repliesToTheEnd();
        EXPECT_TRUE(client.closed());
        ASSERT_EQ(replies.size(), 3) << client.received().left(300).toStdString();
        EXPECT_EQ(codeOf(replies[0]), 1);
        EXPECT_EQ(codeOf(replies[1]), 1);
        EXPECT_EQ(replies[2].status, c.status);
    }
}

TEST(AnsweredBeforeTheEnd, RequestsFollowedByTheClientsEndAreAnsweredThenClosed)
{
    support::DemoServerProcess server(OA_DEMO_SERVER);
    ASSERT_TRUE(server.ready());
    // Each time: the end comes with the requests, or right after them, before the server reads.
    int answered = 0;
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int requests = 1 + attempt % 3;
        wire::Client client(server.port());
        ASSERT_TRUE(client.connected());
        client.send(kMeetings.repeated(requests));
        client.finishSending();
        const QList<wire::Reply> replies = client.repliesToTheEnd();
        EXPECT_TRUE(client.closed());
        answered += replies.size() == requests
                    && std::all_of(replies.begin(), replies.end(), [](const wire::Reply& r) { return codeOf(r) == 1; });
    }
    EXPECT_EQ(answered, kAttempts);
}

} // namespace
