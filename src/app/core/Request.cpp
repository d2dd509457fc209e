#include "app/core/Request.h"

#include "app/core/DeviceModel.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpSession.h"
#include "platform/net/JsonMemberStream.h"

namespace app {

namespace {

enum class Encoding { form, json };

// What the tree of `value` takes once built, as its layout tells: a slot per value, and a block
// for each object, array and text, an object holding a node with its key per member. Added to
// `cost`; false as soon as the total passes `budget`.
bool addTreeCost(JsonElement value, std::size_t budget, std::size_t& cost)
{
    constexpr std::size_t kBlock = 16;       // what the allocator adds to each block
    constexpr std::size_t kNodeLinks = 32;   // an object member's node, besides its key and value
    cost += sizeof(Json);
    switch (value.type()) {
    case simdjson::dom::element_type::OBJECT:
        cost += kBlock + sizeof(Json::object_t);
        for (auto [key, member] : simdjson::dom::object(value)) {
            cost += kBlock + kNodeLinks + sizeof(std::string) + key.size();
            if (cost > budget || !addTreeCost(member, budget, cost))
                return false;
        }
        break;
    case simdjson::dom::element_type::ARRAY:
        cost += kBlock + sizeof(Json::array_t);
        for (JsonElement element : simdjson::dom::array(value)) {
            if (!addTreeCost(element, budget, cost))
                return false;
        }
        break;
    case simdjson::dom::element_type::STRING:
        cost += kBlock + sizeof(std::string) + std::string_view(value).size();
        break;
    default:
        break;
    }
    return cost <= budget;
}

// The whole reply as a JSON tree, for the requests that read it untyped: nothing when the body
// is not JSON, or when its tree would pass the budget (as a reply too large to be read).
std::optional<Json> readTree(net::ReplyBody& body)
{
    const std::size_t budget = detail::treeBudget(std::size_t(body.size()));
    net::JsonDocument document;
    if (!document.read(body))
        return std::nullopt;
    std::size_t cost = 0;
    if (!addTreeCost(document.root(), budget, cost))
        return std::nullopt;
    return document.takeJson();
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
            dispose = [](Json&& tree) {
                net::releaseOffMainThread(std::make_shared<const Json>(std::move(tree)));
            };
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
        if (key == "code" || key == "msg")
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
