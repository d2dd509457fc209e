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

} // namespace app
