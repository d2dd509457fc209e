/*
 * Wraps the trip-extension server requests: listing forms by key, listing the applicant's earlier
 * trip orders, asking the server to count extension days, and creating a form. Each function
 * builds a JSON body and passes it, with the callbacks, to a shared post helper that decodes the
 * reply into the named record type. The day-count and create bodies take applicant fields from the
 * current CreateSession, and the create body also takes fields from the shared User, so that state
 * must be set before either call.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiData.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

namespace app {

using formtext::utf8;

void fetchChuchaiyanqiList(const QString& key, ListSuccess<ChuchaiyanqiData> success,
                           Failure failure)
{
    // The key is sent as UTF-8 text, and the rows are decoded from the reply's "checkitems" array.
    postList<ChuchaiyanqiData>(kChuchaiyanqiListPath, {{"key", utf8(key)}}, "checkitems", std::move(success),
                               std::move(failure));
}

void fetchPreviousTripOrders(ListSuccess<costcenterccyqData> success, Failure failure)
{
    // The body is an empty JSON object, so the applicant is not named in it.
    postList<costcenterccyqData>(QStringLiteral("/notesccyq/getCCDNo"), Json::object(), "details",
                                 std::move(success), std::move(failure));
}

Json ChuchaiyanqiDaysValues::parameters() const
{
    // The day count spells the company "OU1"; the create body spells it "ou1".
    const CreateSession session = CreateSession::current();
    // The send screen fills FDate and TDate with the start and end dates, FTime and TTime with
    // their times, and CCTS with the previous trip's day count.
    return {{"empno", utf8(session.empno)}, {"costCenter", utf8(session.costCenter)}, {"OU1", utf8(session.ou1)},
            {"FDate", utf8(FDate)},         {"TDate", utf8(TDate)},                   {"FTime", utf8(FTime)},
            {"TTime", utf8(TTime)},         {"CCTS", utf8(CCTS)}};
}

void calculateChuchaiyanqiDays(const ChuchaiyanqiDaysValues& values, std::function<void(const JisuandaysData2&)> success,
                               Failure failure)
{
    postRecord<JisuandaysData2>(QStringLiteral("/notesccyq/setCCYQdays"), values.parameters(), std::move(success),
                                std::move(failure));
}

Json ChuchaiyanqiCreateValues::parameters() const
{
    const User& user = User::shared();
    // A missing position or grade is sent as empty text rather than being left out.
    Json body = {{"Position", utf8(user.position().value_or(QString()))},
                 {"PositionGrade", utf8(user.positiongrade().value_or(QString()))},
                 {"QCNumber", utf8(QCNumber)},
                 {"Place", utf8(Place)},
                 {"summary", utf8(summary)},
                 {"startdate", utf8(startdate)},
                 {"startTime", utf8(startTime)},
                 {"enddate", utf8(enddate)},
                 {"endTime", utf8(endTime)},
                 {"days", utf8(days)},
                 {"TotalDays", utf8(TotalDays)},
                 {"deptflow", utf8(deptflow)}};
    // The form's keys are built first, and the session then adds its own keys to that same body.
    return CreateSession::current().addTo(std::move(body));
}

void createChuchaiyanqi(const ChuchaiyanqiCreateValues& values, const QString& path,
                        std::function<void(const ChuchaiyanqiReturnDataModel&)> success, Failure failure)
{
    // The caller picks the path: kChuchaiyanqiCreatePath for an ordinary applicant or
    // kChuchaiyanqiCreateSupervisorPath for a unit supervisor.
    postJSONRecord<ChuchaiyanqiReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
