#include "app/account/QueryUsername.h"

#include "app/core/Request.h"

namespace app {

void queryUsername(const QString& mobile, std::function<void(const QueryUsername&)> success,
                   Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/main/appusername"), HTTPMethod::post, {{"mobile", mobile.toStdString()}},
        [success, failure](const AppResponse& response) {
            parseRecord<QueryUsername>(response, failure, success);
        },
        failure);
}

} // namespace app
