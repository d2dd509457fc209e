#pragma once

#include "app/core/AppResponse.h"

#include <QString>
#include <functional>

namespace app {

// The reply of the user-name lookup by mobile number; all three keys are required.
struct QueryUsername {
    QString username;
    qint64 code = 0;
    QString msg;

    static auto fields()
    {
        using T = QueryUsername;
        return std::make_tuple(field("username", &T::username), field("code", &T::code),
                               field("msg", &T::msg));
    }
};

// Posts "/main/appusername" with "mobile"; a code-1 reply that does not decode fails with
// -1 "数据错误!!!".
void queryUsername(const QString& mobile, std::function<void(const QueryUsername&)> success,
                   Failure failure);

} // namespace app
