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
    OA_FIELDS(QueryUsername, OA_FIELD(username), OA_FIELD(code), OA_FIELD(msg))
};

// Posts "/main/appusername" with "mobile"; a code-1 reply that does not decode fails with
// -1 "数据错误!!!".
void queryUsername(const QString& mobile, std::function<void(const QueryUsername&)> success,
                   Failure failure);

} // namespace app
