#pragma once

#include "httpserver/RequestReader.h"
#include "httpserver/ServerLimits.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace support {

class HttpConnection;
class Link;
class Listener;
struct ServerShared;

// One part of a multipart/form-data body as the server received it.
struct ReceivedPart {
    QByteArray name;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};

// A request as it reached the server.
struct RecordedRequest {
    QByteArray method;                // "GET", "POST", ...
    QString path;                     // without the query
    QUrlQuery query;
    HeaderList headers;
    QByteArray body;

    // First header of that name, compared case-insensitively; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // An application/x-www-form-urlencoded body read as a server would ("+" is a space). The
    // body is read once, on the first call; later calls give the same fields.
    QMap<QString, QString> form() const;
    // The body as JSON; a discarded value when it is not JSON.
    nlohmann::json json() const;
    // The parts of a multipart/form-data body, split at the boundary of its Content-Type.
    std::vector<ReceivedPart> parts() const;

private:
    // The form as read, with the body it was read from (kept, so that a changed body is seen).
    struct ReadForm {
        QByteArray body;
        QMap<QString, QString> fields;
    };
    mutable std::shared_ptr<const ReadForm> m_form;
};

struct TestReply {
    int status = 200;
    QByteArray body;
    HeaderList headers;               // Content-Type defaults to JSON when absent
};

// A stand-in HTTP server on 127.0.0.1 with an ephemeral port: scripted replies per path, the
// latest requests recorded (setRecordLimits), late or missing replies and broken bytes on the
// wire on demand.
// With Transport::Tls it serves HTTPS with a certificate for IP 127.0.0.1 signed by a CA made
// for this server alone (trust caCertificate() to talk to it).
//
// It reads each request once, with one strict parser (RequestReader), and writes its replies
// itself, in the order of the requests on each connection (HttpConnection keeps ServerLimits).
// A HEAD request is answered as GET would be, without the body.
//
// Per path, the latest of reply()/hang()/hangUp()/rawReply() decides what happens; queued
// replies go first while a path answers normally; then a handler, then the fixed reply, then
// the fallback (404 {"code":-404,"msg":"no such path"} unless set).
class TestServer : public QObject {
    Q_OBJECT
public:
    enum class Transport { Plain, Tls };
    using Handler = std::function<TestReply(const RecordedRequest&)>;
    // At least the size of the body a handler would build for a request, told without building
    // it (0 when it builds none of its own: a reply it holds already). It does not throw.
    using ReplyBound = std::function<qint64(const RecordedRequest&)>;

    explicit TestServer(Transport transport = Transport::Plain, QObject* parent = nullptr);
    ~TestServer() override;

    // Listens on `port` of 127.0.0.1 instead of the ephemeral port it opened; false (and no
    // longer listening) when that port cannot be had.
    bool listenOn(quint16 port);
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QUrl baseUrl() const;                             // "http(s)://127.0.0.1:PORT"
    QUrl url(const QString& pathAndQuery) const;      // baseUrl() + "/path?query"
    QSslCertificate caCertificate() const { return m_caCertificate; }

    void reply(const QString& path, const QByteArray& body, int status = 200);
    void reply(const QString& path, const TestReply& reply);
    void replyJson(const QString& path, const nlohmann::json& body, int status = 200);
    void enqueue(const QString& path, const QByteArray& body, int status = 200);
    void enqueue(const QString& path, const TestReply& reply);
    void enqueueJson(const QString& path, const nlohmann::json& body, int status = 200);
    // With a bound, a request whose reply could not be sent (past the total of what connections
    // are owed, a reply past the allowance: ServerLimits.h) is refused before the handler runs.
    void handle(const QString& path, Handler handler, ReplyBound bound = {});
    void setFallback(const TestReply& reply);

    void setDelay(const QString& path, int milliseconds);    // answer that much later
    void hang(const QString& path);                           // read the request, never answer
    void hangUp(const QString& path);                         // close the connection at once
    void rawReply(const QString& path, const QByteArray& bytesOnTheWire); // write, then close

