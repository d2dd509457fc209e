/*
 * Requests the signed-in user's meeting bookings as a JSON post and decodes the reply's
 * "checkitems" array into Meeting records through parseList.
 */
#include "app/info/Meeting.h"

#include "app/core/Request.h"
#include "app/core/User.h"

namespace app {

void fetchMeetings(MeetingsSuccess success, Failure failure)
{
    const User& user = User::shared();
    // An absent session value becomes an empty string before it goes into the body.
    const auto value = [](const User::Text& text) { return text.value_or(QString()).toStdString(); };
    Json parameters = {{"empno", value(user.jobnumber())},
                       {"db_vw", "ResByDateForAPP"},
                       {"costCenter", value(user.dept())},
                       {"tableName", "managemeeting"},
                       {"companyString", value(user.ou1())}};
    requestJSONEncoded(
        QStringLiteral("/noteshygl/managemeet"), HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            // success is moved into the reply handler, but failure is copied, because the same
            // failure is also passed on as the request's own failure callback.
            decodeMeetingList(response, failure, success);
        },
        failure);
}

void decodeMeetingList(const AppResponse& response, const Failure& failure, const MeetingsSuccess& success)
{
    parseList<Meeting>(response, "checkitems", failure, success);
}

} // namespace app
