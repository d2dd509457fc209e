#pragma once

// The stand-in application server's shared pieces. Each subsystem has one source file here and
// one folder of sample JSON under samples/<subsystem>/; the file registers its routes with
// OA_DEMO_SUBSYSTEM, so adding a subsystem touches no other file.

#include "httpserver/TestServer.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace demo {

using Json = nlohmann::json;
using Request = support::RecordedRequest;
using Reply = support::TestReply;

// What the server takes in and keeps, so that a server left running, or sent hostile bodies,
// stays small. The client's largest body is one photo: a JPEG at half quality of a picture the
// image reader decodes whole (at most 32 megapixels), a few MiB; its longest text is 45
// characters.
inline constexpr qint64 kMaxBodyBytes = qint64(8) << 20;
// The largest reply: a photo uploaded here and served back is less than one body, but a list of
// the forms kept of a kind is larger at its most, about 9.3 MB (100 trip extensions whose every
// text is 1 KiB of control characters, which JSON writes as six bytes each). A connection may be
// owed twice the largest reply, written and not yet taken by its client; past it, its further
// requests are not read until it has taken some.
inline constexpr qint64 kMaxReplyBytes = qint64(10) << 20;
inline constexpr qint64 kMaxOwedBytes = 2 * kMaxReplyBytes;
// What all connections may be owed together: past it, only connections owed nothing have their
// requests read (a photo served to many is one copy, shared, however many are owed it).
inline constexpr qint64 kMaxOwedTotal = qint64(128) << 20;
// Requests still being read hold at most this together.
inline constexpr qint64 kMaxPendingBytes = qint64(32) << 20;
inline constexpr std::size_t kMaxTextBytes = 1024;     // one text member or kept form field
inline constexpr int kMaxJsonDepth = 16;               // nesting of a JSON body
inline constexpr std::size_t kKeptPerKind = 100;       // created forms (or uploads) of a kind
inline constexpr qint64 kKeptPhotoBytes = qint64(64) << 20;   // the uploaded photos together

// The connections held at once by default: up to 1000, leaving 64 descriptors of the process's
// limit for everything else.
int defaultMaxConnections();
// The limits the demo's server keeps on its clients (the head and idle timeouts and the
// connections held are the defaults of its command line).
support::ServerLimits serverLimits();
// The reply to a request the server refuses: 400 (it cannot be read one way), 413 (too large),
// 503 (too many connections, or all of them owed too much: busy).
Reply refusal(support::Refusal why);

// A sample file: samples/<subsystem>/<name> (an empty object when it is missing or broken).
Json sample(const QString& subsystem, const QString& name);

Reply json(const Json& body);
Reply ok(const char* message = "ok");
Reply refused(const char* message, int code = 0);

// A request body the typed reads below cannot take: not an object, nested too deep, a member of
// the wrong type or too long. The server answers it with the refusal of a malformed request
// (badBody(), "请求格式错误"), whichever route it reached.
struct BadBody : std::runtime_error {
    BadBody() : std::runtime_error("bad body") {}
};
Reply badBody();

// The JSON object of a request body, read with a nesting limit; anything else throws BadBody.
Json bodyJson(const Request& request);
// JSON text read with the same nesting limit; a discarded value when it is not JSON.
Json parseLimited(const QByteArray& text);
// A text member of a JSON body: "" when absent or null; another type or a text over
// kMaxTextBytes throws BadBody.
std::string bodyText(const Json& body, const char* key);
// A text member every body of its route carries: absent also throws BadBody.
std::string requiredText(const Json& body, const char* key);
// A form field of the request ("" when absent). What a request only looks up is read whole
// (the body is bounded); what the server keeps is read with keptField.
QString field(const Request& request, const char* key);
// A form field the server keeps: one over kMaxTextBytes throws BadBody.
QString keptField(const Request& request, const char* key);
// A form field that is a number written in ASCII digits ("" when absent); anything else throws
// BadBody.
QString digitsField(const Request& request, const char* key);
// "/NotesAPI" + path.
QString at(const char* path);

using Handler = std::function<Reply(const Request&)>;
// At least the size of the body a handler would build, told without building it (JsonBound.h):
// past the total of what connections are owed, a reply too large to be sent then is refused
// before it is built.
using ReplyBound = support::TestServer::ReplyBound;

// What a subsystem's registration gets: the server and the options of this run.
struct Context {
    support::TestServer& server;
    quint16 port;
    // Whether a request comes from a session that has since signed in on another device (the
    // account routes say which, from the session the request carries); such a request gets
    // code 9 from every application route.
    std::shared_ptr<std::function<bool(const Request&)>> signedInElsewhere =
        std::make_shared<std::function<bool(const Request&)>>();

    // The base address the client reaches this server under ("http://127.0.0.1:PORT").
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    // An application route under "/NotesAPI": refused with code 9 to a session signed in
    // elsewhere. Sign-in itself, and the pages and pictures the replies link to, are
    // registered on the server directly.
    void handle(const char* path, Handler handler, ReplyBound bound = {});
    void replyJson(const char* path, const Json& body);
};

using Registration = std::function<void(Context&)>;

// Adds a subsystem's routes to the list the server installs at start-up, in name order.
bool registerSubsystem(const char* name, Registration registration);
void installAll(Context& context);

} // namespace demo

#define OA_DEMO_SUBSYSTEM(name, function)                                                         \
    namespace {                                                                                   \
    const bool registered_##name = ::demo::registerSubsystem(#name, function);                   \
    }
