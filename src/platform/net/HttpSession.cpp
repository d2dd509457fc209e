#include "platform/net/HttpSession.h"

#include "platform/net/FreedMemory.h"
#include "platform/net/JsonTree.h"
#include "platform/net/ReleaseOffMainThread.h"
#include "platform/net/ReplyWorker.h"
#include "platform/net/RequestBody.h"
#include "platform/net/SharedUrlCache.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QTimer>

#include <cmath>

namespace net {

namespace {

constexpr qint64 kDefaultMaxBody = 32LL * 1024 * 1024;
// Qt's own buffer of a reply holds at most this much before we take the bytes out. Kept small:
// Qt's HTTP thread takes what it holds of every reply from its own heap, which keeps the most it
// ever held once a large block freed anywhere has raised the size from which the allocator maps
// blocks of their own (ten large replies at once left 4-6 MiB there at 256 KiB each, 1-1.6 MiB
// at 64 KiB, under 1 MiB at 32 KiB). Not smaller: while the main thread is slow to take the
// bytes, Qt hands over no more than this per turn of its loop.
constexpr qint64 kReadBufferBytes = 32 * 1024;
constexpr int kPollMs = 5;

QList<QSslCertificate>& extraCaCertificates()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

// Whether the response holds a value to be freed. A completion that moves the value out (as the
// app's request road does) takes over freeing it, and leaves a null behind, which holds nothing:
// releasing it too would trim the heap a second time for one reply, the second ahead of the next
// read. A large body that reads as a null is freed memory only, as one that gave no value.
bool holdsValue(const HttpResponse& response)
{
    return response.json && !response.json->is_null();
}

// Runs `done` on a later turn of the main event loop. Completing from inside a reply's
// finished() emission would let a caller that deletes the session (a screen closing in its
// callback) delete the reply while Qt is still inside it.
// Also the road back from the worker thread. A large parsed value is freed on the worker too:
// taking apart a tree of a million nodes would stall the window as long as building it. A read's
// turn on the worker is let go once the completion has run and what it left of the value is on
// its way to be freed.
void deliver(Completion done, HttpResponse response, bool largeValue = false, ReplyWorker::Turn turn = {})
{
    auto* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown() || !done)
        return;
    QMetaObject::invokeMethod(
        app,
        [done = std::move(done), response = std::move(response), largeValue, turn = std::move(turn)]() mutable {
            done(response);
            if (largeValue && holdsValue(response))
                releaseTreeOffMainThread(std::move(*response.json));
            turn.reset();
        },
        Qt::QueuedConnection);
}

// Delivers what the worker read of a large body. One that gave no value leaves only freed memory
// behind (the body, and what was built of its tree), handed back on the worker once the failure
// is on its way, and the next read need not wait for its completion.
void deliverLarge(Completion done, HttpResponse response, ReplyWorker::Turn turn)
{
    if (holdsValue(response)) {
        deliver(std::move(done), std::move(response), true, std::move(turn));
        return;
    }
    deliver(std::move(done), std::move(response));
    releaseFreedMemory();
}

// Runs a reading of the body. Memory running out while reading (a reply can ask for more than
// there is) fails the request: an exception leaving a worker thread would end the process.
template <class Read>
void readGuarded(HttpResponse& response, Read&& read)
{
    try {
        response.json = read();
    } catch (const std::bad_alloc&) {
        response.json.reset();
        response.transportError = true;
        response.errorString = QStringLiteral("out of memory reading the reply");
    }
}

// The body read as JSON, as a tree within the memory a reply's tree may take: inline when
// small, on a worker thread when large; `done` runs on the main thread either way. A large
// body's value is freed and its memory handed back once the caller is done with it.
void deliverJson(Completion done, HttpResponse response, ReplyBody pieces)
{
    const auto read = [](HttpResponse& response, ReplyBody& pieces) {
        readGuarded(response, [&] {
            if (!pieces.isEmpty())
                return readJsonTree(pieces, kMaxReplyTreeBytes);
            return readJsonTree(std::exchange(response.body, QByteArray()), kMaxReplyTreeBytes);
        });
        pieces = ReplyBody();
        response.body = QByteArray();
    };
    const qsizetype size = pieces.isEmpty() ? response.body.size() : pieces.size();
    if (response.transportError || size <= HttpSession::offThreadParseBytes) {
        if (!response.transportError)
            read(response, pieces);
        response.body = QByteArray();
        deliver(std::move(done), std::move(response));
        return;
    }
    ReplyWorker::read([done = std::move(done), response = std::move(response), pieces = std::move(pieces),
                       read](ReplyWorker::Turn turn) mutable {
        response.large = true;
        read(response, pieces);
        deliverLarge(std::move(done), std::move(response), std::move(turn));
    });
}

// The same through a caller's reader, which takes the body in its pieces.
void deliverRead(Completion done, HttpResponse response, ReplyBody body, BodyReader reader)
{
    if (response.transportError || body.size() <= HttpSession::offThreadParseBytes) {
        if (!response.transportError)
            readGuarded(response, [&] { return reader(body); });
        deliver(std::move(done), std::move(response));
        return;
    }
    ReplyWorker::read([done = std::move(done), response = std::move(response), body = std::move(body),
                       reader = std::move(reader)](ReplyWorker::Turn turn) mutable {
        response.large = true;
        readGuarded(response, [&] { return reader(body); });
        body = ReplyBody();
        deliverLarge(std::move(done), std::move(response), std::move(turn));
    });
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto defaultPort = [](const QUrl& url) {
        return url.scheme() == QStringLiteral("https") ? 443 : 80;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

// A network-level failure, as opposed to an HTTP error status with a body we still deliver.
// Qt numbers its errors in bands: 1-199 connection and proxy errors, 201-299 content errors,
// 301-399 protocol errors, 401-499 server errors. An error status is reported as a content or
// server error (400 as an invalid operation); the same content error on a status below 400 is
// Qt's own, such as a compressed body it could not inflate, which arrives empty or cut short.
bool isTransportError(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return false;
    if (status < 400)
        return true;
    const int code = int(error);
    const bool fromStatus = (code > 200 && code < 300) || (code > 400 && code < 500)
        || error == QNetworkReply::ProtocolInvalidOperationError;
    return !fromStatus;
}

// A redirect of a request that sends a body keeps its method and body only on 307 and 308; on
// any other Qt would send it again as a GET without its body, and take the answer to that for
// the answer to the request.
bool mayFollow(QNetworkAccessManager::Operation operation, int status)
{
    const bool bodiless = operation == QNetworkAccessManager::GetOperation
        || operation == QNetworkAccessManager::HeadOperation;
    return bodiless || status == 307 || status == 308;
}

void appendFormPair(QByteArray& out, const QByteArray& key, const QByteArray& value)
{
    if (!out.isEmpty())
        out += '&';
    out += QUrl::toPercentEncoding(QString::fromUtf8(key));
    out += '=';
    out += QUrl::toPercentEncoding(QString::fromUtf8(value));
}

void encodeFormValue(QByteArray& out, const QByteArray& key, const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        for (auto it = value.begin(); it != value.end(); ++it)
            encodeFormValue(out, key + '[' + QByteArray::fromStdString(it.key()) + ']', it.value());
        break;
    case nlohmann::json::value_t::array:
        for (const auto& element : value)
            encodeFormValue(out, key + "[]", element);
        break;
    case nlohmann::json::value_t::string:
        appendFormPair(out, key, QByteArray::fromStdString(value.get_ref<const std::string&>()));
        break;
    case nlohmann::json::value_t::boolean:
        appendFormPair(out, key, value.get<bool>() ? "1" : "0");
        break;
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
        appendFormPair(out, key, QByteArray());
        break;
    default: // integers and fractions
        appendFormPair(out, key, QByteArray::fromStdString(value.dump()));
        break;
    }
}

// Header values of a multipart part are quoted strings: a quote or a line break in a name would
// end the header early and let the value forge others.
QByteArray headerSafe(QByteArray text)
{
    text.replace('"', QByteArray());
    text.replace('\r', QByteArray());
    text.replace('\n', QByteArray());
    return text;
}

// A multipart/form-data body as the pieces it is sent in: each part's delimiter and headers, then
// its data as the caller gave it (not copied), and the closing delimiter. The boundary is random,
// so that no part's data can be read as one.
QList<QByteArray> multipartPieces(const std::vector<MultipartPart>& parts, const QByteArray& boundary)
{
    QList<QByteArray> pieces;
    QByteArray head = "--" + boundary + "\r\n";
    for (const auto& part : parts) {
        head += "Content-Disposition: form-data; name=\"" + headerSafe(part.name) + '"';
        if (!part.fileName.isEmpty())
            head += "; filename=\"" + headerSafe(part.fileName.toUtf8()) + '"';
        head += "\r\n";
        if (!part.contentType.isEmpty())
            head += "Content-Type: " + headerSafe(part.contentType) + "\r\n";
        head += "\r\n";
        pieces.append(std::exchange(head, QByteArray()));
        if (!part.data.isEmpty())
            pieces.append(part.data);
        head = "\r\n--" + boundary + "\r\n";
    }
    head.chop(2);
    head += "--\r\n";
    pieces.append(head);
    return pieces;
}

QByteArray multipartBoundary()
{
    quint32 random[6];
    QRandomGenerator::global()->generate(std::begin(random), std::end(random));
    return "oa-" + QByteArray(reinterpret_cast<const char*>(random), sizeof random)
                       .toBase64(QByteArray::Base64UrlEncoding);
}

} // namespace

struct HttpSession::Impl {
    HttpSession* q = nullptr;
    QNetworkAccessManager* manager = nullptr;
    double timeoutSeconds = 60;
    CachePolicy cachePolicy = CachePolicy::UseProtocol;
    qint64 maxBodySize = kDefaultMaxBody;

