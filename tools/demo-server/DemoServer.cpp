/*
 * Implements the demo server's shared helpers: the limits it keeps on clients, the JSON replies
 * and refusals its routes send, typed reads of bodies and form fields that throw BadBody on
 * anything out of bounds, and the registry subsystems add their routes to. Subsystems register
 * during static initialisation through registerSubsystem; installAll later runs every
 * registration, in name order, against one Context. Context::handle wraps each route so a request
 * from a session signed in elsewhere gets code 9 before the route's own handler runs.
 */
#include "DemoServer.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <string>

#include <sys/resource.h>

namespace demo {

namespace {

std::map<std::string, Registration>& registry()
{
    // A function-local static is constructed on first use, so registrations run from other files'
    // static initialisers find it ready whatever their order.
    static std::map<std::string, Registration> all;
    return all;
}

} // namespace

int defaultMaxConnections()
{
    rlimit limit{};
    // Failure or no limit gives 1000; otherwise 64 descriptors are kept back and the result is
    // clamped to 8..1000: 1024 gives 960, 100 gives 36 and 50 gives 8.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1000;
    return int(std::clamp<rlim_t>(limit.rlim_cur > 64 ? limit.rlim_cur - 64 : 0, 8, 1000));
}

support::ServerLimits serverLimits()
{
    support::ServerLimits limits;
    limits.maxHeadBytes = 64 * 1024;
    limits.maxHeadFields = 100;
    limits.maxBodyBytes = kMaxBodyBytes;
    limits.maxPendingBytes = kMaxPendingBytes;
    limits.maxOwedBytes = kMaxOwedBytes;
    limits.maxOwedTotal = kMaxOwedTotal;
    limits.headTimeoutMs = 5000;
    limits.idleTimeoutMs = 15000;
    limits.maxConnections = defaultMaxConnections();
    // What one read of a connection brings: what passes a limit is seen this soon. And what the
    // system holds of a reply its client has not read: it would otherwise take megabytes for
    // each connection, outside every bound kept here.
    limits.receiveBufferBytes = 256 * 1024;
    limits.sendBufferBytes = 256 * 1024;
    return limits;
}

Reply refusal(support::Refusal why)
{
    using support::Refusal;
    // Any reason not named here gets the malformed-request message; the HTTP status comes from
    // statusOf.
    const char* message = why == Refusal::TooLarge             ? "请求过大"
                          : why == Refusal::TooManyConnections ? "连接过多"
                          : why == Refusal::Busy               ? "服务器繁忙"
                                                               : "请求格式错误";
    return {support::statusOf(why), QByteArray::fromStdString(Json({{"code", 0}, {"msg", message}}).dump()), {}};
}

Json sample(const QString& subsystem, const QString& name)
{
    QFile file(QStringLiteral(":/demo/%1/%2").arg(subsystem, name));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    // Parsing without exceptions yields a discarded value for broken JSON, which is turned into an
    // empty object like a missing file.
    Json value = Json::parse(file.readAll().toStdString(), nullptr, false);
    return value.is_discarded() ? Json::object() : value;
}

Reply json(const Json& body)
{
    return {200, QByteArray::fromStdString(body.dump()), {}};
}

Reply ok(const char* message)
{
    return json({{"code", 1}, {"msg", message}});
}

Reply refused(const char* message, int code)
{
    return json({{"code", code}, {"msg", message}});
}

namespace {

// Whether JSON text nests no deeper than `limit` arrays and objects. The parser would take any
// depth, but copying, printing and freeing the value recurse once a level: a body of a hundred
// thousand "[" would overflow the stack.
bool withinDepth(const QByteArray& text, int limit)
{
    int depth = 0;
    bool inString = false;
    // Brackets are counted, not matched, and only outside strings; a backslash skips the next
    // character, so an escaped quote does not end the string. In ["[["] the depth reaches only 1.
    // Whether the text is valid JSON is left to the parser.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

Json parseLimited(const QByteArray& text)
{
    // Too deep returns the same discarded value as unparseable text, so callers treat both as not
    // JSON.
    if (!withinDepth(text, kMaxJsonDepth))
        return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

Json bodyJson(const Request& request)
{
    Json body = parseLimited(request.body);
    // Arrays, scalars and discarded values all throw, so handlers only ever see an object.
    if (!body.is_object())
        throw BadBody();
    return body;
}

QString field(const Request& request, const char* key)
{
    return request.form().value(QString::fromLatin1(key));
}

QString keptField(const Request& request, const char* key)
{
    QString value = field(request, key);
    // Measured in UTF-8 bytes, not characters: 400 three-byte CJK characters make 1200 bytes and
    // throw.
    if (std::size_t(value.toUtf8().size()) > kMaxTextBytes)
        throw BadBody();
    return value;
}

QString digitsField(const Request& request, const char* key)
{
    QString value = field(request, key);
    // An empty or absent field passes as ""; a sign, space or decimal point throws.
    for (const QChar c : value)
        if (c < u'0' || c > u'9')
            throw BadBody();
    return value;
}

std::string bodyText(const Json& body, const char* key)
{
    if (!body.is_object())
        throw BadBody();
    const auto it = body.find(key);
    // An explicit null reads as absent.
    if (it == body.end() || it->is_null())
        return {};
    if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxTextBytes)
        throw BadBody();
    return it->get<std::string>();
}

std::string requiredText(const Json& body, const char* key)
{
    // Checked before bodyText, which would return "" for an absent key; a present null still
    // returns "".
    if (!body.is_object() || !body.contains(key))
        throw BadBody();
    return bodyText(body, key);
}

Reply badBody()
{
    return refused("请求格式错误");
}

QString at(const char* path)
{
    return QStringLiteral("/NotesAPI") + QLatin1String(path);
}

void Context::handle(const char* path, Handler handler, ReplyBound bound)
{
    // Captures the shared pointer rather than the function, so a check assigned after routes are
    // installed still applies; an empty function lets every request through.
    server.handle(at(path), [elsewhere = signedInElsewhere, handler = std::move(handler)](const Request& request) {
        if (*elsewhere && (*elsewhere)(request))
            return refused("账号在其他设备登录", 9);
        return handler(request);
    }, std::move(bound));
}

void Context::replyJson(const char* path, const Json& body)
{
    handle(path, [body](const Request&) { return json(body); });
}

bool registerSubsystem(const char* name, Registration registration)
{
    // A second registration under the same name replaces the first; returning true lets the macro
    // initialise a bool with it.
    registry()[name] = std::move(registration);
    return true;
}

void installAll(Context& context)
{
    // The map iterates in key order, so subsystems install in name order.
    for (auto& [name, registration] : registry())
        registration(context);
}

} // namespace demo
