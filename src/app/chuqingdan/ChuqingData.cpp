/*
 * Wraps the attendance requests: the list fetch, the shift and hours lookups, and the create
 * request. The shift and hours lookups share the session's cost centre, OU1 and employee number
 * from scheduleParameters; the hours lookup adds the span code and the shift to that set. The
 * create body is built from ChuqingCreateValues, completed with the session's own values through
 * CreateSession::addTo, and posted as JSON.
 */
#include "app/chuqingdan/ChuqingData.h"

#include "app/core/Request.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

namespace app {

namespace {

// costCenter, OU1 and empno of the session, as the shift and hours requests send them.
Json scheduleParameters()
{
    // Read at each call, so each request carries the session as it stands when sent.
    const CreateSession session = CreateSession::current();
    return {{"costCenter", formtext::utf8(session.costCenter)},
            {"OU1", formtext::utf8(session.ou1)},
            {"empno", formtext::utf8(session.empno)}};
}

} // namespace

void fetchChuqingList(const QString& key, ListSuccess<ChuqingData> success,
                      Failure failure)
{
    // The key picks which of the four lists the server returns; the records come back under
    // "checkitems".
    postList<ChuqingData>(kChuqingListPath, {{"key", formtext::utf8(key)}}, "checkitems", std::move(success),
                          std::move(failure));
}

void fetchChuqingShifts(ListSuccess<ChuqingbanbieData> success, Failure failure)
{
    postList<ChuqingbanbieData>(QStringLiteral("/notescq/getScheduleDefineDWSA01"), scheduleParameters(), "details",
                                std::move(success), std::move(failure));
}

void fetchChuqingHours(const QString& hourRang, const QString& dwsText,
                       std::function<void(const ChuqingtimeData&)> success, Failure failure)
{
    Json parameters = scheduleParameters();
    // Added on top of the three session values, so the server matches the hours to this
    // applicant's schedule as well.
    parameters["hourRang"] = formtext::utf8(hourRang);
    parameters["DWSText"] = formtext::utf8(dwsText);
    // Unlike the two list fetches, the reply is a single record.
    postRecord<ChuqingtimeData>(QStringLiteral("/notescq/setScheduleDefineDWSAHours"), std::move(parameters),
                                std::move(success), std::move(failure));
}

Json ChuqingCreateValues::parameters() const
{
    // Ten form values; with the header's five session values they make the 15 of a create request.
    Json body = {{"overTimeDate", formtext::utf8(overTimeDate)},
                 {"reason", formtext::utf8(reason)},
                 {"selrang", formtext::utf8(selrang)},
                 {"D", formtext::utf8(D)},
                 {"DC", formtext::utf8(DC)},
                 {"startTime", formtext::utf8(startTime)},
                 {"endTime", formtext::utf8(endTime)},
                 {"hours", formtext::utf8(hours)},
                 {"deptflow", formtext::utf8(deptflow)},
                 {"flag", formtext::utf8(flag)}};
    return CreateSession::current().addTo(std::move(body));
}

void createChuqing(const ChuqingCreateValues& values, const QString& path,
                   std::function<void(const ChuqingReturnDataModel&)> success, Failure failure)
{
    // The caller picks the path, either the ordinary create path or the supervisor one.
    postJSONRecord<ChuqingReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
