#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// The server's answer to one request: its code, its message and the whole reply dictionary
// from which the caller decodes its records.
struct AppResponse {
    std::optional<QString> msg;
    qint64 code = 0;
    Json json;

    // Nothing when the dictionary is empty or has no usable "code" (an integer, or a text that
    // is a decimal integer within 64 bits).
    static std::optional<AppResponse> from(Json dictionary);
};

using Failure = std::function<void(qint64 code, const QString& message)>;
// What a list request gives its caller: the decoded rows, which a caller that keeps them moves
// out of the vector rather than copying them (see postList).
template <class T>
using ListSuccess = std::function<void(std::vector<T>&)>;
using Success = std::function<void(const AppResponse& response)>;

inline const QString kNetworkErrorMessage = QStringLiteral("网络错误!");
inline const QString kReplyErrorMessage = QStringLiteral("返回数据错误");
inline const QString kDecodeErrorMessage = QStringLiteral("数据错误!!!");

// Turns one reply of the application server into exactly one call of `success` (code 1) or
// `failure`. `reply` is the parsed body, or nothing after a transport failure or a body that is
// not JSON. Code 9 also marks the session signed out (islogin "false"); the token stays.
// `dispose`, when given, receives the reply's value once the callback has returned, for a long
// reply to be taken apart off the main thread; otherwise it is dropped here.
using ReplyDisposal = std::function<void(Json&& value)>;
void handleResponse(std::optional<Json> reply, const Failure& failure, const Success& success,
                    const ReplyDisposal& dispose = {});

// The lock server's twin: success is code 200, and code 9 means nothing special.
void handleLockResponse(std::optional<Json> reply, const Failure& failure,
                        const Success& success);

// Reply parsers: decode a record from the whole reply dictionary, or a list from the array under
// `key`, and report a failed decode as -1 "数据错误!!!".
template <Record T>
void parseRecord(const AppResponse& response, const Failure& failure,
                 const std::function<void(const T&)>& success)
{
    std::optional<T> record;
    if (response.json.is_object() && !response.json.empty())
        record = decodeModel<T>(response.json);
    if (!record)
        return failure(-1, kDecodeErrorMessage);
    success(*record);
}

template <Record T>
void parseList(const AppResponse& response, const char* key, const Failure& failure,
               const ListSuccess<T>& success)
{
    std::optional<std::vector<T>> list;
    if (response.json.is_object()) {
        const auto it = response.json.find(key);
        if (it != response.json.end())
            list = decodeModelList<T>(*it);
    }
    if (!list)
        return failure(-1, kDecodeErrorMessage);
    success(*list);
}

} // namespace app
