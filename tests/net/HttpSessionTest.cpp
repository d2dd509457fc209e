/*
 * Drives net::HttpSession against local servers and checks what each request delivers to its
 * completion: bodies and headers as sent, transport errors for time-outs and for oversized or
 * broken replies, redirects, TLS trust, the shared cache, and where and how often bodies are
 * parsed and released. Most tests use the fixture's TestServer and its finish helper, which starts
 * one request and waits for its first completion. The WireServer subclasses speak raw HTTP over
 * QTcpServer to produce chunked bodies of unknown or endless length. Completions arrive through
 * the Qt event loop, so every wait spins it with QTest::qWaitFor or qWait.
 */
#include "httpserver/TestServer.h"
#include "platform/net/FreedMemory.h"
#include "platform/net/HttpSession.h"
#include "platform/net/ReleaseOffMainThread.h"
#include "platform/net/ReplyWorker.h"
#include "platform/net/SharedUrlCache.h"
#include "support/WaitProbes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>

using nlohmann::json;
using support::TestServer;

namespace {

// Collects completions; the state outlives the test body should a late call ever come.
struct Calls {
    // Shared so that a completion held by the session keeps the vector alive after this Calls and
    // the test body are gone.
    std::shared_ptr<std::vector<net::HttpResponse>> got = std::make_shared<std::vector<net::HttpResponse>>();

    // Every call hands out a completion that appends to the same vector, so one Calls can gather
    // several requests, as the cache tests do.
    net::Completion completion() const
    {
        return [got = got](const net::HttpResponse& response) { got->push_back(response); };
    }
    // Spins the event loop until at least count completions have arrived and returns false on
    // time-out; counting "at least" lets callers check afterwards that no extra call came.
    bool waitFor(std::size_t count, int ms = probes::kWaitCeilingMs) const
    {
        return QTest::qWaitFor([&] { return got->size() >= count; }, ms);
    }
    const net::HttpResponse& at(std::size_t i) const { return got->at(i); }
    std::size_t size() const { return got->size(); }
};

class HttpSessionTest : public ::testing::Test {
protected:
    TestServer server;
    net::HttpSession session;

    // Every test on this fixture depends on the server having bound a port.
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    // start receives the completion and must launch exactly one request with it. If nothing
    // arrives, the failed expectation is recorded and a response built from {true, "no
    // completion"} is returned instead of indexing an empty vector.
    net::HttpResponse finish(const std::function<void(net::Completion)>& start)
    {
        Calls calls;
        start(calls.completion());
        EXPECT_TRUE(calls.waitFor(1, 2 * probes::kWaitCeilingMs));   // a large body, read and parsed
        return calls.size() ? calls.at(0) : net::HttpResponse{true, "no completion"};
    }
};

TEST_F(HttpSessionTest, FormBodyReachesTheServerIntact)
{
    // Values chosen for the characters form encoding must escape (+, &, %, #, space, non-ASCII);
    // the number and the boolean have to reach the server as text.
    const json parameters{{"plus", "1+1=2"}, {"amp", "a&b"}, {"pct", "100%"}, {"hash", "#x"},
                          {"space", "a b"}, {"cn", "请假单"}, {"n", 12}, {"ok", true}};
    server.replyJson("/main/NotesLogin", {{"code", 1}});
    const auto response = finish([&](net::Completion done) {
        session.postForm(server.url("/main/NotesLogin"), parameters, std::move(done));
    });

    EXPECT_FALSE(response.transportError);
    EXPECT_EQ(net::parseJsonFragment(response.body), json({{"code", 1}}));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    // The decoded form must match key for key, which fails if any reserved character went out
    // unescaped and split or merged a field; true arrives as "1".
    const QMap<QString, QString> expected{{"plus", "1+1=2"}, {"amp", "a&b"}, {"pct", "100%"},
                                          {"hash", "#x"}, {"space", "a b"}, {"cn", "请假单"},
                                          {"n", "12"}, {"ok", "1"}};
    EXPECT_EQ(request.form(), expected);
}

TEST_F(HttpSessionTest, JsonBodyIsCompactWithCallerHeaders)
{
    // The lone \xff byte is not valid UTF-8, so the dump must replace it rather than fail.
    const json body{{"a", "x+y"}, {"n", 1}, {"f", 1.5}, {"b", true}, {"z", nullptr},
                    {"bad", std::string("\xff")}};
    const auto response = finish([&](net::Completion done) {
        session.postJson(server.url("/lock/open"), body, std::move(done), {{"uuid", "abc-123"}});
    });

    EXPECT_FALSE(response.transportError);
    EXPECT_EQ(response.status, 404); // unknown path, still a reply
    const auto request = server.lastRequest();
    // Keys come out sorted and without spaces, as nlohmann::json's default object ordering and
    // compact dump give; the bad byte is now the U+FFFD replacement character.
    EXPECT_EQ(request.body, "{\"a\":\"x+y\",\"b\":true,\"bad\":\"\xef\xbf\xbd\",\"f\":1.5,\"n\":1,\"z\":null}");
    // Asked with a lower-case name, so this relies on header() matching names without regard to
    // case.
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.header("uuid"), "abc-123");
}

