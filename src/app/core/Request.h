#pragma once

#include "app/core/AppResponse.h"

#include <QString>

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

// The parameters a request carries: the caller's, then the device's, then the session's.
Json requestParameters(Json parameters);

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

template <Record T>
void postList(const QString& path, Json parameters, const char* key,
              std::function<void(const std::vector<T>&)> success, Failure failure)
{
    requestFormEncoded(
        path, HTTPMethod::post, std::move(parameters),
        [key, success = std::move(success), failure](const AppResponse& response) {
            parseList<T>(response, key, failure, success);
        },
        failure);
}

} // namespace app
