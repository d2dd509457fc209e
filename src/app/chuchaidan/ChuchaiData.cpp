/*
 * Turns the trip form's needs into server calls: the list fetch by key, the create request and the
 * day count. The create and count values start from the current session, and the create also takes
 * the shared user's position and grade. The form fills in the rest, and parameters() turns every
 * value into a UTF-8 JSON field under the server's key.
 */
#include "app/chuchaidan/ChuchaiData.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

namespace app {

using formtext::utf8;

void fetchChuchaiList(const QString& key, ListSuccess<ChuchaiData> success,
                      Failure failure)
{
    postList<ChuchaiData>(kChuchaiListPath, {{"key", utf8(key)}}, "checkitems", std::move(success), std::move(failure));
}

ChuchaiCreateValues ChuchaiCreateValues::fromSession()
{
    const CreateSession session = CreateSession::current();
    const User& user = User::shared();
    ChuchaiCreateValues values;
    // A user without a position or grade sends an empty text.
    values.position = user.position().value_or(QString());
    values.PositionGrade = user.positiongrade().value_or(QString());
    values.username = session.username;
    values.costCenter = session.costCenter;
    values.empno = session.empno;
    values.ou1 = session.ou1;
    values.ou2 = session.ou2;
    return values;
}

Json ChuchaiCreateValues::parameters() const
{
    // Every key is always sent; an unset value goes as an empty text.
    return {{"position", utf8(position)},   {"PositionGrade", utf8(PositionGrade)},
            {"username", utf8(username)},   {"costCenter", utf8(costCenter)},
            {"agentName", utf8(agentName)}, {"AgentManCompany", utf8(AgentManCompany)},
            {"empno", utf8(empno)},         {"ou1", utf8(ou1)},
            {"ou2", utf8(ou2)},             {"startdate", utf8(startdate)},
            {"enddate", utf8(enddate)},     {"startTime", utf8(startTime)},
            {"endTime", utf8(endTime)},     {"days", utf8(days)},
            {"place", utf8(place)},         {"deptflow", utf8(deptflow)},
            {"summary", utf8(summary)}};
}

void createChuchai(const ChuchaiCreateValues& values, const QString& path,
                   std::function<void(const ChuchaiReturnDataModel&)> success, Failure failure)
{
    // The caller picks the path, so the same values serve both the plain and the supervisor
    // create.
    postJSONRecord<ChuchaiReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

ChuchaiDaysValues ChuchaiDaysValues::fromSession()
{
    const CreateSession session = CreateSession::current();
    ChuchaiDaysValues values;
    // Only the job number, cost centre and ou1 come from the session; ou2 and the user's position
    // play no part in the count.
    values.empno = session.empno;
    values.costCenter = session.costCenter;
    values.OU1 = session.ou1;
    return values;
}

Json ChuchaiDaysValues::parameters() const
{
    return {{"empno", utf8(empno)}, {"costCenter", utf8(costCenter)}, {"OU1", utf8(OU1)},  {"FDate", utf8(FDate)},
            {"TDate", utf8(TDate)}, {"FTime", utf8(FTime)},           {"TTime", utf8(TTime)}};
}

void calculateChuchaiDays(const ChuchaiDaysValues& values, std::function<void(const JisuandaysData&)> success,
                          Failure failure)
{
    // The reply decodes as a JisuandaysData record; the form reads only its days.
    postRecord<JisuandaysData>(kChuchaiDaysPath, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