TEST_F(HttpSessionTest, MultipartCarriesBoundaryAndParts)
{
    // Data that looks like a delimiter must survive: the boundary is Qt's, not guessable.
    const QByteArray image = QByteArray("\x89PNG\r\n--\r\n\0data", 15) + QByteArray(3000, 'x');
    server.reply("/upload", R"({"code":1,"httpurl":"http://x/1.png"})");
    const auto response = finish([&](net::Completion done) {
        // The caller's Content-Type of application/json is expected to yield to the multipart one
        // carrying the boundary, while other caller headers such as X-Trace pass through.
        session.postMultipart(server.url("/upload"),
                              {{"file", image, "image.png", "image/*"}, {"mobile", "13800000000", {}, {}}},
                              std::move(done), {{"Content-Type", "application/json"}, {"X-Trace", "1"}});
    });

    EXPECT_FALSE(response.transportError);
    const auto request = server.lastRequest();
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="))
        << request.header("Content-Type").constData();
    EXPECT_EQ(request.header("X-Trace"), "1");
    const auto parts = request.parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].fileName, "image.png");
    EXPECT_EQ(parts[0].contentType, "image/*");
    // Byte-for-byte equality, with the embedded NUL and the CRLF-dashes included, shows the part
    // was not cut at a fake delimiter.
    EXPECT_EQ(parts[0].data, image);
    EXPECT_EQ(parts[1].name, "mobile");
    EXPECT_TRUE(parts[1].fileName.isEmpty());
    EXPECT_EQ(parts[1].data, "13800000000");
}

TEST_F(HttpSessionTest, StatusDoesNotDecideAndEachRequestCompletesOnce)
{
    // A 500 must still complete normally with its body; the 200 ms delay lets the fast request
    // finish first while both are pending.
    server.reply("/slow", R"({"code":1,"who":"slow"})", 500);
    server.setDelay("/slow", 200);
    server.reply("/fast", R"({"code":1,"who":"fast"})");

    Calls slow, fast;
    session.postForm(server.url("/slow"), json::object(), slow.completion());
    session.postForm(server.url("/fast"), json::object(), fast.completion());
    // Both are counted right after being started, before either reply.
    EXPECT_EQ(session.inFlight(), 2);
    ASSERT_TRUE(slow.waitFor(1));
    ASSERT_TRUE(fast.waitFor(1));
    // Extra time so that a duplicate completion would have arrived before the counts are checked.
    QTest::qWait(100);

    ASSERT_EQ(slow.size(), 1u);
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_EQ(net::parseJsonFragment(fast.at(0).body)->at("who"), "fast");
    EXPECT_FALSE(slow.at(0).transportError);
    EXPECT_EQ(slow.at(0).status, 500);
    EXPECT_EQ(net::parseJsonFragment(slow.at(0).body)->at("who"), "slow");
    // Nothing stays counted once both completions have run.
    EXPECT_EQ(session.inFlight(), 0);
}

TEST_F(HttpSessionTest, TimeOutIsATransportError)
{
    server.hang("/never");
    session.setTimeout(0.3);
    session.setTimeout(0); // ignored: no time-out at all would mean no completion
    EXPECT_DOUBLE_EQ(session.timeout(), 0.3);

    QElapsedTimer clock;
    clock.start();
    const auto response = finish([&](net::Completion done) {
        session.postForm(server.url("/never"), json::object(), std::move(done));
    });
    EXPECT_TRUE(response.transportError);
    // A loose upper bound for a 0.3 s time-out, leaving room for a slow machine.
    EXPECT_LT(clock.elapsed(), 4000);

    // A reply that is late but within the time-out still arrives.
    server.reply("/late", "1");
    // 100 ms is under the 0.3 s time-out still in force, so the reply must arrive.
    server.setDelay("/late", 100);
    const auto late = finish([&](net::Completion done) {
        session.postForm(server.url("/late"), json::object(), std::move(done));
    });
    EXPECT_FALSE(late.transportError);
    EXPECT_EQ(late.body, "1");
}

TEST_F(HttpSessionTest, DestroyedSessionCompletesInFlightRequestsOnce)
{
    server.hang("/never");
    auto doomed = std::make_unique<net::HttpSession>();
    Calls calls;
    doomed->postForm(server.url("/never"), json::object(), calls.completion());
    doomed->get(server.url("/never"), calls.completion());
    // Wait until both requests reached the server, so they are truly in flight when the session is
    // destroyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, probes::kWaitCeilingMs));
    doomed.reset();
    EXPECT_EQ(calls.size(), 0u); // never from inside the destructor
    // Both completions are expected afterwards, from the event loop, each as a transport error.
    ASSERT_TRUE(calls.waitFor(2));
    // Time for a second delivery of either request to show up before the count is checked.
    QTest::qWait(50);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls.at(0).transportError);
    EXPECT_TRUE(calls.at(1).transportError);
}