    struct Pending {
        Completion done;
        BodyAs as = BodyAs::Bytes;
        BodyReader reader;            // set: the body goes to it, in `pieces`
        QUrl origin;
        // As sent: by the time a redirect is reported Qt has already turned a POST into a GET.
        QNetworkAccessManager::Operation operation = QNetworkAccessManager::UnknownOperation;
        // A body of declared length is read into `body`, made that long at once; any other is
        // kept in `pieces`, since growing one array would copy it again and again, each time
        // on the main thread.
        ReplyBody pieces;
        QByteArray body;
        bool lengthKnown = false;
        qint64 maxBody = 0;               // the cap of this request (0: none)
        bool tooLarge = false;
        bool crossOrigin = false;
        bool methodChanged = false;
        bool refused() const { return tooLarge || crossOrigin || methodChanged; }
    };
    QHash<QNetworkReply*, Pending> pending;

    QNetworkRequest makeRequest(const QUrl& url, const Headers& headers,
                                bool dropContentType = false, bool oneConnection = false) const;
    QNetworkReply* post(const QNetworkRequest& request, QList<QByteArray> body);
    void track(QNetworkReply* reply, Completion done, BodyAs as = BodyAs::Bytes, BodyReader reader = {},
               qint64 maxBody = -1);
    void take(QNetworkReply* reply);
    void fail(QNetworkReply* reply, bool Pending::*why);
    void finish(QNetworkReply* reply);
};

QNetworkRequest HttpSession::Impl::makeRequest(const QUrl& url, const Headers& headers,
                                               bool dropContentType, bool oneConnection) const
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(std::lround(timeoutSeconds * 1000)));
    switch (cachePolicy) {
    case CachePolicy::UseProtocol:
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferNetwork);
        break;
    case CachePolicy::ReturnCacheElseLoad:
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        break;
    case CachePolicy::ReloadIgnoringCache:
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        break;
    }
    if (!extraCaCertificates().isEmpty()) {
        auto ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(extraCaCertificates());
        request.setSslConfiguration(ssl);
    }
    for (const auto& [name, value] : headers) {
        if (dropContentType && name.compare("content-type", Qt::CaseInsensitive) == 0)
            continue;
        request.setRawHeader(name, value);
    }
    // The connection a POST went out on is closed after its reply, rather than kept for a later
    // request that might meet it just as the server closes it: a connection lost under a POST
    // fails it, and it is never sent twice (see RequestBody).
    if (oneConnection)
        request.setRawHeader("Connection", "close");
    return request;
}

