/*
 * Turns directory records into cache JSON, posts the directory request on a session of its own,
 * and decodes the reply's employee list. requestDirectory gives handleResponse a wrapped failure,
 * so code 9 clears the stored token before the caller's failure runs. parseDirectory is separate
 * and reads "checkitems" from a response that has already been decoded.
 */
#include "app/contacts/AddressBook.h"

#include "app/core/Request.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpSession.h"

namespace app {

QByteArray encodeAddressBooks(const std::vector<AddressBook>& list)
{
    // The shared encoder's objects sort their keys; the cache keeps the record's own order.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const AddressBook& record : list) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // The fold walks the field descriptors in fields() order, which is the key order written.
        // An absent optional writes no key at all, so a record with no values encodes as {}.
        std::apply(
            [&](const auto&... f) {
                ((record.*f.member ? void(object[f.key] = (record.*f.member)->toStdString()) : void()), ...);
            },
            AddressBook::fields());
        array.push_back(std::move(object));
    }
    return QByteArray::fromStdString(array.dump());
}

Json directoryParameters(Json parameters)
{
    // The session's values are merged first and "verson" is set after, so it ends up "ios" even
    // when the caller passed its own.
    parameters = sessionParameters(std::move(parameters));
    parameters["verson"] = "ios";
    return parameters;
}

std::unique_ptr<net::HttpSession> requestDirectory(const DirectoryRequest& request, Success success,
                                                   Failure failure)
{
    auto session = std::make_unique<net::HttpSession>();
    session->setTimeout(request.timeoutSeconds);
    // With loadCached true, a stored reply may answer without a network trip.
    session->setCachePolicy(request.loadCached ? net::HttpSession::CachePolicy::ReturnCacheElseLoad
                                               : net::HttpSession::CachePolicy::ReloadIgnoringCache);
    platform::log::info(QStringLiteral("config.url = ") + baseURL());
    auto done = [success = std::move(success), failure = std::move(failure)](const net::HttpResponse& reply) {
        std::optional<Json> value;
        // On a transport error, handleResponse gets an empty value and no body.
        if (!reply.transportError)
            value = std::move(reply.json);
        // Stands in for the caller's failure: every code still reaches the caller unchanged, and
        // code 9 first clears the token.
        const Failure signedOut = [&failure](qint64 code, const QString& message) {
            // These requests are the ones whose code 9 also forgets the token.
            if (code == 9)
                User::shared().setToken(std::nullopt);
            failure(code, message);
        };
        handleResponse(std::move(value), signedOut, success);
    };
    // A directory runs to megabytes: read as JSON off the main thread.
    session->postForm(QUrl(baseURL() + request.path), directoryParameters(request.parameters),
                      std::move(done), {}, net::BodyAs::Json);
    return session;
}

void parseDirectory(const AppResponse& response, const Failure& failure,
                    const std::function<void(std::vector<AddressBook>)>& success)
{
    std::optional<std::vector<AddressBook>> list;
    const auto it = response.json.find("checkitems");
    // A missing "checkitems" key and a failed decode both leave list empty and take the same
    // failure path.
    if (it != response.json.end())
        list = decodeModelList<AddressBook>(*it);
    if (!list)
        return failure(-1, kDecodeErrorMessage);
    success(std::move(*list));
}

} // namespace app
