/*
 * Posts the lock server's three operations as JSON and turns each reply into a record.
 * fetchLockInfo, reportLockRecord and reportLockWork build their JSON bodies and go through
 * lockPost, which appends the path to the base address, adds lockHeaders and hands the reply to
 * parseRecord. lockRequest refuses a URL that is not http or https, replaces a body that is not a
 * JSON object with an empty one, and posts on the lock server's own session. currentLockdata holds
 * one process-wide record that every caller shares.
 */
#include "app/qiesongdian/LockServer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpSession.h"

#include <QUrl>

namespace app {

namespace {

std::string utf8(const QString& text)
{
    // QString::toStdString yields UTF-8, so non-ASCII field values reach the JSON body intact.
    return text.toStdString();
}

template <Record T>
void lockPost(const QString& base, const char* path, Json body,
              std::function<void(const T&)> success, Failure failure)
{
    // failure is captured by copy rather than moved, because both the parse step and the transport
    // path may need to call it.
    lockRequest(base + QLatin1String(path), HTTPMethod::post, std::move(body), lockHeaders(),
                [success = std::move(success), failure](const AppResponse& response) {
                    parseRecord<T>(response, failure, success);
                },
                failure);
}

} // namespace

std::optional<Lockdata>& currentLockdata()
{
    // A function-local static, empty until a caller assigns it; every caller sees the same record.
    static std::optional<Lockdata> record;
    return record;
}

LockHeaders lockHeaders()
{
    // The setting is read on every call, so a changed "lock.uuid" applies to the next request
    // without a restart.
    return {{"uuid", platform::Settings::shared().value(QStringLiteral("lock.uuid")).toUtf8()},
            {"Content-Type", "application/json"}};
}

net::HttpSession& lockServerSession()
{
    // Built once, on the first call, so the limits are set before any request uses the session.
    static net::HttpSession* session = [] {
        auto* s = new net::HttpSession;
        s->setMaxBodySize(64 * 1024);
        s->setTimeout(60);
        return s;
    }();
    return *session;
}

void lockRequest(const QString& url, HTTPMethod, Json parameters, const LockHeaders& headers,
                 Success success, Failure failure)
{
    const QUrl target(url);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        platform::log::warning(QStringLiteral("lock server address refused: not http or https"));
        // The failure is queued rather than called inline, so it never runs before lockRequest
        // returns, the same as a reply from the network.
        platform::MainQueue::main().runAsync([failure] { failure(-2, kNetworkErrorMessage); });
        return;
    }
    if (!parameters.is_object())
        parameters = Json::object();
    const net::Headers sent(headers.begin(), headers.end());
    lockServerSession().postJson(target, parameters,
                                 [success = std::move(success), failure = std::move(failure)](const net::HttpResponse& reply) {
                                     std::optional<Json> value;
                                     // On a transport error value stays empty, and
                                     // handleLockResponse gets nothing to parse.
                                     if (!reply.transportError)
                                         value = net::parseJsonFragment(reply.body);
                                     handleLockResponse(std::move(value), failure, success);
                                 },
                                 sent);
}

void fetchLockInfo(const QString& base, const QString& lockId,
                   std::function<void(const LockResutdata&)> success, Failure failure)
{
    // Only the base address is logged; the lock id and the uuid header stay off the console.
    platform::log::info(QStringLiteral("url==") + base);
    lockPost<LockResutdata>(base, "/lock/getLockInfo", {{"lockId", utf8(lockId)}}, std::move(success),
                            std::move(failure));
}

void reportLockRecord(const QString& base, const LockRecordReport& r,
                      std::function<void(const LocknoneReturnDataModel&)> success, Failure failure)
{
    lockPost<LocknoneReturnDataModel>(base, "/lock/lockRecordReport",
                                      {{"type", utf8(r.type)}, {"state", utf8(r.state)}, {"lockId", utf8(r.lockId)},
                                       {"electricity", utf8(r.electricity)}, {"createUser", utf8(r.createUser)},
                                       {"equipmentName", utf8(r.equipmentName)}, {"equipmentNo", utf8(r.equipmentNo)},
                                       {"workOrder", utf8(r.workOrder)}},
                                      std::move(success), std::move(failure));
}

void reportLockWork(const QString& base, const LockWorkReport& r,
                    std::function<void(const LocknoneReturnDataModel&)> success, Failure failure)
{
    lockPost<LocknoneReturnDataModel>(base, "/lock/workReport",
                                      {{"type", utf8(r.type)}, {"state", utf8(r.state)}, {"lockId", utf8(r.lockId)},
                                       {"systemName", utf8(r.systemName)}, {"equipmentName", utf8(r.equipmentName)},
                                       {"equipmentNo", utf8(r.equipmentNo)}, {"workOrder", utf8(r.workOrder)},
                                       {"phoneModel", utf8(r.phoneModel)}, {"address", utf8(r.address)},
                                       {"remarks", utf8(r.remarks)}, {"operator", utf8(r.operatorName)},
                                       {"keyNumber", utf8(r.keyNumber)}},
                                      std::move(success), std::move(failure));
}

} // namespace app