QNetworkReply* HttpSession::Impl::post(const QNetworkRequest& request, QList<QByteArray> body)
{
    auto* device = new RequestBody(std::move(body));
    auto* reply = manager->post(request, device);
    device->setParent(reply);
    return reply;
}

void HttpSession::Impl::track(QNetworkReply* reply, Completion done, BodyAs as, BodyReader reader,
                              qint64 maxBody)
{
    Pending entry{std::move(done), as, std::move(reader), reply->url()};
    entry.maxBody = maxBody < 0 ? maxBodySize : maxBody;
    entry.operation = reply->operation();
    pending.insert(reply, std::move(entry));
    // Qt keeps at most this much of the body; the rest waits in the socket until take() makes
    // room, so the cap is checked as bytes arrive and nothing grows beyond it. Qt's HTTP thread
    // only hears of the limit once the request has been handed to it: a POST is handed over on
    // the next turn of the loop and a redirect starts a new request there, and a limit set before
    // that is lost, leaving the thread to read as fast as the peer sends while the main thread
    // falls behind. So it is set again after the hand-over and whenever a request goes out.
    const auto limit = [reply] { reply->setReadBufferSize(kReadBufferBytes); };
    limit();
    QMetaObject::invokeMethod(reply, limit, Qt::QueuedConnection);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, limit);

    // A redirect that keeps the method has Qt rewind the body as soon as the redirect's head has
    // arrived, before the redirect is put to the check below: the one rewind the body allows for
    // it (see RequestBody).
    QObject::connect(reply, &QNetworkReply::metaDataChanged, q, [reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 307 && status != 308)
            return;
        if (auto* body = reply->findChild<RequestBody*>(QString(), Qt::FindDirectChildrenOnly))
            body->allowRewind();
    });
    // A declared length over the cap fails before the body is read at all.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, q, [this, reply] {
        const auto length = reply->header(QNetworkRequest::ContentLengthHeader);
        auto it = pending.find(reply);
        if (!length.isValid() || it == pending.end())
            return;
        const qint64 declared = length.toLongLong();
        if (it->maxBody > 0 && declared > it->maxBody)
            return fail(reply, &Pending::tooLarge);
        if (declared > 0 && it->body.isEmpty() && it->pieces.isEmpty()
            && !it->reader) {
            it->body.reserve(declared);
            it->lengthKnown = true;
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, q, [this, reply] { take(reply); });
    // Qt says readyRead only once the arrivals queued for the reply have all been handed over,
    // and over a fast link they never stop coming: the body would pile up in Qt unread and
    // unchecked. A short poll takes (and checks) what has arrived between turns of the loop.
    // Not from a stored copy: Qt finishes such a reply only from its own readyRead, and only
    // if the copy is still unread then; one emptied before would never finish (a copy a 304
    // brought back is opened between turns of the loop, where the poll could empty it).
    auto* poll = new QTimer(reply);
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, q, [this, reply] {
        if (!reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
            take(reply);
    });
    poll->start();

    QObject::connect(reply, &QNetworkReply::redirected, q, [this, reply](const QUrl& target) {
        auto it = pending.find(reply);
        if (it == pending.end())
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!sameOrigin(it->origin, target))
            fail(reply, &Pending::crossOrigin);
        else if (!mayFollow(it->operation, status.toInt()))
            fail(reply, &Pending::methodChanged);
        else
            emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::finished, q, [this, reply] { finish(reply); });
}