TEST_F(HttpSessionTest, OversizedBodiesFailWithoutBeingKept)
{
    // With a declared length, and without one (the body ends when the peer closes).
    session.setMaxBodySize(1000);
    server.reply("/declared", QByteArray(5000, '1'));
    server.rawReply("/undeclared",
                    "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(5000, '1'));
    // Both paths must fail with the same error text and an empty body, so nothing read before the
    // cap is handed to the caller.
    for (const char* path : {"/declared", "/undeclared"}) {
        const auto response = finish([&](net::Completion done) {
            session.postForm(server.url(path), json::object(), std::move(done));
        });
        EXPECT_TRUE(response.transportError) << path;
        EXPECT_EQ(response.errorString, "reply too large") << path;
        EXPECT_TRUE(response.body.isEmpty()) << path;
    }
}

TEST_F(HttpSessionTest, FiftyMegabyteReplyHitsTheDefaultCap)
{
    // A body of 50 MiB plus two brackets, with no setMaxBodySize call, so only the session's
    // default cap can stop it.
    server.reply("/huge", "[" + QByteArray(50 * 1024 * 1024, '1') + "]");
    const auto response = finish([&](net::Completion done) {
        session.get(server.url("/huge"), std::move(done));
    });
    EXPECT_TRUE(response.transportError);
    EXPECT_EQ(response.errorString, "reply too large");
}

// A bare HTTP server on 127.0.0.1 that answers each connection's first request with answer().
class WireServer : public QTcpServer {
public:
    WireServer()
    {
        // Listens on a free loopback port; each accepted socket is the context of its two
        // handlers, so they end with it.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Each readyRead drains the input; only the first one calls answer(), marked
                    // by the socket's "started" property, so later request bytes are read and
                    // ignored.
                    socket->readAll();
                    if (socket->property("started").toBool())
                        return;
                    socket->setProperty("started", true);
                    answer(socket);
                });
                // Lets a subclass refill the socket as its send buffer drains.
                connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { onBytesWritten(socket); });
            }
        });
    }
    // The path is fixed at /list because the server answers whatever arrives without looking at
    // it.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/list").arg(serverPort())); }

protected:
    virtual void answer(QTcpSocket* socket) = 0;
    virtual void onBytesWritten(QTcpSocket*) {}
};

// Answers every request with a chunked body that never ends, and counts what it wrote.
class EndlessServer : public WireServer {
public:
    // Atomic because one test runs this server on a thread of its own while the test thread polls
    // the count.
    std::atomic<qint64> written = 0;

private:
    void answer(QTcpSocket* socket) override
    {
        // Headers and a first one-byte chunk, "[", so the body opens a JSON array that is never
        // closed.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      "Transfer-Encoding: chunked\r\n\r\n1\r\n[\r\n");
        more(socket);
    }
    void onBytesWritten(QTcpSocket* socket) override
    {
        // Refills only while less than 256 KiB is queued, so the writes follow how fast the peer
        // reads instead of piling up in memory.
        if (socket->bytesToWrite() < 256 * 1024)
            more(socket);
    }
    void more(QTcpSocket* socket)
    {
        // Built once: 32768 repeats of "1," give 65536 bytes, sent as one chunk whose hex size
        // line is 10000.
        static const QByteArray chunk = [] {
            const QByteArray data = QByteArray("1,").repeated(32 * 1024);
            return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
        }();
        // Once the client has gone, the chain of refills stops here.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(chunk);
        written += chunk.size();
    }
};

