#include "app/core/ZuofeiForm.h"

#include "app/core/Request.h"

namespace app {

void parseZuofeiForm(const AppResponse& response, const Failure& failure,
                     const std::function<void(const ZuofeiForm&)>& success)
{
    // Decodes the whole dictionary as it is: a reply naming neither field still gives a target,
    // whose two fields are then sent as empty texts.
    const auto target = decodeModel<ZuofeiForm>(response.json);
    if (!target)
        return failure(-1, kDecodeErrorMessage);
    success(*target);
}

void requestVoidForm(const ZuofeiForm& target, const QString& formNumber,
                     std::function<void(const ZuofeiForm&)> success, Failure failure)
{
    // "fromno" is the server's spelling.
    Json parameters = {{"server", target.server.value_or(QString()).toStdString()},
                       {"db", target.db.value_or(QString()).toStdString()},
                       {"fromno", formNumber.toStdString()}};
    requestJSONEncoded(
        kVoidFormPath, HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            parseVoidFormReply(response, failure, success);
        },
        failure);
}

} // namespace app