void HttpSession::Impl::take(QNetworkReply* reply)
{
    auto it = pending.find(reply);
    if (it == pending.end() || it->refused())
        return;
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype held = it->body.size() + it->pieces.size();
    if (it->maxBody > 0 && held + available > it->maxBody)
        return fail(reply, &Pending::tooLarge);
    if (!it->lengthKnown) {
        const QByteArray piece = reply->read(available);
        it->pieces.append(piece.constData(), piece.size());
        return;
    }
    const qsizetype start = it->body.size();
    it->body.resize(start + available);
    const qint64 got = reply->read(it->body.data() + start, available);
    it->body.resize(start + std::max<qint64>(got, 0));
}

void HttpSession::Impl::fail(QNetworkReply* reply, bool Pending::*why)
{
    auto it = pending.find(reply);
    if (it == pending.end() || it->refused())
        return;
    it.value().*why = true;
    it->body = QByteArray();
    it->pieces = ReplyBody();
    // Whatever Qt still holds for the reply goes with it; hand that memory back then.
    QObject::connect(reply, &QObject::destroyed, [] {
        if (!QCoreApplication::closingDown())
            ReplyWorker::release(releaseFreedMemory);
    });
    reply->abort(); // emits finished(), which completes the request
}

void HttpSession::Impl::finish(QNetworkReply* reply)
{
    if (reply->error() == QNetworkReply::NoError)
        take(reply);
    auto it = pending.find(reply);
    if (it == pending.end())
        return;
    Pending entry = std::move(it.value());
    pending.erase(it);
    reply->disconnect(q);
    reply->deleteLater();

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    if (entry.tooLarge) {
        response.transportError = true;
        response.errorString = QStringLiteral("reply too large");
    } else if (entry.crossOrigin) {
        response.transportError = true;
        response.errorString = QStringLiteral("redirect to another origin refused");
    } else if (entry.methodChanged) {
        response.transportError = true;
        response.errorString = QStringLiteral("redirect that drops the request's body refused");
    } else if (response.status == 0 || isTransportError(reply->error(), response.status)) {
        // Also a reply cut off after its headers: a partial body is no reply.
        response.transportError = true;
        response.errorString = reply->errorString();
    } else {
        response.body = std::move(entry.body);
        for (const auto& [name, value] : reply->rawHeaderPairs())
            response.headers.emplace_back(name, value);
    }
    if (response.transportError)
        entry.pieces = ReplyBody();
    if (entry.reader) {
        deliverRead(std::move(entry.done), std::move(response), std::move(entry.pieces), std::move(entry.reader));
    } else if (entry.as == BodyAs::Json) {
        deliverJson(std::move(entry.done), std::move(response), std::move(entry.pieces));
    } else {
        if (!entry.pieces.isEmpty())
            response.body = entry.pieces.joined();
        deliver(std::move(entry.done), std::move(response));
    }
}