// Sends one reply of unknown length, chunked, in pieces of 100 KiB, then closes.
class ChunkedServer : public WireServer {
public:
    explicit ChunkedServer(QByteArray body) : m_body(std::move(body)) {}

private:
    void answer(QTcpSocket* socket) override
    {
        // The whole reply is built and written at once, then disconnectFromHost closes after the
        // queued bytes are out.
        QByteArray wire = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // A 250 KiB body, for example, becomes chunks of 102400, 102400 and 51200 bytes, followed
        // by the zero-size terminator.
        for (qsizetype at = 0; at < m_body.size(); at += 100 * 1024) {
            const QByteArray chunk = m_body.mid(at, 100 * 1024);
            wire += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        wire += "0\r\n\r\n";
        socket->write(wire);
        socket->disconnectFromHost();
    }

    QByteArray m_body;
};

TEST_F(HttpSessionTest, EndlessChunkedBodyFailsAtTheCap)
{
    EndlessServer endless;
    ASSERT_TRUE(endless.isListening());
    // 2 MiB cap; the bound below allows what kernel and Qt buffers can hold beyond what the reader
    // took.
    session.setMaxBodySize(2 * 1024 * 1024);
    const auto response = finish([&](net::Completion done) {
        session.get(endless.url(), std::move(done));
    });
    EXPECT_TRUE(response.transportError);
    EXPECT_EQ(response.errorString, "reply too large");
    // The part read before the cap is not handed over.
    EXPECT_TRUE(response.body.isEmpty());
    // The reader stopped near the cap: what was sent is the cap plus what the sockets buffer.
    EXPECT_LT(endless.written.load(), 2 * 1024 * 1024 + 16 * 1024 * 1024);
}

// The server writes from a thread of its own, as fast as the client takes the bytes, and the
// window is busy for a while mid-body: only the client's own throttling keeps the bytes out of
// the process. What the server managed to send bounds what the client could have buffered.
TEST_F(HttpSessionTest, EndlessBodyFromAFastServerIsHeldBackWhileTheWindowIsBusy)
{
    QThread serverThread;
    QObject serverContext;
    // The server gets its own thread so its writes go on while this thread, which runs the
    // session's event loop, sleeps below.
    serverContext.moveToThread(&serverThread);
    serverThread.start();
    std::unique_ptr<EndlessServer> endless;
    // Created on the server thread with a blocking call, so endless is set before the next line
    // reads it and its sockets belong to that thread.
    QMetaObject::invokeMethod(&serverContext, [&] { endless = std::make_unique<EndlessServer>(); },
                              Qt::BlockingQueuedConnection);
    ASSERT_TRUE(endless->isListening());
    constexpr qint64 MiB = 1024 * 1024;
    constexpr qint64 cap = 8 * MiB;
    // Past the cap, the most the loopback socket buffers may hold, and Qt's own small buffers.
    constexpr qint64 bound = cap + 48 * MiB;
    session.setMaxBodySize(cap);
    Calls calls;
    session.postForm(endless->url(), json::object(), calls.completion());

    // Wait until half the cap is out, so the session is mid-body before this thread stops serving
    // events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return endless->written.load() > cap / 2; }, probes::kWaitCeilingMs));
    QElapsedTimer busy;
    busy.start();
    // Blocks this thread for up to 2 s, or until the server is 16 MiB past the bound, by which
    // point the test has failed anyway.
    while (busy.elapsed() < 2000 && endless->written.load() < bound + 16 * MiB)
        QThread::msleep(10);
    // Only now can the event loop run again and the reader reach the cap.
    EXPECT_TRUE(calls.waitFor(1, 2 * probes::kWaitCeilingMs));
    const qint64 written = endless->written.load();
    // Destroyed on its own thread, where its sockets live, before that thread is stopped.
    QMetaObject::invokeMethod(&serverContext, [&] { endless.reset(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls.at(0).transportError);
    EXPECT_EQ(calls.at(0).errorString, "reply too large");
    // The count is taken before shutdown, so it reflects only what the client's throttling let
    // through.
    EXPECT_LT(written, bound) << "the server got " << written / MiB << " MiB out";
}

TEST_F(HttpSessionTest, RedirectsStayWithinTheOrigin)
{
    TestServer elsewhere;
    ASSERT_TRUE(elsewhere.isListening());
    elsewhere.replyJson("/steal", {{"code", 1}});
    // A 307 to another server's URL; the session must refuse it with a transport error and never
    // contact that server, so the form field stays within the origin.
    server.reply("/away", {307, "", {{"Location", elsewhere.url("/steal").toEncoded()}}});
    // A relative Location stays on the same server and must be followed exactly once.
    server.reply("/moved", {307, "", {{"Location", "/here"}}});
    server.replyJson("/here", {{"code", 1}, {"at", "here"}});

    const auto away = finish([&](net::Completion done) {
        session.postForm(server.url("/away"), {{"token", "secret"}}, std::move(done));
    });
    EXPECT_TRUE(away.transportError);
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    const auto moved = finish([&](net::Completion done) {
        session.postForm(server.url("/moved"), {{"token", "secret"}}, std::move(done));
    });
    ASSERT_FALSE(moved.transportError) << moved.errorString.toStdString();
    EXPECT_EQ(net::parseJsonFragment(moved.body), json({{"code", 1}, {"at", "here"}}));
    EXPECT_EQ(server.requestsTo("/here").size(), 1);
}

// Qt re-sends a POST redirected by 301, 302 or 303 as a GET without its body: whatever that
// answers is no answer to the POST. Only 307 and 308 keep the method and the body.
TEST_F(HttpSessionTest, ARedirectedPostIsFollowedOnlyWithItsMethodAndBody)
{
    server.replyJson("/here", {{"code", 1}, {"at", "here"}});
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        // Clears the record so requestsTo("/here") counts only the follow-ups for this status.
        server.clearRequests();
        server.reply("/moved", {status, "", {{"Location", "/here"}}});
        const auto form = finish([&](net::Completion done) {
            session.postForm(server.url("/moved"), {{"report", "opened"}}, std::move(done));
        });
        const auto body = finish([&](net::Completion done) {
            session.postJson(server.url("/moved"), {{"report", "opened"}}, std::move(done));
        });
        const auto upload = finish([&](net::Completion done) {
            session.postMultipart(server.url("/moved"), {{"file", "JPEGDATA", "a.jpg", "image/*"}}, std::move(done));
        });
        // Three requests per status, sent one after another: form, JSON, multipart. For 307 and
        // 308 each must reach /here as a POST with its own body, in that order; for the others
        // none may reach it.
        const auto followed = server.requestsTo("/here");
        if (status == 307 || status == 308) {
            ASSERT_FALSE(form.transportError) << form.errorString.toStdString();
            ASSERT_FALSE(body.transportError) << body.errorString.toStdString();
            ASSERT_FALSE(upload.transportError) << upload.errorString.toStdString();
            EXPECT_EQ(net::parseJsonFragment(form.body), json({{"code", 1}, {"at", "here"}}));
            ASSERT_EQ(followed.size(), 3);
            for (const auto& request : followed)
                EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(followed[0].form().value("report"), "opened");
            EXPECT_EQ(followed[1].json(), json({{"report", "opened"}}));
            ASSERT_EQ(followed[2].parts().size(), 1u);
            EXPECT_EQ(followed[2].parts()[0].data, "JPEGDATA");
        } else {
            EXPECT_TRUE(form.transportError);
            EXPECT_TRUE(body.transportError);
            EXPECT_TRUE(upload.transportError);
            EXPECT_TRUE(followed.isEmpty());
        }
    }
    // A GET follows any redirect within the origin.
    server.reply("/moved", {302, "", {{"Location", "/here"}}});
    const auto get = finish([&](net::Completion done) { session.get(server.url("/moved"), std::move(done)); });
    EXPECT_FALSE(get.transportError);
    EXPECT_EQ(net::parseJsonFragment(get.body), json({{"code", 1}, {"at", "here"}}));
}

// A compressed body Qt cannot inflate arrives empty or cut short: no reply. An error status
// still delivers its body, whatever Qt calls the status.
TEST_F(HttpSessionTest, ABodyThatDoesNotInflateIsATransportError)
{
    // A well-formed gzip stream. Its first ten bytes followed by junk make a stream that starts
    // right but cannot be inflated; whole, it is the body the second loop must inflate and parse.
    const QByteArray gzipped = QByteArray::fromHex("1f8b0800000000000203ab564ace4f4955b232ac0500d99f276b0a000000");
    for (const auto& [status, encoding, body] : std::vector<std::tuple<int, QByteArray, QByteArray>>{
             {200, "gzip", "{\"code\":1} is not gzip"},
             {200, "gzip", gzipped.left(10) + "\xff\xff\xff\xff garbage"},
             {201, "gzip", "not gzip"}}) {
        SCOPED_TRACE(status);
        SCOPED_TRACE(body.toHex().toStdString());
        // Content-Length matches the bytes sent, so any failure comes from inflation, not from a
        // short read.
        server.rawReply("/broken", "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Encoding: " + encoding
                                       + "\r\nContent-Type: application/json\r\nContent-Length: "
                                       + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        const auto response = finish([&](net::Completion done) {
            session.postForm(server.url("/broken"), json::object(), std::move(done));
        });
        EXPECT_TRUE(response.transportError) << response.status << ' ' << response.body.toStdString();
    }
    // Error statuses carry the same valid gzip body and must deliver it inflated, with the status
    // unchanged.
    for (const int status : {200, 400, 404, 418, 500}) {
        SCOPED_TRACE(status);
        server.rawReply("/fine", "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Encoding: gzip\r\n"
                                     "Content-Type: application/json\r\nContent-Length: "
                                     + QByteArray::number(gzipped.size()) + "\r\n\r\n" + gzipped);
        const auto response = finish([&](net::Completion done) {
            session.postForm(server.url("/fine"), json::object(), std::move(done));
        });
        ASSERT_FALSE(response.transportError) << response.errorString.toStdString();
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(net::parseJsonFragment(response.body), json({{"code", 1}}));
    }
}

TEST_F(HttpSessionTest, JsonBodiesArriveParsedOnceOnTheMainThread)
{
    // One small reply read inline, one past the size that is read on a worker thread.
    json large = json::array();
    for (int i = 0; i < 20000; ++i)
        large.push_back({{"id", i}, {"name", "名字"}});
    // Guards the premise: 20000 entries must exceed offThreadParseBytes, or the worker path would
    // not be exercised.
    ASSERT_GT(qsizetype(large.dump().size()), net::HttpSession::offThreadParseBytes);
    server.replyJson("/small", {{"code", 1}});
    server.replyJson("/large", large);
    server.reply("/html", "<html></html>");

    for (const auto& [path, expected] : std::vector<std::pair<QString, std::optional<json>>>{
             {"/small", json{{"code", 1}}}, {"/large", large}, {"/html", std::nullopt}}) {
        auto calls = std::make_shared<int>(0);
        auto onMain = std::make_shared<bool>(false);
        net::HttpResponse got;
        // The counters are shared_ptr copies so a late call still writes to live memory; onMain
        // records whether the call ran on the application's thread.
        session.postForm(server.url(path), json::object(), [&, calls, onMain](const net::HttpResponse& r) {
            ++*calls;
            *onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            got = r;
        }, {}, net::BodyAs::Json);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *calls > 0; }, probes::kWaitCeilingMs)) << path.toStdString();
        // Time for a second call to show up before the count is checked.
        QTest::qWait(50);
        EXPECT_EQ(*calls, 1) << path.toStdString();
        EXPECT_TRUE(*onMain) << path.toStdString();
        EXPECT_FALSE(got.transportError);
        EXPECT_EQ(got.json, expected) << path.toStdString();
        EXPECT_TRUE(got.body.isEmpty());
    }
}

