#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <vector>

namespace app {

// A meeting booking: six required texts, the dates shown exactly as the server sends them.
struct Meeting {
    QString id;
    QString topic;
    QString reservedfor;
    QString resourcename;
    QString startdate;
    QString enddate;
    OA_FIELDS(Meeting, OA_FIELD(id), OA_FIELD(topic), OA_FIELD(reservedfor), OA_FIELD(resourcename),
              OA_FIELD(startdate), OA_FIELD(enddate))
};

using MeetingsSuccess = ListSuccess<Meeting>;

// The bookings for the signed-in user's number, cost centre and company (a JSON post; absent
// session values are sent as "").
void fetchMeetings(MeetingsSuccess success, Failure failure);
// The reply's "checkitems" as bookings, or failure(-1, "数据错误!!!").
void decodeMeetingList(const AppResponse& response, const Failure& failure, const MeetingsSuccess& success);

} // namespace app
