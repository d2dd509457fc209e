/*
 * Runs a scriptable HTTP or HTTPS server for tests. A Listener hands each accepted descriptor to
 * accept(), which tunes the socket, wraps it in a PlainLink or TlsLink, and either gives it to an
 * HttpConnection or refuses it. Each parsed request comes back through the serve callback kept in
 * the ServerShared that every connection holds, together with the limits, counters and other
 * callbacks. serve() records the request, then acts on the path's Route: never answer, hang up,
 * write raw bytes, or build a reply from the queue, handler, fixed reply or fallback. In TLS mode,
 * setUpTls() must succeed before anything listens.
 */
#include "TestServer.h"

#include "httpserver/HttpConnection.h"
#include "httpserver/Listener.h"
#include "httpserver/PlainLink.h"
#include "httpserver/TlsLink.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace support {

namespace {

// Connections past the most held that may be being refused at once: each holds a descriptor
// until its refusal is out (a fifth of a second at most).
constexpr int kRefusedAtOnce = 32;

// Any status not listed still gets a phrase, so the status line stays well formed: 418 gives
// "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The value of a `name=value` parameter in a header such as Content-Type, unquoted.
QByteArray headerParameter(const QByteArray& header, const QByteArray& name)
{
    // The first piece whose lowercased name matches wins, so callers pass the name in lowercase:
    // `multipart/form-data; boundary="ab"` with "boundary" gives ab.
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        const int eq = piece.indexOf('=');
        if (eq < 0 || piece.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// Runs in `dir` and waits up to 30 seconds. A start failure, a timeout or a nonzero exit prints
// the merged output and returns false.
bool runOpenssl(const QString& dir, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(arguments.join(' ')),
                 process.readAll().constData());
        return false;
    }
    return true;
}

// The status line and fields of a reply, its Content-Length the body's.
QByteArray responseHead(const TestReply& reply)
{
    // Any Content-Length the caller set is dropped and rebuilt from the body, so head and body
    // always agree. A 204 with an empty body gets the JSON Content-Type and "Content-Length: 0".
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    bool hasType = false;
    for (const auto& [name, value] : reply.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            continue;
        hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        out += name + ": " + value + "\r\n";
    }
    if (!hasType)
        out += "Content-Type: application/json; charset=utf-8\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    return out;
}

// The path and query of a request's target: its origin form ("/path?query"), or an absolute
// address.
QUrl targetUrl(const QByteArray& target)
{
    // An absolute target is parsed whole. An origin target is split at its first '?', so "/a?b?c"
    // gives path "/a" and query "b?c".
    if (!target.startsWith('/'))
        return QUrl::fromEncoded(target);
    const qsizetype mark = target.indexOf('?');
    QUrl url;
    url.setPath(QString::fromUtf8(mark < 0 ? target : target.left(mark)), QUrl::TolerantMode);
    if (mark >= 0)
        url.setQuery(QString::fromUtf8(target.mid(mark + 1)), QUrl::TolerantMode);
    return url;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Empty when the file cannot be opened; setUpTls then sees a null certificate or key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Linear scan, so a repeated header yields its first value.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QMap<QString, QString> RecordedRequest::form() const
{
    // The cache is reused only while the body still shares the buffer the cache holds. Because the
    // cache keeps that buffer alive, any change to the body detaches it to a new pointer, and the
    // form is read again.
    if (m_form && m_form->body.constData() == body.constData() && m_form->body.size() == body.size())
        return m_form->fields;
    // Pair by pair, without copies: a body may hold a great many.
    const auto decoded = [](QByteArrayView text) {
        // Fast path when nothing needs decoding. Otherwise '+' becomes a space before percent
        // decoding, so "a+b%2Bc" reads as "a b+c" and an encoded plus stays a plus.
        if (!text.contains('%') && !text.contains('+'))
            return QString::fromUtf8(text);
        QByteArray bytes = text.toByteArray();
        bytes.replace('+', ' ');
        return QUrl::fromPercentEncoding(bytes);
    };
    QMap<QString, QString> fields;
    const QByteArrayView all(body);
    // Empty pairs from "&&" or a trailing '&' are skipped, and a pair without '=' is a key with an
    // empty value. QMap::insert replaces, so a repeated key keeps its last value: "x=1&&y&x=2"
    // gives {x:"2", y:""}.
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('&', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView pair = all.sliced(start, end - start);
        start = end + 1;
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        fields.insert(decoded(eq < 0 ? pair : pair.first(eq)), decoded(eq < 0 ? QByteArrayView() : pair.sliced(eq + 1)));
    }
    // Shared pointer, so copies of this request share the cache.
    m_form = std::make_shared<const ReadForm>(ReadForm{body, fields});
    return fields;
}

nlohmann::json RecordedRequest::json() const
{
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing.
    return nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
}

std::vector<ReceivedPart> RecordedRequest::parts() const
{
    std::vector<ReceivedPart> result;
    const QByteArray boundary = headerParameter(header("Content-Type"), "boundary");
    // No boundary parameter means the body is not read as multipart.
    if (boundary.isEmpty())
        return result;
    const QByteArray delimiter = "--" + boundary;
    // Anything before the first delimiter (a preamble) is skipped.
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        qsizetype start = at + delimiter.size();
        if (body.mid(start, 2) == "--")
            break; // closing delimiter
        if (body.mid(start, 2) == "\r\n")
            start += 2;
        // A part ends at the CRLF before the next delimiter; that CRLF belongs to the delimiter
        // and not to the data. A body cut short, with no next delimiter, ends the scan.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(start, next - start);
        // Headers end at the first blank line; a part without one is skipped.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        if (split >= 0) {
            ReceivedPart part;
            // Split on '\n' and trimmed, so the '\r' of each header line falls away.
            for (const QByteArray& line : chunk.left(split).split('\n')) {
                const int colon = line.indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-disposition") {
                    part.name = headerParameter(value, "name");
                    part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
                } else if (name == "content-type") {
                    part.contentType = value;
                }
            }
            part.data = chunk.mid(split + 4);
            result.push_back(std::move(part));
        }
        // Moves past the CRLF to the next "--boundary". For "--B\r\nContent-Disposition:
        // form-data; name=\"f\"\r\n\r\nhi\r\n--B--" this yields one part named f with data "hi",
        // then stops at the closing "--".
        at = next + 2;
    }
    return result;
}

