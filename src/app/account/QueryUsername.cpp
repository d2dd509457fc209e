/*
 * Posts the given mobile number to "/main/appusername" and passes the decoded QueryUsername record
 * to `success`, or the error to `failure`.
 */
#include "app/account/QueryUsername.h"

#include "app/core/Request.h"

namespace app {

void queryUsername(const QString& mobile, std::function<void(const QueryUsername&)> success,
                   Failure failure)
{
    postRecord<QueryUsername>(QStringLiteral("/main/appusername"), {{"mobile", mobile.toStdString()}},
                              std::move(success), std::move(failure));
}

} // namespace app