    // Forgets every script and every recorded request.
    void reset();

    // The request log keeps the latest requests within both limits, dropping the oldest first
    // (by default 10000 requests and 256 MiB of bodies), so that a server left running stays
    // bounded.
    void setRecordLimits(qsizetype requests, qsizetype bodyBytes);

    // The limits every connection opened from now on keeps (ServerLimits.h); by default only the
    // request head is bounded.
    void setLimits(const ServerLimits& limits);
    const ServerLimits& limits() const;
    // A bound on what a connection may be owed: its replies not yet taken by the client (still
    // in the server, or in the socket). Past it, the connection's further requests are not read
    // until its client has taken enough; a connection owed nothing is always answered. 0 (the
    // default): no bound. (ServerLimits::maxOwedBytes.)
    void setMaxOwedBytes(qint64 bytes);

    // Bytes held now by requests still being read, and by replies not yet taken, on every
    // connection together (a reply body many connections hold counted once); the connections
    // held.
    qint64 pendingBytes() const;
    qint64 owedBytes() const;
    int connections() const;

    // What a request gets when its handler throws (by default 500 with a coded failure); the
    // server goes on either way.
    std::function<TestReply(const std::exception& error)> onHandlerError;

    const QList<RecordedRequest>& requests() const { return m_requests; }
    RecordedRequest lastRequest() const;
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests()
    {
        m_requests.clear();
        m_recordedBytes = 0;
    }

    // Called for each request as it is recorded, before it is answered.
    std::function<void(const RecordedRequest&)> onRequest;

    // What a request the server refuses gets, by why it is refused (ServerLimits.h: 400, 413,
    // 417 or 503); the connection then closes. By default the status with a coded failure.
    std::function<TestReply(Refusal why)> onRefused;

private:
    enum class Mode { Answer, Hang, HangUp, Raw };
    struct Route {
        Mode mode = Mode::Answer;
        std::deque<TestReply> queue;
        std::optional<TestReply> fixed;
        Handler handler;
        ReplyBound bound;
        QByteArray raw;
        int delayMs = 0;
    };

    bool setUpTls();
    bool listenAt(quint16 port);
    void accept(int descriptor);
    void refuseConnection(Link* link);
    bool roomToAccept() const;
    void serve(HttpConnection& connection, ParsedRequest request);
    QByteArray refusalBytes(Refusal why) const;
    TestReply answerFor(const RecordedRequest& request);
    void record(RecordedRequest request);

    Transport m_transport = Transport::Plain;
    quint16 m_port = 0;
    Listener* m_listener = nullptr;
    std::shared_ptr<ServerShared> m_shared;
    int m_refusing = 0;            // connections past the most held, being answered 503
    QHash<QString, Route> m_routes;
    TestReply m_fallback;
    QList<RecordedRequest> m_requests;
    qsizetype m_recordedBytes = 0;
    qsizetype m_maxRecords = 10000;
    qsizetype m_maxRecordedBytes = qsizetype(256) << 20;
    QTemporaryDir m_tlsDir;
    QSslCertificate m_caCertificate;
    QSslConfiguration m_tlsConfiguration;
};

// Closes a connection at once and drops what it has not sent, the system's copy included (the
// peer sees a reset): for a peer that is not reading it.
void resetConnection(QTcpSocket* socket);

// The bytes of replies the server holds back for a connection it serves through this socket (a
// TLS one), not yet written into it: later replies behind an earlier one, delayed replies, the
// rest of a reply being written in pieces. What the connection is owed is these and the
// socket's bytesToWrite().
qint64 repliesOnTheWay(const QTcpSocket* socket);

// The bytes of a complete HTTP/1.1 response (status line, headers with Content-Length, body),
// for building broken variants in raw-reply tests.
QByteArray httpResponseBytes(const TestReply& reply);

} // namespace support