HttpSession::HttpSession(QObject* parent)
    : QObject(parent)
    , d(new Impl)
{
    d->q = this;
    d->manager = new QNetworkAccessManager(this);
    d->manager->setCache(new SharedUrlCache);
    // Every redirect is put to Impl::track's check: a request (and its token) never follows
    // one to another origin. No POST is sent twice: each carries a body that refuses the rewind
    // Qt's resend needs (see RequestBody).
    d->manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

// Requests still in flight when the session goes are aborted and complete with a transport
// error on a later turn of the event loop, so a caller always hears back exactly once and never
// from inside this destructor. (When the application itself is shutting down, nothing is
// delivered.)
HttpSession::~HttpSession()
{
    const auto pending = std::exchange(d->pending, {});
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        QNetworkReply* reply = it.key();
        reply->disconnect(this);
        reply->abort();
        HttpResponse response;
        response.transportError = true;
        response.errorString = QStringLiteral("session closed");
        deliver(it.value().done, std::move(response));
    }
    delete d->manager;
    delete d;
}

HttpSession& HttpSession::shared()
{
    // Owned by the application, so it is gone before Qt's networking shuts down.
    static QPointer<HttpSession> session;
    if (!session)
        session = new HttpSession(QCoreApplication::instance());
    return *session;
}

void HttpSession::setTimeout(double seconds)
{
    // Zero would switch Qt's time-out off, and a request that never ends would never call back.
    if (std::isfinite(seconds) && seconds > 0)
        d->timeoutSeconds = seconds;
}

double HttpSession::timeout() const
{
    return d->timeoutSeconds;
}

void HttpSession::setCachePolicy(CachePolicy policy)
{
    d->cachePolicy = policy;
}

void HttpSession::setMaxBodySize(qint64 bytes)
{
    d->maxBodySize = bytes;
}

