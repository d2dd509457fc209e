#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>

namespace app {

// The reply of a form kind's create request, read from the top level of the reply. Every kind
// reads its create reply by one rule: the values its own record names are read strictly (a
// value of another type than text fails the reply), and nothing else is read at all.
//
// FormCreateReply is the record of the kinds whose server may refuse a form over the
// applicant's limit: `sign` "0" means the form was not filed (the kinds that ask for a second
// sending read it; the others ignore it).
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

// The record of the kinds whose server files every form it accepts: the same five values, and
// no `sign`. Whatever such a server puts under "sign" (a number included), the form has been
// filed and is reported as filed. It is a FormCreateReply whose `sign` stays empty, so the
// kit's filing alert takes it as it is.
struct PlainCreateReply : FormCreateReply {
    static auto fields()
    {
        // The members are FormCreateReply's; each is read as a field of this record.
        const auto read = [](const char* key, std::optional<QString> PlainCreateReply::*member) {
            return field(key, member);
        };
        return std::make_tuple(read("db", &PlainCreateReply::db), read("docid", &PlainCreateReply::docid),
                               read("frmname", &PlainCreateReply::frmname), read("frmno", &PlainCreateReply::frmno),
                               read("server", &PlainCreateReply::server));
    }
};

} // namespace app
