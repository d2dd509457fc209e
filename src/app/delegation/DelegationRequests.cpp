/*
 * Sends the three agent-settings requests. The two fetches go through postRecord, which posts a
 * parameter object and decodes the reply as the named record. The save instead encodes the whole
 * values record as the JSON body and decodes the reply as a SetAgentResponse.
 */
#include "app/delegation/DelegationRequests.h"

#include "app/core/Request.h"

namespace app {

void fetchAgentCompanies(std::function<void(const QueryCompany&)> success, Failure failure)
{
    // An empty JSON object is posted rather than null, so the body is still an object.
    postRecord<QueryCompany>(QStringLiteral("/notesdlr/checkDLRCompany"), Json::object(),
                             std::move(success), std::move(failure));
}

void fetchAgentSettings(const QString& username, const QString& company, const QString& usercompany,
                        std::function<void(const CheckDLRForApplyManResponse&)> success,
                        Failure failure)
{
    Json parameters = Json::object();
    parameters["username"] = username.toStdString();
    parameters["company"] = company.toStdString();
    parameters["usercompany"] = usercompany.toStdString();
    postRecord<CheckDLRForApplyManResponse>(QStringLiteral("/notesdlr/checkDLRForApplyMan"),
                                            std::move(parameters), std::move(success),
                                            std::move(failure));
}

void saveAgentSettings(const AgentSettingsValues& values,
                       std::function<void(const SetAgentResponse&)> success, Failure failure)
{
    // encodeModel turns the whole record into the body, so a field added to AgentSettingsValues is
    // sent as well.
    requestJSONEncoded(
        QStringLiteral("/notesdlr/notessetDLR"), HTTPMethod::post, encodeModel(values),
        [success = std::move(success), failure](const AppResponse& response) {
            // failure is used twice: once for transport errors and once for replies that do not
            // decode.
            parseRecord<SetAgentResponse>(response, failure, success);
        },
        failure);
}

} // namespace app