qint64 repliesOnTheWay(const QTcpSocket* socket)
{
    // A socket without the property gives an invalid QVariant, which reads as 0.
    return socket->property(kRepliesOnTheWayProperty).toLongLong();
}

void resetConnection(QTcpSocket* socket)
{
    // Nothing more of it is read (a read already queued would find it closed).
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // Linger on with a zero timeout makes the close send a reset and drop unsent data. It applies
    // only while a descriptor is open.
    if (socket->socketDescriptor() != -1) {
        const linger drop{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
    }
    socket->abort();
}

QByteArray httpResponseBytes(const TestReply& reply)
{
    return responseHead(reply) + reply.body;
}

TestServer::TestServer(Transport transport, QObject* parent)
    : QObject(parent)
    , m_transport(transport)
    , m_shared(std::make_shared<ServerShared>())
{
    // The same default that reset() restores.
    m_fallback.status = 404;
    m_fallback.body = R"({"code":-404,"msg":"no such path"})";
    m_shared->serve = [this](HttpConnection& connection, ParsedRequest request) {
        serve(connection, std::move(request));
    };
    m_shared->refusal = [this](Refusal why) { return refusalBytes(why); };
    // When a connection is released, the listener resumes if it had paused for lack of room.
    m_shared->released = [this] {
        if (m_listener)
            m_listener->resume();
    };
    // On a failed TLS setup nothing listens: port() stays 0, and listenOn() also fails because the
    // configuration stays null.
    if (transport == Transport::Tls && !setUpTls())
        return;
    // Port 0 lets the system pick a free port.
    listenAt(0);
}

TestServer::~TestServer()
{
    // The connections go after the server's members: they must not call back into it.
    m_shared->released = nullptr;
}

bool TestServer::listenOn(quint16 port)
{
    // A TLS server whose setup failed cannot listen on any port.
    return (m_transport == Transport::Plain || !m_tlsConfiguration.isNull()) && listenAt(port);
}

bool TestServer::listenAt(quint16 port)
{
    // The old listener goes first, giving up its port, and m_port is 0 until the new one listens,
    // so a failure reads as not listening.
    delete m_listener;
    m_port = 0;
    // The listener asks roomToAccept() before taking each connection from the system's queue.
    m_listener = new Listener([this](int descriptor) { accept(descriptor); }, [this] { return roomToAccept(); }, this);
    // Many clients may connect at once (a browser, a load test): none waits for a turn to be
    // accepted.
    if (!m_listener->listen(port, 1024))
        return false;
    m_port = m_listener->port();
    return true;
}

void TestServer::accept(int fd)
{
    const ServerLimits& limits = m_shared->limits;
    // Buffer sizes are set on the raw descriptor before a link wraps it; 0 or less keeps the
    // system default.
    if (limits.receiveBufferBytes > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &limits.receiveBufferBytes, sizeof limits.receiveBufferBytes);
    if (limits.sendBufferBytes > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &limits.sendBufferBytes, sizeof limits.sendBufferBytes);
    // Replies go out as they are written, not held back for more.
    const int noDelay = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    // A link is made even for a connection about to be refused, so the refusal can go over it,
    // through TLS when serving HTTPS.
    Link* link = m_transport == Transport::Tls ? static_cast<Link*>(new TlsLink(fd, m_tlsConfiguration, this))
                                               : new PlainLink(fd, this);
    // maxConnections of 0 or less means no cap.
    if (limits.maxConnections > 0 && m_shared->connections >= limits.maxConnections)
        refuseConnection(link);
    else
        new HttpConnection(link, m_shared, this);
}

void TestServer::refuseConnection(Link* link)
{
    // Answered and let go at once (within a fifth of a second, read or not: what the client sent
    // meanwhile is read and dropped, so that it still gets the refusal), so that the connections
    // refused never pile up past the descriptor limit.
    ++m_refusing;
    // Decrementing m_refusing can free room in roomToAccept(), so the listener is resumed here
    // too.
    link->onGone = [this, link] {
        --m_refusing;
        link->deleteLater();
        if (m_listener)
            m_listener->resume();
    };
    const QByteArray refusal = refusalBytes(Refusal::TooManyConnections);
    link->write(refusal.constData(), refusal.size());
    // Write then finish, so the refusal is sent before the close.
    link->finish();
    // The timer is bound to the link, so it does not fire once the link is deleted. Otherwise it
    // aborts a peer that is slow to take the refusal.
    QTimer::singleShot(200, link, [link] { link->abort(); });
}

// Past the most connections held and a few being refused, no more are taken from the system's
// queue until some go: each holds a descriptor, and the process has a bounded number of them.
bool TestServer::roomToAccept() const
{
    const int most = m_shared->limits.maxConnections;
    // With maxConnections 100 and 100 held, the 32nd refusal in flight stops accepting: 100+31 <
    // 132 passes, 100+32 does not.
    return most <= 0 || m_shared->connections + m_refusing < most + kRefusedAtOnce;
}

void TestServer::setLimits(const ServerLimits& limits)
{
    m_shared->limits = limits;
}

const ServerLimits& TestServer::limits() const
{
    return m_shared->limits;
}

void TestServer::setMaxOwedBytes(qint64 bytes)
{
    // A negative value clamps to 0, which means no bound.
    m_shared->limits.maxOwedBytes = std::max<qint64>(bytes, 0);
}

qint64 TestServer::pendingBytes() const
{
    return m_shared->pendingBytes;
}

qint64 TestServer::owedBytes() const
{
    return m_shared->owedBytes;
}

int TestServer::connections() const
{
    return m_shared->connections;
}

QByteArray TestServer::refusalBytes(Refusal why) const
{
    const int status = statusOf(why);
    // By default the body carries the refusal's status, such as {"code":-503,"msg":"refused"}.
    // Connection: close is added even to a reply from onRefused.
    TestReply reply = onRefused ? onRefused(why)
                                : TestReply{status, R"({"code":-)" + QByteArray::number(status) + R"(,"msg":"refused"})", {}};
    reply.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
    return httpResponseBytes(reply);
}

bool TestServer::setUpTls()
{
    // The certificates are written into a temporary directory, and an invalid one ends setup.
    if (!m_tlsDir.isValid())
        return false;
    const QString dir = m_tlsDir.path();
    {
        // Extensions for the server certificate. The IP subjectAltName lets clients that connect
        // to baseUrl() match the host. The scope closes the file so openssl reads it whole.
        QFile ext(dir + QStringLiteral("/server.ext"));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("basicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\n"
                  "subjectAltName=IP:127.0.0.1\n");
    }
    // An unencrypted P-256 key (-nodes), so QSslKey loads it without a passphrase.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"),
                            QStringLiteral("-nodes")};
    // Three steps in order, each needing the files of the one before: a self-signed CA, a server
    // key and signing request, then the request signed by the CA. && stops at the first failure.
    const bool made =
        runOpenssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                            + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                          QStringLiteral("-out"), QStringLiteral("ca.crt"),
                                          QStringLiteral("-days"), QStringLiteral("2"),
                                          QStringLiteral("-subj"),
                                          QStringLiteral("/CN=Stand-in Test CA"),
                                          QStringLiteral("-addext"),
                                          QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                          QStringLiteral("-addext"),
                                          QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
        && runOpenssl(dir, QStringList{QStringLiteral("req")} + ecKey
                               + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                             QStringLiteral("-out"), QStringLiteral("server.csr"),
                                             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")})
        && runOpenssl(dir, QStringList{QStringLiteral("x509"), QStringLiteral("-req"),
                                       QStringLiteral("-in"), QStringLiteral("server.csr"),
                                       QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                                       QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                                       QStringLiteral("-CAcreateserial"),
                                       QStringLiteral("-out"), QStringLiteral("server.crt"),
                                       QStringLiteral("-days"), QStringLiteral("2"),
                                       QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    if (!made)
        return false;

    m_caCertificate = QSslCertificate(readFile(dir + QStringLiteral("/ca.crt")), QSsl::Pem);
    const QSslCertificate certificate(readFile(dir + QStringLiteral("/server.crt")), QSsl::Pem);
    const QSslKey key(readFile(dir + QStringLiteral("/server.key")), QSsl::Ec, QSsl::Pem);
    if (m_caCertificate.isNull() || certificate.isNull() || key.isNull()) {
        qWarning("TestServer: could not load the generated certificates");
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The CA goes in the chain after the server certificate.
    configuration.setLocalCertificateChain({certificate, m_caCertificate});
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
    m_tlsConfiguration = configuration;
    return true;
}

QUrl TestServer::baseUrl() const
{
    QUrl url;
    url.setScheme(m_transport == Transport::Tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    // Port 0 when not listening.
    url.setPort(m_port);
    return url;
}

QUrl TestServer::url(const QString& pathAndQuery) const
{
    // Plain string concatenation, so pathAndQuery must begin with '/'.
    return QUrl(baseUrl().toString() + pathAndQuery);
}

void TestServer::reply(const QString& path, const QByteArray& body, int status)
{
    reply(path, TestReply{status, body, {}});
}

void TestServer::reply(const QString& path, const TestReply& reply)
{
    // operator[] creates the route if needed. Setting mode Answer undoes an earlier hang(),
    // hangUp() or rawReply(); queued replies and a handler remain and still come before this fixed
    // reply.
    Route& route = m_routes[path];
    route.mode = Mode::Answer;
    route.fixed = reply;
}

void TestServer::replyJson(const QString& path, const nlohmann::json& body, int status)
{
    reply(path, QByteArray::fromStdString(body.dump()), status);
}

void TestServer::enqueue(const QString& path, const QByteArray& body, int status)
{
    enqueue(path, TestReply{status, body, {}});
}

void TestServer::enqueue(const QString& path, const TestReply& reply)
{
    Route& route = m_routes[path];
    route.mode = Mode::Answer;
    // Each queued reply answers one request, in order, before any handler or fixed reply.
    route.queue.push_back(reply);
}

void TestServer::enqueueJson(const QString& path, const nlohmann::json& body, int status)
{
    enqueue(path, QByteArray::fromStdString(body.dump()), status);
}

void TestServer::handle(const QString& path, Handler handler, ReplyBound bound)
{
    Route& route = m_routes[path];
    route.mode = Mode::Answer;
    route.handler = std::move(handler);
    // The handler is kept along with any queue or fixed reply; queued replies still go first.
    route.bound = std::move(bound);
}

void TestServer::setFallback(const TestReply& reply)
{
    m_fallback = reply;
}

void TestServer::setDelay(const QString& path, int milliseconds)
{
    // On a path with no script yet, this creates a route with nothing to answer, so requests get
    // the fallback, delayed.
    m_routes[path].delayMs = milliseconds;
}

void TestServer::hang(const QString& path)
{
    m_routes[path].mode = Mode::Hang;
}

void TestServer::hangUp(const QString& path)
{
    m_routes[path].mode = Mode::HangUp;
}

void TestServer::rawReply(const QString& path, const QByteArray& bytesOnTheWire)
{
    Route& route = m_routes[path];
    route.mode = Mode::Raw;
    route.raw = bytesOnTheWire;
}

void TestServer::reset()
{
    // Per-path delays go too; record limits and server limits are kept.
    m_routes.clear();
    clearRequests();
    m_fallback = TestReply{404, R"({"code":-404,"msg":"no such path"})", {}};
}

void TestServer::setRecordLimits(qsizetype requests, qsizetype bodyBytes)
{
    // At least one request is always kept; a byte limit of 0 keeps only the newest.
    m_maxRecords = std::max<qsizetype>(requests, 1);
    m_maxRecordedBytes = std::max<qsizetype>(bodyBytes, 0);
}

void TestServer::record(RecordedRequest request)
{
    m_recordedBytes += request.body.size();
    m_requests.append(std::move(request));
    // The newest request is never dropped. With a 100-byte limit, bodies of 60 then 50 leave only
    // the 50, and a single 500-byte body is kept alone.
    while (m_requests.size() > 1
           && (m_requests.size() > m_maxRecords || m_recordedBytes > m_maxRecordedBytes)) {
        m_recordedBytes -= m_requests.front().body.size();
        m_requests.removeFirst();
    }
}

RecordedRequest TestServer::lastRequest() const
{
    // A copy, or an empty request when none is recorded.
    return m_requests.isEmpty() ? RecordedRequest() : m_requests.last();
}

QList<RecordedRequest> TestServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const auto& request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

TestReply TestServer::answerFor(const RecordedRequest& request)
{
    auto it = m_routes.find(request.path);
    if (it == m_routes.end())
        return m_fallback;
    Route& route = it.value();
    // Queue first, then handler, then fixed reply, then fallback. A route with only a delay falls
    // through to the fallback.
    if (!route.queue.empty()) {
        TestReply next = route.queue.front();
        route.queue.pop_front();
        return next;
    }
    if (route.handler) {
        // A copy: a handler may add routes, which can move the one it runs from.
        const Handler handler = route.handler;
        try {
            return handler(request);
        } catch (const std::exception& error) {
            if (onHandlerError)
                return onHandlerError(error);
            return TestReply{500, R"({"code":-500,"msg":"handler failed"})", {}};
        }
    }
    if (route.fixed)
        return *route.fixed;
    return m_fallback;
}

void TestServer::serve(HttpConnection& connection, ParsedRequest request)
{
    RecordedRequest recorded;
    recorded.method = std::move(request.method);
    const QUrl url = targetUrl(request.target);
    recorded.path = url.path();
    recorded.query = QUrlQuery(url);
    recorded.headers = std::move(request.headers);
    recorded.body = std::move(request.body);
    // Read before the request's fields are moved out.
    const bool closing = !request.keepAlive;
    // A handler may run the event loop: the connection may be gone when it returns.
    const QPointer<HttpConnection> answering(&connection);
    // Recorded, and onRequest told, before any answer, so even a hung request is visible to a
    // test.
    record(recorded);
    if (onRequest)
        onRequest(recorded);

    // A copy, so a handler that adds routes cannot move it. The queue is popped on the stored
    // route in answerFor, and nothing is popped before the bound check below.
    const Route route = m_routes.value(recorded.path);
    switch (route.mode) {
    case Mode::Hang:
        if (answering)
            answering->answerNever();
        break;
    case Mode::HangUp:
        if (answering)
            answering->answer({}, {}, HttpConnection::Then::HangUp, route.delayMs);
        break;
    case Mode::Raw:
        if (answering)
            answering->answer(route.raw, {}, HttpConnection::Then::Close, route.delayMs);
        break;
    case Mode::Answer: {
        // A reply that could not be sent is not built: the handler is asked what it would build
        // first, when it can tell.
        const qint64 room = answering ? answering->roomToBuild() : -1;
        // Only a handler route with a bound and no queued reply is checked. A bound of 2 MB
        // against 1 MB of room refuses with Busy, without running the handler.
        if (room >= 0 && route.queue.empty() && route.handler && route.bound && route.bound(recorded) > room) {
            answering->refuse(Refusal::Busy);
            break;
        }
        // This still runs when the connection went away during onRequest, so a queued reply is
        // consumed even though it cannot be sent.
        TestReply reply = answerFor(recorded);
        // A client that asked to close hears that the connection closes after this reply, as
        // real servers say it; else it may send its next request on a connection being closed.
        if (closing)
            reply.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
        // A reply to HEAD is the head GET would get, its length the body's, without the body.
        const bool headOnly = recorded.method == "HEAD";
        if (answering)
            answering->answer(responseHead(reply), headOnly ? QByteArray() : reply.body, HttpConnection::Then::Stay, route.delayMs);
        break;
    }
    }
}

} // namespace support