// A large reply's memory is handed back once, whoever frees its value: the delivery when the
// completion leaves it, the completion when it moves the value out and releases it (as the app's
// request road does), the worker at once when the body gave no value.
TEST_F(HttpSessionTest, ALargeReplyIsReleasedOnceWhoeverFreesItsValue)
{
    // 204800 repeats of "1," plus brackets give about 400 KiB, above offThreadParseBytes, as the
    // next line checks.
    const QByteArray list = "[" + QByteArray("1,").repeated(200 * 1024) + "1]";
    ASSERT_GT(list.size(), net::HttpSession::offThreadParseBytes);
    server.reply("/list", list);
    // Larger than /list but not JSON, so the worker ends up with a body and no value.
    server.reply("/html", "<html>" + QByteArray(400 * 1024, ' ') + "</html>");
    const auto leave = [](const net::HttpResponse&) {};
    const auto moveOut = [](const net::HttpResponse& response) {
        // Takes the value out of the reply and hands it to releaseTreeOffMainThread: the case
        // where the completion, not the delivery, frees it.
        std::optional<json> value = std::move(response.json);
        if (value)
            net::releaseTreeOffMainThread(std::move(*value));
    };
    struct Case {
        const char* label;
        const char* path;
        std::function<void(const net::HttpResponse&)> completion;
    };
    for (const Case& c : {Case{"left in the reply", "/list", leave}, Case{"moved out and released", "/list", moveOut},
                          Case{"no value", "/html", leave}}) {
        // Each case starts with the worker idle, so leftovers from the previous case cannot move
        // the release counter.
        ASSERT_TRUE(QTest::qWaitFor([] { return net::ReplyWorker::idle(); }, probes::kWaitCeilingMs));
        const std::size_t before = net::freedMemoryReleases();
        auto calls = std::make_shared<int>(0);
        session.postForm(server.url(c.path), json::object(),
                         [calls, completion = c.completion](const net::HttpResponse& response) {
                             ++*calls;
                             completion(response);
                         },
                         {}, net::BodyAs::Json);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *calls > 0; }, probes::kWaitCeilingMs)) << c.label;
        // The release can come after the completion, so wait for the worker to finish too.
        ASSERT_TRUE(QTest::qWaitFor([] { return net::ReplyWorker::idle(); }, probes::kWaitCeilingMs)) << c.label;
        // Exactly one release per reply, whichever of the three owners freed it.
        EXPECT_EQ(net::freedMemoryReleases() - before, 1u) << c.label;
    }
}