void HttpSession::postForm(const QUrl& url, const nlohmann::json& parameters, Completion done,
                           const Headers& headers, BodyAs as)
{
    Headers all{{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
    all.insert(all.end(), headers.begin(), headers.end());
    auto* reply = d->post(d->makeRequest(url, all, false, true), {formEncode(parameters)});
    d->track(reply, std::move(done), as);
}

void HttpSession::postForm(const QUrl& url, const nlohmann::json& parameters, BodyReader reader,
                           Completion done, const Headers& headers)
{
    Headers all{{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
    all.insert(all.end(), headers.begin(), headers.end());
    auto* reply = d->post(d->makeRequest(url, all, false, true), {formEncode(parameters)});
    d->track(reply, std::move(done), BodyAs::Json, std::move(reader));
}

void HttpSession::postJson(const QUrl& url, const nlohmann::json& body, Completion done,
                           const Headers& headers, BodyAs as)
{
    Headers all{{"Content-Type", "application/json"}};
    all.insert(all.end(), headers.begin(), headers.end());
    // Invalid UTF-8 in a string becomes U+FFFD rather than an exception out of the caller.
    const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto* reply = d->post(d->makeRequest(url, all, false, true), {QByteArray::fromStdString(text)});
    d->track(reply, std::move(done), as);
}

void HttpSession::postJson(const QUrl& url, const nlohmann::json& body, BodyReader reader, Completion done,
                           const Headers& headers)
{
    Headers all{{"Content-Type", "application/json"}};
    all.insert(all.end(), headers.begin(), headers.end());
    const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto* reply = d->post(d->makeRequest(url, all, false, true), {QByteArray::fromStdString(text)});
    d->track(reply, std::move(done), BodyAs::Json, std::move(reader));
}

void HttpSession::postMultipart(const QUrl& url, const std::vector<MultipartPart>& parts,
                                Completion done, const Headers& headers, BodyAs as, qint64 maxBody)
{
    // A caller's own Content-Type (without our boundary) would leave the server unable to split the
    // body, so it is dropped.
    const QByteArray boundary = multipartBoundary();
    QNetworkRequest request = d->makeRequest(url, headers, true, true);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=\"" + boundary + '"'));
    if (!request.hasRawHeader("MIME-Version"))
        request.setRawHeader("MIME-Version", "1.0");
    auto* reply = d->post(request, multipartPieces(parts, boundary));
    d->track(reply, std::move(done), as, {}, maxBody > 0 ? maxBody : -1);
}

void HttpSession::get(const QUrl& url, Completion done, const Headers& headers)
{
    // Qt's own GET, through Qt's HTTP cache: it keeps a copy while the server allows, revalidates
    // one that has a validator (304) and keeps the cache's size cap. Qt may send it again once
    // when its connection closed before any reply; fetching a picture twice does no harm.
    auto* reply = d->manager->get(d->makeRequest(url, headers));
    d->track(reply, std::move(done));
}

int HttpSession::inFlight() const
{
    return int(d->pending.size());
}

QByteArray HttpSession::formEncode(const nlohmann::json& parameters)
{
    QByteArray out;
    if (!parameters.is_object())
        return out;
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        encodeFormValue(out, QByteArray::fromStdString(it.key()), it.value());
    return out;
}

void HttpSession::installSharedCache(qint64 memoryBytes, qint64 diskBytes, const QString& dir)
{
    // Qt has no memory tier for its disk cache; the memory budget is accepted for the launch
    // call's sake and not used. Only GET replies are ever stored (see SharedUrlCache).
    Q_UNUSED(memoryBytes);
    SharedUrlCache::install(diskBytes, dir);
}

void HttpSession::addTrustedCaCertificates(const QList<QSslCertificate>& certificates)
{
    for (const auto& certificate : certificates) {
        if (!certificate.isNull() && !extraCaCertificates().contains(certificate))
            extraCaCertificates().append(certificate);
    }
}

std::optional<nlohmann::json> parseJsonFragment(const QByteArray& body)
{
    return readJsonTree(body, kMaxReplyTreeBytes);
}

} // namespace net
