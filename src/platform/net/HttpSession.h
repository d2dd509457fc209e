#pragma once

#include "platform/net/ReplyBody.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace net {

using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

struct HttpResponse {
    bool transportError = false;      // no reply: refused, reset, timed out, TLS failure, too big
    QString errorString;
    int status = 0;                   // HTTP status; no rule of the app reads it
    QByteArray body;                  // empty when the request asked for JSON
    Headers headers;
    // With BodyAs::Json: the body read as JSON, nothing when it is not JSON or its tree would
    // take more than kMaxReplyTreeBytes (see readJsonTree).
    // The completion may move it out (a large list is not copied on the main thread); what it
    // leaves in a large reply is freed on the worker thread once it returns.
    mutable std::optional<nlohmann::json> json;
    // The body was long enough to be read on a worker thread: a value taken out of `json` is
    // best taken apart on one too (see releaseTreeOffMainThread), by whoever took it.
    bool large = false;
};

// What a completion receives of the body: the bytes, or the body read as JSON. Large bodies are
// read off the main thread, so that a long reply never stalls the window: on the net layer's
// one worker thread, one after another in the order they arrived (see ReplyWorker).
enum class BodyAs { Bytes, Json };

using Completion = std::function<void(const HttpResponse&)>;

// Reads a body as JSON in place of readJsonTree (nothing when it is not JSON), so that a caller
// can take a long reply apart as it is read; see JsonMemberStream.h. The body comes in the
// pieces it arrived in, for the reader to give back as it goes. It runs where the JSON reading
// would: on a worker thread for a large body.
using BodyReader = std::function<std::optional<nlohmann::json>(ReplyBody& body)>;

struct MultipartPart {
    QByteArray name;                  // form field name, e.g. "file"
    QByteArray data;
    QString fileName;                 // empty for a text part
    QByteArray contentType;           // e.g. "image/*"; empty for a text part
};

// One HTTP session over QNetworkAccessManager. Replies come back on the main thread, exactly one
// completion per request. Each POST goes out once: a connection lost before the reply fails it
// as a transport error, and nothing is sent again (the peer may have acted on it). A GET is Qt's
// own, through the shared cache; Qt may send one again when its connection closed before any
// reply, and the caller still hears once. TLS verification stays on. Redirects are followed only
// within the request's origin (scheme, host and port), and a POST's only on 307 and 308, which
// keep its method and body; any other fails as a transport error before anything is sent. The body is read as it arrives, through a bounded buffer, and
// a reply fails as soon as it grows past the cap, with a declared length or without. A session destroyed with
// requests in flight completes each of them with a transport error on a later turn of the event
// loop.
class HttpSession : public QObject {
    Q_OBJECT
public:
    // For GET, through the shared cache (see installSharedCache). UseProtocol: as the reply's
    // headers say (a fresh copy is used, a stale one with a validator is asked after: 304);
    // ReturnCacheElseLoad: any stored copy, fresh or not, else the network; ReloadIgnoringCache:
    // the network always.
    enum class CachePolicy { UseProtocol, ReturnCacheElseLoad, ReloadIgnoringCache };

    explicit HttpSession(QObject* parent = nullptr);
    ~HttpSession() override;
    static HttpSession& shared();

    // A request fails as a transport error when no byte moves for this long (default 60 s);
    // values that are not positive are ignored.
    void setTimeout(double seconds);
    double timeout() const;
    void setCachePolicy(CachePolicy policy);
    void setMaxBodySize(qint64 bytes);          // larger replies fail as transport errors; default 32 MiB

    // Form body: every key and value percent-encoded as UTF-8 ("+", "&", "=" included).
    void postForm(const QUrl& url, const nlohmann::json& parameters, Completion done,
                  const Headers& headers = {}, BodyAs as = BodyAs::Bytes);
    // The same, the body read by `reader`.
    void postForm(const QUrl& url, const nlohmann::json& parameters, BodyReader reader,
                  Completion done, const Headers& headers = {});
    // Compact JSON body, Content-Type application/json.
    void postJson(const QUrl& url, const nlohmann::json& body, Completion done,
                  const Headers& headers = {}, BodyAs as = BodyAs::Bytes);
    // The same, the body read by `reader`.
    void postJson(const QUrl& url, const nlohmann::json& body, BodyReader reader, Completion done,
                  const Headers& headers = {});
    // `maxBody`, when positive, caps this reply in place of the session's cap.
    void postMultipart(const QUrl& url, const std::vector<MultipartPart>& parts, Completion done,
                       const Headers& headers = {}, BodyAs as = BodyAs::Bytes, qint64 maxBody = 0);
    void get(const QUrl& url, Completion done, const Headers& headers = {});

    // Requests started and not yet completed.
    int inFlight() const;

    // application/x-www-form-urlencoded of a JSON object's entries. Strings as they are,
    // integers and fractions in decimal, booleans as 1/0, null as empty, arrays as key[]=v,
    // objects as key[sub]=v.
    static QByteArray formEncode(const nlohmann::json& parameters);

    // The process-wide URL cache, used by every session: `diskBytes` on disk under `dir`. Only
    // GET replies are stored (Qt never caches POST), each only if the disk took it whole, and
    // there is no memory tier, so `memoryBytes` is not used.
    static void installSharedCache(qint64 memoryBytes, qint64 diskBytes, const QString& dir);
    // Trusts these CA certificates in addition to the system's (tests' own CA).
    static void addTrustedCaCertificates(const QList<QSslCertificate>& certificates);

    // Bodies larger than this are read as JSON on a worker thread.
    static constexpr qsizetype offThreadParseBytes = 256 * 1024;

private:
    struct Impl;
    Impl* d;
};

// Reads a reply body as JSON, allowing a top-level scalar. Nothing when the body is not JSON
// (empty, HTML, truncated, invalid UTF-8, or nested deeper than 512 levels), or when its tree
// would take more than kMaxReplyTreeBytes (see readJsonTree).
std::optional<nlohmann::json> parseJsonFragment(const QByteArray& body);

} // namespace net