TEST_F(HttpSessionTest, BrokenRepliesNeverLookLikeJson)
{
    // Bytes that are not an HTTP status line, with a JSON body behind them, must not be taken for
    // a reply.
    server.rawReply("/garbage", "\x16\x03\x01 garbage\r\n\r\n{\"code\":1}");
    // Content-Length promises 100 bytes but only 10 follow, so the body is cut short.
    server.rawReply("/truncated",
                    "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"code\":1}");
    server.rawReply("/html", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n"
                             "\r\n<html></html>");
    server.hangUp("/hangup");
    for (const char* path : {"/garbage", "/truncated", "/html", "/hangup"}) {
        const auto response = finish([&](net::Completion done) {
            session.postForm(server.url(path), json::object(), std::move(done));
        });
        // Either the request failed or its body is not JSON; only /html, a complete reply whose
        // body just is not JSON, may succeed.
        EXPECT_TRUE(response.transportError || !net::parseJsonFragment(response.body)) << path;
        if (QByteArray(path) != "/html") {
            EXPECT_TRUE(response.transportError) << path;
        }
    }
}

// A peer that reads a POST and closes without a reply may have acted on it (filed the form,
// stored the photo): the POST is never sent again, on a fresh connection or any other, and the
// caller hears of the failure. A GET may be sent once more (fetching a picture twice harms
// nothing); its caller, too, hears one outcome.
TEST_F(HttpSessionTest, ARequestWhoseConnectionClosesBeforeTheReplyGoesOutOnce)
{
    const QString path = QStringLiteral("/taken");
    using Start = std::function<void(net::HttpSession&, net::Completion)>;
    // mostSent is how many copies the server may see: one for each POST kind, two for GET, which
    // may be sent once more.
    const std::vector<std::tuple<const char*, QByteArray, qsizetype, Start>> kinds{
        {"form", "POST", 1, [&](net::HttpSession& s, net::Completion done) { s.postForm(server.url(path), {{"a", "1"}}, std::move(done)); }},
        {"json", "POST", 1, [&](net::HttpSession& s, net::Completion done) { s.postJson(server.url(path), {{"a", 1}}, std::move(done)); }},
        {"multipart", "POST", 1, [&](net::HttpSession& s, net::Completion done) {
             s.postMultipart(server.url(path), {{"file", QByteArray(300000, 'j'), "a.jpg", "image/*"}}, std::move(done));
         }},
        {"get", "GET", 2, [&](net::HttpSession& s, net::Completion done) { s.get(server.url(path), std::move(done)); }},
    };
    for (const auto& [kind, method, mostSent, start] : kinds) {
        SCOPED_TRACE(kind);
        // Qt gives up resending on a connection that has failed before: each kind on its own.
        net::HttpSession fresh;
        // An empty raw reply, so the request is read and the connection closes with no answer.
        server.rawReply(path, {});
        server.clearRequests();
        Calls calls;
        start(fresh, calls.completion());
        ASSERT_TRUE(calls.waitFor(1));
        EXPECT_TRUE(calls.at(0).transportError);
        // Status 0: no HTTP status line was ever received.
        EXPECT_EQ(calls.at(0).status, 0);
        QTest::qWait(100); // a copy sent again would be on the server by now
        EXPECT_EQ(calls.size(), 1u);
        // Between one and mostSent copies reached the server, each with the expected method.
        const qsizetype sent = server.requestsTo(path).size();
        ASSERT_GE(sent, 1);
        ASSERT_LE(sent, mostSent);
        for (const auto& request : server.requestsTo(path))
            EXPECT_EQ(request.method, method);

        // The session goes on: the same request is sent again when the caller asks, and answered.
        server.replyJson(path, {{"code", 1}});
        const auto next = finish([&](net::Completion done) { start(fresh, std::move(done)); });
        EXPECT_FALSE(next.transportError) << next.errorString.toStdString();
        // The call after the path answers adds exactly one request, so the failure did not leave
        // the session unusable.
        EXPECT_EQ(server.requestsTo(path).size(), sent + 1);
        if (method == "GET") {
            // A GET sent again carries no body.
            EXPECT_TRUE(server.requestsTo(path).back().body.isEmpty());
        }
    }
}

