/*
 * Sends the overtime requests. fetchJiabanList posts a list key and decodes the rows.
 * JiabanCreateValues carries a create request: fromSession fills the applicant's fields and
 * parameters turns all fifteen into the JSON body, which createJiaban posts to the path it is
 * given.
 */
#include "app/jiabandan/JiabanData.h"

#include "app/core/Request.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

namespace app {

void fetchJiabanList(const QString& key, ListSuccess<JiabanData> success,
                     Failure failure)
{
    // The key travels as UTF-8 text, and only the reply's "checkitems" is decoded into rows.
    postList<JiabanData>(kJiabanListPath, {{"key", formtext::utf8(key)}}, "checkitems", std::move(success),
                         std::move(failure));
}

JiabanCreateValues JiabanCreateValues::fromSession()
{
    const CreateSession session = CreateSession::current();
    JiabanCreateValues values;
    // applyUnit and ou2 both take the session's ou2, so the body carries that value under two
    // keys.
    values.applyUnit = session.ou2;
    values.username = session.username;
    values.costCenter = session.costCenter;
    values.empno = session.empno;
    values.ou1 = session.ou1;
    values.ou2 = session.ou2;
    return values;
}

Json JiabanCreateValues::parameters() const
{
    // All fifteen keys are always present; an empty field is sent as empty text rather than left
    // out.
    return {{"applyUnit", formtext::utf8(applyUnit)},
            {"username", formtext::utf8(username)},
            {"costCenter", formtext::utf8(costCenter)},
            {"empno", formtext::utf8(empno)},
            {"ou1", formtext::utf8(ou1)},
            {"ou2", formtext::utf8(ou2)},
            {"overTimeDate", formtext::utf8(overTimeDate)},
            {"reason", formtext::utf8(reason)},
            {"startTime", formtext::utf8(startTime)},
            {"endTime", formtext::utf8(endTime)},
            {"totalTime", formtext::utf8(totalTime)},
            {"allWork", formtext::utf8(allWork)},
            {"deptflow", formtext::utf8(deptflow)},
            {"frm", formtext::utf8(frm)},
            {"flag", formtext::utf8(flag)}};
}

void createJiaban(const JiabanCreateValues& values, const QString& path,
                  std::function<void(const JiabanReturnDataModel&)> success, Failure failure)
{
    postJSONRecord<JiabanReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
