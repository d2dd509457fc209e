#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One day of the shift schedule: the shift text ("休" a rest day) and the day as the server
// names it, which arrives under "day".
struct Schedule {
    std::optional<QString> schedule;
    std::optional<QString> date;
    OA_FIELDS(Schedule, OA_FIELD(schedule), field("day", &Self::date))
};

// What one month's request carries; the calendar fills it from the session, "" where a value
// is absent.
struct ScheduleQuery {
    QString empno;
    QString year;   // decimal digits
    QString month;  // two digits, "01" to "12"
    QString mobile;
    QString token;
    QString ou1;
    QString costCenter;

    // The query for a month with the signed-in user's values.
    static ScheduleQuery forMonth(int year, int month);
};

using SchedulesSuccess = std::function<void(const std::vector<Schedule>&)>;

// Asks for one month's schedule (a form post); the reply goes through decodeSchedules.
void fetchSchedules(const ScheduleQuery& query, SchedulesSuccess success, Failure failure);
// The reply's "details" as schedule entries in reply order, or failure(-1, "数据错误!!!") when
// the reply is empty, has no "details", or it is not a list of entries.
void decodeSchedules(const AppResponse& response, const Failure& failure, const SchedulesSuccess& success);

} // namespace app
