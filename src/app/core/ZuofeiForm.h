#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>

namespace app {

// The Notes database and server that a returned-form list names at its top level; voiding a
// returned form sends both back.
struct ZuofeiForm {
    std::optional<QString> db;
    std::optional<QString> server;

    static auto fields()
    {
        return std::make_tuple(field("db", &ZuofeiForm::db), field("server", &ZuofeiForm::server));
    }
};

// Decodes the whole reply into a ZuofeiForm, or fails with -1 "数据错误!!!". Shared by the
// void-target load and the void request of every returned-form list.
void parseZuofeiForm(const AppResponse& response, const Failure& failure,
                     const std::function<void(const ZuofeiForm&)>& success);
inline void parseVoidTargetReply(const AppResponse& response, const Failure& failure,
                                 const std::function<void(const ZuofeiForm&)>& success)
{
    parseZuofeiForm(response, failure, success);
}
inline void parseVoidFormReply(const AppResponse& response, const Failure& failure,
                               const std::function<void(const ZuofeiForm&)>& success)
{
    parseZuofeiForm(response, failure, success);
}

// Voids a returned form: posts JSON {"server", "db", "fromno"} to "/notesccd/notessetzuofei"
// (absent values as empty texts) and decodes the reply like a void target.
inline const QString kVoidFormPath = QStringLiteral("/notesccd/notessetzuofei");
void requestVoidForm(const ZuofeiForm& target, const QString& formNumber,
                     std::function<void(const ZuofeiForm&)> success, Failure failure);

} // namespace app
