#pragma once

#include "app/core/AppResponse.h"
#include "platform/net/JsonMemberStream.h"

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class HTTPMethod { post };

// The two roads to the application server. Both add the device parameters (replacing the
// caller's), then the session's "mobile" and "token" where the caller gave none, post to
// baseURL() + path, and hand the reply to handleResponse: exactly one of the callbacks runs, on
// the main thread. No request is retried and the HTTP status plays no part.
void requestFormEncoded(const QString& path, HTTPMethod method, Json parameters, Success success,
                        Failure failure);
void requestJSONEncoded(const QString& path, HTTPMethod method, Json parameters, Success success,
                        Failure failure);

// The form road, the reply's body read by `reader` in place of the usual JSON reading (on a
// worker thread when it is large), so that a long list is taken apart as it is read.
using ReplyReader = std::function<std::optional<Json>(net::ReplyBody& body)>;
void requestFormEncoded(const QString& path, HTTPMethod method, Json parameters,
                        ReplyReader reader, Success success, Failure failure);

// The parameters a request carries: the caller's, then the device's, then the session's.
Json requestParameters(Json parameters);
// The caller's parameters with the session's "mobile" and "token" where the caller gave none.
Json sessionParameters(Json parameters);

// Typed posts (form-encoded): the whole reply decoded as one record, or the array under `key`
// as a list; a reply that does not decode fails with -1 "数据错误!!!".
//     postRecord<QueryUsername>("/main/appusername", {{"mobile", m}}, onName, failure);
//     postList<Notice>("/main/notices", params, "checkitems", onNotices, failure);
template <Record T>
void postRecord(const QString& path, Json parameters, std::function<void(const T&)> success,
                Failure failure)
{
    requestFormEncoded(
        path, HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            parseRecord<T>(response, failure, success);
        },
        failure);
}

// The same with the parameters posted as a JSON body (the create requests of the forms).
//     postJSONRecord<FormCreateReply>("/notesPallet/notescreatePallet", body, onCreated, failure);
template <Record T>
void postJSONRecord(const QString& path, Json parameters, std::function<void(const T&)> success,
                    Failure failure)
{
    requestJSONEncoded(
        path, HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            parseRecord<T>(response, failure, success);
        },
        failure);
}

namespace detail {

// A list decoded element by element as its reply is read (on a worker thread for a long one),
// never held as one JSON tree. Only the member's last value counts, as in the reply dictionary.
template <Record T>
struct StreamedList {
    std::vector<T> items;
    bool array = false;       // the member's last value is an array
    bool failed = false;      // an element of it is null or does not decode

    net::MemberSink sink()
    {
        return {[this](bool isArray, std::size_t count) {
                    items = {};
                    array = isArray;
                    failed = false;
                    items.reserve(count);
                },
                [this](Json&& element) {
                    if (!array || failed)
                        return;
                    T item{};
                    if (element.is_null() || !decoding::Value<T>::read(element, item)) {
                        failed = true;
                        items = {};
                        return;
                    }
                    items.push_back(std::move(item));
                }};
    }
};

} // namespace detail

// Decodes like parseList: every element must decode, or the reply fails with -1 "数据错误!!!".
template <Record T>
void postList(const QString& path, Json parameters, const char* key,
              std::function<void(const std::vector<T>&)> success, Failure failure)
{
    auto list = std::make_shared<detail::StreamedList<T>>();
    ReplyReader reader = [list, key = std::string(key)](net::ReplyBody& body) {
        auto value = net::readStreamingMember(body, key, list->sink());
        if (!value)
            list->items = {};   // not JSON after all: drop what was decoded, on the reading thread
        return value;
    };
    requestFormEncoded(
        path, HTTPMethod::post, std::move(parameters), std::move(reader),
        [list, key, success = std::move(success), failure](const AppResponse& response) mutable {
            // The member itself reads as an empty array when its elements went to the list.
            const bool decoded = response.json.is_object() && response.json.contains(key)
                && list->array && !list->failed;
            // The records are taken apart off the main thread once the caller has them.
            auto mine = std::exchange(list, nullptr);
            if (decoded)
                success(mine->items);
            else
                failure(-1, kDecodeErrorMessage);
            net::releaseOffMainThread(std::move(mine));
        },
        failure);
}

} // namespace app