TEST_F(HttpSessionTest, RefusedConnectionIsATransportError)
{
    QUrl closed;
    {
        TestServer gone;
        closed = gone.url("/x");
    }
    const auto response = finish([&](net::Completion done) {
        session.postForm(closed, json::object(), std::move(done));
    });
    EXPECT_TRUE(response.transportError);
    EXPECT_EQ(response.status, 0);
}

TEST(HttpSessionTls, TrustsOnlyTheAddedCa)
{
    TestServer trusted(TestServer::Transport::Tls);
    TestServer stranger(TestServer::Transport::Tls);
    ASSERT_TRUE(trusted.isListening());
    ASSERT_TRUE(stranger.isListening());
    trusted.replyJson("/ping", {{"code", 1}});
    stranger.replyJson("/ping", {{"code", 1}});
    // Called on the class before the session exists; both servers use TLS, but only this one's CA
    // is added.
    net::HttpSession::addTrustedCaCertificates({trusted.caCertificate()});

    net::HttpSession session;
    Calls good, bad;
    session.postJson(trusted.url("/ping"), json::object(), good.completion());
    session.postJson(stranger.url("/ping"), json::object(), bad.completion());
    ASSERT_TRUE(good.waitFor(1));
    ASSERT_TRUE(bad.waitFor(1));

    EXPECT_FALSE(good.at(0).transportError) << good.at(0).errorString.toStdString();
    EXPECT_EQ(net::parseJsonFragment(good.at(0).body), json({{"code", 1}}));
    EXPECT_EQ(trusted.requests().size(), 1);
    EXPECT_TRUE(bad.at(0).transportError);
    // The stranger's handshake must fail before any request reaches it.
    EXPECT_TRUE(stranger.requests().isEmpty()); // nothing sent before the handshake failed
}

TEST(HttpSessionCache, GetRepliesAreCachedAndPostRepliesAreNot)
{
    QTemporaryDir dir;
    // Installs the cache that all sessions share, in a temporary directory; uninstall at the end
    // takes it down so later tests run without it.
    net::HttpSession::installSharedCache(4 << 20, 20 << 20, dir.path());
    TestServer server;
    server.reply("/dir", {200, R"({"code":1})", {{"Cache-Control", "max-age=600"}}});

    net::HttpSession session; // any session shares the one cache
    // ReturnCacheElseLoad serves any stored copy; max-age=600 makes the first GET's reply
    // storable.
    session.setCachePolicy(net::HttpSession::CachePolicy::ReturnCacheElseLoad);
    Calls calls;
    for (int i = 0; i < 2; ++i) {
        session.get(server.url("/dir"), calls.completion());
        ASSERT_TRUE(calls.waitFor(std::size_t(i) + 1));
    }
    for (int i = 0; i < 2; ++i) {
        session.postForm(server.url("/dir"), json::object(), calls.completion());
        ASSERT_TRUE(calls.waitFor(std::size_t(i) + 3));
    }
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls.at(i).body, R"({"code":1})") << i;
    // Three server hits for four calls: the second GET came from the cache and both POSTs went
    // out.
    EXPECT_EQ(server.requests().size(), 3); // one GET, two POSTs

    // ReloadIgnoringCache forces the fifth call to the server even though a fresh copy is stored.
    session.setCachePolicy(net::HttpSession::CachePolicy::ReloadIgnoringCache);
    session.get(server.url("/dir"), calls.completion());
    ASSERT_TRUE(calls.waitFor(5));
    EXPECT_EQ(server.requests().size(), 4);
    net::SharedUrlCache::uninstall();
}

