/*
 * Builds one month's shift-schedule query from the session, sends it as a form post, and decodes
 * the reply's "details" into Schedule entries. forMonth fixes the text formats: the year as plain
 * decimal digits and the month zero-padded to two digits.
 */
#include "app/info/Schedule.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "platform/foundation/Log.h"

namespace app {

ScheduleQuery ScheduleQuery::forMonth(int year, int month)
{
    const User& user = User::shared();
    const auto value = [](const User::Text& text) { return text.value_or(QString()); };
    // arg(month, 2, 10, '0') pads to a width of two, so month 3 becomes "03" and month 12 stays
    // "12".
    return {value(user.jobnumber()), QString::number(year),
            QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), value(user.mobile()),
            value(user.token()), value(user.ou1()), value(user.dept())};
}

void fetchSchedules(const ScheduleQuery& query, SchedulesSuccess success, Failure failure)
{
    // "mobile" and "token" are the caller's, so the request keeps them even when empty.
    Json parameters = {{"empno", query.empno.toStdString()},   {"year", query.year.toStdString()},
                       {"month", query.month.toStdString()},   {"mobile", query.mobile.toStdString()},
                       {"token", query.token.toStdString()},   {"OU1", query.ou1.toStdString()},
                       {"costCenter", query.costCenter.toStdString()}};
    requestFormEncoded(
        QStringLiteral("/main/noteshrSchedule"), HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            // success is moved into the handler, while failure is copied, because it also serves
            // as the request's own failure callback.
            decodeSchedules(response, failure, success);
        },
        failure);
}

void decodeSchedules(const AppResponse& response, const Failure& failure, const SchedulesSuccess& success)
{
    // The entries themselves are the employee's record: the console gets their count only.
    platform::log::info(QStringLiteral("response schedule code %1").arg(response.code));
    parseList<Schedule>(response, "details", failure, success);
}

} // namespace app
