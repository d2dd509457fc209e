#include "app/core/Request.h"

#include "app/core/DeviceModel.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpSession.h"
#include "platform/net/ReleaseOffMainThread.h"

namespace app {

namespace {

enum class Encoding { form, json };

// The whole reply as a JSON tree, for the requests that read it untyped: nothing when the body
// is not JSON, or when its tree would pass the budget (as a reply too large to be read).
std::optional<Json> readTree(net::ReplyBody& body)
{
    return net::readJsonTree(body, detail::kTreeBudget);
}

void request(Encoding encoding, const QString& path, Json parameters, Success success,
             Failure failure, ReplyReader reader = {})
{
    if (!reader)
        reader = readTree;
    const QString base = baseURL();
    if (base.isEmpty()) {
        platform::log::warning(QStringLiteral("no server address: set \"%1\" in %2 or with --set %1=HOST")
                                   .arg(missingServerSetting(), platform::Settings::userFilePath()));
        // Failures arrive on a later turn, as they would from the network.
        platform::MainQueue::main().runAsync([failure = std::move(failure)] { failure(-2, kNetworkErrorMessage); });
        return;
    }
    const QUrl url(base + path);
    const Json body = requestParameters(std::move(parameters));
    auto done = [success = std::move(success), failure = std::move(failure)](const net::HttpResponse& reply) {
        std::optional<Json> value;
        if (!reply.transportError)
            value = std::move(reply.json);
        // A long reply's tree is taken apart off the main thread once the caller is done with it,
        // as long as it took to build.
        ReplyDisposal dispose;
        if (reply.large) {
            dispose = [](Json&& tree) { net::releaseTreeOffMainThread(std::move(tree)); };
        }
        handleResponse(std::move(value), failure, success, dispose);
    };
    auto& session = net::HttpSession::shared();
    if (encoding == Encoding::form)
        session.postForm(url, body, std::move(reader), std::move(done));
    else
        session.postJson(url, body, std::move(reader), std::move(done));
}

} // namespace

Json requestParameters(Json parameters)
{
    if (!parameters.is_object())
        parameters = Json::object();
    parameters["PhoneAppType"] = "ios";
    parameters["PhoneDeviceBrand"] = "Apple";
    parameters["PhoneSystemModel"] = deviceModelName().toStdString();
    parameters["PhoneSystemDevice"] = platform::DeviceInfo::deviceName().toStdString();
    parameters["PhoneSystemVersion"] = platform::DeviceInfo::systemVersion().toStdString();
    parameters["verson"] = "ios";
    return sessionParameters(std::move(parameters));
}

Json sessionParameters(Json parameters)
{
    if (!parameters.is_object())
        parameters = Json::object();
    const User& user = User::shared();
    if (!parameters.contains("mobile") && user.mobile())
        parameters["mobile"] = user.mobile()->toStdString();
    if (!parameters.contains("token") && user.token())
        parameters["token"] = user.token()->toStdString();
    return parameters;
}

void requestFormEncoded(const QString& path, HTTPMethod, Json parameters, Success success,
                        Failure failure)
{
    request(Encoding::form, path, std::move(parameters), std::move(success), std::move(failure));
}

void requestFormEncoded(const QString& path, HTTPMethod, Json parameters, ReplyReader reader,
                        Success success, Failure failure)
{
    request(Encoding::form, path, std::move(parameters), std::move(success), std::move(failure),
            std::move(reader));
}

void requestJSONEncoded(const QString& path, HTTPMethod, Json parameters, Success success,
                        Failure failure)
{
    request(Encoding::json, path, std::move(parameters), std::move(success), std::move(failure));
}

void requestJSONEncoded(const QString& path, HTTPMethod, Json parameters, ReplyReader reader,
                        Success success, Failure failure)
{
    request(Encoding::json, path, std::move(parameters), std::move(success), std::move(failure),
            std::move(reader));
}

namespace detail {

Json replyOutline(JsonElement root, std::string_view member)
{
    if (!root.is_object())
        return Json();
    Json outline = Json::object();
    for (auto [key, value] : simdjson::dom::object(root)) {
        Json& slot = outline[std::string(key)];
        // A container there is neither a code nor a message, and is never built as a tree.
        if ((key == "code" || key == "msg") && !value.is_array() && !value.is_object())
            slot = net::JsonDocument::toJson(value);
        else if (key == member && value.is_array())
            slot = Json::array();
        else
            slot = nullptr;
    }
    return outline;
}

} // namespace detail

} // namespace app
