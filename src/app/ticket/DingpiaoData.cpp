/*
 * Request functions for the travel-ticket module. They post fields built from the current create
 * session, the signed-in user or the caller's values. Replies are decoded either as lists under
 * "checkitems" or as single records. Functions that use the session take a copy of it when called,
 * so all of a request's session fields come from the same moment.
 */
#include "app/ticket/DingpiaoData.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

namespace app {

using formtext::utf8;

void fetchDingpiaoList(const QString& mobile, const QString& key,
                       ListSuccess<DingpiaoData> success, Failure failure)
{
    // Each string is converted with utf8 before posting, and the list is read from the
    // "checkitems" key.
    postList<DingpiaoData>(kDingpiaoListPath, {{"mobile", utf8(mobile)}, {"key", utf8(key)}}, "checkitems",
                           std::move(success), std::move(failure));
}

void fetchDingpiaoListOfSession(const QString& key, ListSuccess<DingpiaoData> success,
                                Failure failure)
{
    // A session without a mobile still sends the "mobile" key, with empty text.
    fetchDingpiaoList(formtext::orEmpty(User::shared().mobile()), key, std::move(success), std::move(failure));
}

void fetchCostCenters(ListSuccess<costcenterData> success, Failure failure)
{
    const CreateSession s = CreateSession::current();
    postList<costcenterData>(QStringLiteral("/notesdp/getCostcenter"),
                             {{"costCenter", utf8(s.costCenter)}, {"OU1", utf8(s.ou1)}, {"empno", utf8(s.empno)}},
                             "checkitems", std::move(success), std::move(failure));
}

void fetchDirectSupervisor(std::function<void(const dpapproveData&)> success, Failure failure)
{
    const CreateSession s = CreateSession::current();
    // The supervisor reply decodes as a single record, not a list. Its key spellings "OU2" and
    // "CostCenter" differ from those used by the cost-centre request.
    postRecord<dpapproveData>(QStringLiteral("/notesdp/getdeptapprove"),
                              {{"OU1", utf8(s.ou1)}, {"OU2", utf8(s.ou2)}, {"CostCenter", utf8(s.costCenter)},
                               {"empno", utf8(s.empno)}},
                              std::move(success), std::move(failure));
}

Json DingpiaoCreateValues::parameters() const
{
    const CreateSession s = CreateSession::current();
    // The user's position fills both "applytitle" and "position"; an absent position sends empty
    // text for both.
    const QString position = formtext::orEmpty(User::shared().position());
    // The ticket server takes the applicant's cost centre under "costcenter", not "costCenter".
    return {{"username", utf8(s.username)}, {"costcenter", utf8(s.costCenter)}, {"cbzx", utf8(cbzx)},
            {"empno", utf8(s.empno)},       {"ou1", utf8(s.ou1)},               {"ou2", utf8(s.ou2)},
            {"applytitle", utf8(position)}, {"reason", utf8(reason)},           {"position", utf8(position)},
            {"type", utf8(type)},           {"begin", utf8(begin)},             {"end", utf8(end)},
            {"condition", utf8(condition)}, {"routing", utf8(routing)},         {"deptflow", utf8(deptflow)}};
}

void createDingpiao(const DingpiaoCreateValues& values, const QString& path,
                    std::function<void(const DingpiaoReturnDataModel&)> success, Failure failure)
{
    // Unlike the lookups, creation posts JSON to a path chosen by the caller, such as the plain
    // create path or the supervisor create path.
    postJSONRecord<DingpiaoReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
