#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>

namespace app {

// The reply of every form kind's create request. `sign` "0" means the server did not file the
// form because the applicant's limit is reached (the kinds that ask for a second sending read
// it; the others ignore it).
struct FormCreateReply {
    std::optional<QString> db;
    std::optional<QString> docid;
    std::optional<QString> frmname;
    std::optional<QString> frmno;
    std::optional<QString> server;
    std::optional<QString> sign;

    bool limitReached() const { return sign == QLatin1String("0"); }

    OA_FIELDS(FormCreateReply, OA_FIELD(db), OA_FIELD(docid), OA_FIELD(frmname), OA_FIELD(frmno),
              OA_FIELD(server), OA_FIELD(sign))
};

} // namespace app