// By the protocol a cached copy is used only while its server allows, one with a validator is
// asked after (and a 304 brings back the stored body), one the server forbade to be kept is not
// kept, and none past three quarters of the cache's size is kept either.
TEST(HttpSessionCache, ByTheProtocolOnlyAFreshCopyIsUsed)
{
    QTemporaryDir dir;
    net::HttpSession::installSharedCache(0, 1 << 20, dir.path());
    TestServer server;
    net::HttpSession session;
    // Formats an HTTP date in the C locale so day and month names are English whatever the system
    // locale is.
    const auto httpDate = [](qint64 secondsFromNow) {
        return QLocale::c()
            .toString(QDateTime::currentDateTimeUtc().addSecs(secondsFromNow), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'")
            .toLatin1();
    };
    struct Case {
        QString path;
        support::HeaderList headers;
        qsizetype size;
        int requests;
        int bodies;   // the requests answered with the body rather than 304
    };
    // Sizes straddle 768 KiB, three quarters of the 1 << 20 passed at install: the 300 KiB copies
    // are kept and revalidated, the 800 KiB one is not kept. requests counts server hits over the
    // two GETs.
    const std::vector<Case> cases{
        {"/fresh", {{"Cache-Control", "max-age=600"}}, 7, 1, 1},
        {"/expires", {{"Expires", httpDate(3600)}}, 7, 1, 1},
        {"/expired", {{"Expires", httpDate(-3600)}}, 7, 2, 2},
        {"/ask-again", {{"Cache-Control", "no-cache, max-age=600"}}, 7, 2, 2},
        {"/not-kept", {{"Cache-Control", "no-store, max-age=600"}}, 7, 2, 2},
        {"/silent", {}, 7, 2, 2},
        {"/etag", {{"ETag", "\"v1\""}}, 300 << 10, 2, 1},
        {"/last-modified", {{"Last-Modified", httpDate(-86400)}}, 300 << 10, 2, 1},
        {"/too-large", {{"Cache-Control", "max-age=600"}}, 800 << 10, 2, 2},
    };
    for (const auto& [path, headers, size, requests, bodies] : cases) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray body(size, 'p');
        int sent = 0;
        server.handle(path, [&, &headers = headers](const support::RecordedRequest& request) {
            // Any conditional header counts as a revalidation and gets a 304 with the same
            // headers, so validator cases send the body once and the cache must fill in the second
            // reply.
            const bool unchanged = !request.header("If-None-Match").isEmpty() || !request.header("If-Modified-Since").isEmpty();
            if (unchanged)
                return support::TestReply{304, {}, headers};
            ++sent;
            return support::TestReply{200, body, headers};
        });
        Calls calls;
        for (std::size_t i = 0; i < 2; ++i) {
            session.get(server.url(path), calls.completion());
            ASSERT_TRUE(calls.waitFor(i + 1));
            // Even after a 304 the caller sees status 200 and the full stored body.
            EXPECT_EQ(calls.at(i).status, 200);
            EXPECT_TRUE(calls.at(i).body == body) << calls.at(i).body.size();
        }
        EXPECT_EQ(server.requestsTo(path).size(), requests);
        EXPECT_EQ(sent, bodies);
    }
    net::SharedUrlCache::uninstall();
}

// A reply can ask for more memory than there is: the reading fails its request, on the main
// thread or a worker, and the program goes on.
TEST_F(HttpSessionTest, RunningOutOfMemoryWhileReadingFailsOnlyTheRequest)
{
    server.replyJson("/small", {{"code", 1}});
    server.reply("/large", "[" + QByteArray("1,").repeated(300 * 1024) + "1]");
    for (const char* path : {"/small", "/large"}) {
        Calls calls;
        // A reader that throws bad_alloc, for the small reply read inline and for the large one
        // read on a worker; each throw must become one transport-error completion with no value.
        session.postForm(server.url(path), json::object(), [](net::ReplyBody&) -> std::optional<json> {
            throw std::bad_alloc();
        }, calls.completion());
        ASSERT_TRUE(calls.waitFor(1)) << path;
        // Time for a second completion to show up before the count is checked.
        QTest::qWait(20);
        EXPECT_EQ(calls.size(), 1u) << path;
        EXPECT_TRUE(calls.at(0).transportError) << path;
        EXPECT_FALSE(calls.at(0).json.has_value()) << path;
    }
}

TEST_F(HttpSessionTest, ABodyOfUnknownLengthArrivesWholeWhicheverWayItIsRead)
{
    QByteArray body = "[";
    // 400000 numbers plus the final -1 make the 400001 elements checked below.
    for (int i = 0; i < 400000; ++i)
        body += QByteArray::number(i) + ",";
    body += "-1]";
    ASSERT_GT(body.size(), 2 * 1024 * 1024);   // several pieces, and read off the main thread
    ChunkedServer chunked(body);
    ASSERT_TRUE(chunked.isListening());

    // The same body is read three ways: as raw bytes, parsed as JSON by the session, and through a
    // custom reader.
    const auto bytes = finish([&](net::Completion done) { session.get(chunked.url(), std::move(done)); });
    EXPECT_FALSE(bytes.transportError);
    EXPECT_TRUE(bytes.body == body);

    const auto parsed = finish([&](net::Completion done) {
        session.postForm(chunked.url(), json::object(), std::move(done), {}, net::BodyAs::Json);
    });
    ASSERT_TRUE(parsed.json.has_value());
    EXPECT_EQ(parsed.json->size(), 400001u);
    EXPECT_EQ(parsed.json->back(), -1);

    auto seen = std::make_shared<QByteArray>();
    const auto read = finish([&](net::Completion done) {
        // A custom reader gets the body in pieces; joined() must rebuild it byte for byte, and the
        // value it returns becomes the reply's json.
        session.postForm(chunked.url(), json::object(), [seen](net::ReplyBody& pieces) {
            *seen = pieces.joined();
            return std::optional<json>(json{{"size", seen->size()}});
        }, std::move(done));
    });
    EXPECT_EQ(read.json, (json{{"size", body.size()}}));
    EXPECT_TRUE(*seen == body);
}

} // namespace
