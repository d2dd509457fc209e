#pragma once

#include "app/core/AppResponse.h"

#include <QString>

namespace app {

// The signed-in user's part of a create body, which every form kind sends under these keys
// ("username", "empno", "costCenter", "ou1", "ou2"); absent values are sent as empty text.
struct CreateSession {
    QString username;
    QString empno;        // the session's jobnumber
    QString costCenter;   // the session's dept
    QString ou1;
    QString ou2;

    static CreateSession current();
    // The five values under their keys, added to `body` (a kind's own keys stay).
    Json addTo(Json body) const;
};

} // namespace app
