// Past the most connections held, the server takes no more from the system's queue than the few it
// is refusing at once: a burst of connections waits there, each is refused in its turn, and the
// server's descriptors stay bounded however many clients connect at once.
#include "WireClient.h"

#include "httpserver/TestServer.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

TEST(ConnectionsHeld, ABurstPastTheMostHeldWaitsInTheSystemsQueueAndIsRefusedInTurn)
{
    support::TestServer server;
    support::ServerLimits limits;
    limits.maxConnections = 2;
    server.setLimits(limits);
    server.reply("/small", "small");
    const QByteArray getSmall = "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    // The system completes every connection of the burst before the server looks at its queue.
    constexpr int kBurst = 200;
    const int before = openDescriptors();
    std::vector<std::unique_ptr<wire::Client>> burst;
    for (int i = 0; i < kBurst; ++i) {
        burst.push_back(std::make_unique<wire::Client>(server.port()));
        ASSERT_TRUE(burst.back()->connected());
        burst.back()->send(getSmall);
    }
    ASSERT_TRUE(probes::waitUntil([&] { return server.connections() > 0; }));
    // What the server took of the queue in that turn: the most it holds, and a few to refuse.
    const int taken = openDescriptors() - before - kBurst;
    EXPECT_LT(taken, kBurst / 4);

    // Each is answered in its turn: the first two, and a refusal for every other.
    int answered = 0;
    int refused = 0;
    for (const auto& client : burst) {
        const QList<wire::Reply> replies = client->replies(1);
        ASSERT_EQ(replies.size(), 1);
        answered += replies[0].status == 200;
        refused += replies[0].status == 503;
    }
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(refused, kBurst - 2);
}

} // namespace
