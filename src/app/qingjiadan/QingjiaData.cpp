/*
 * Builds the three leave requests: listing the forms, calculating hours and creating a form. Each
 * request turns a plain value set into UTF-8 text fields and passes the reply to the caller's
 * success or failure callback. The two fromSession builders pre-fill the identity fields from the
 * shared User and the current CreateSession. Callers then only add the form's own values before
 * posting. joinLineValues gives the per-line values their comma-joined wire form.
 */
#include "app/qingjiadan/QingjiaData.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

#include <QStringList>

namespace app {

// Copies the values into a QStringList and joins them with ','. An empty vector gives an empty
// string. An empty value still keeps its place, so {"8", "", "4"} becomes "8,,4" and each piece
// still lines up with its line by position.
QString joinLineValues(const std::vector<QString>& values)
{
    QStringList pieces;
    pieces.reserve(qsizetype(values.size()));
    for (const QString& value : values)
        pieces.append(value);
    return pieces.join(u',');
}

void fetchQingjiaList(const QString& key, ListSuccess<QingjiaData> success,
                      Failure failure)
{
    // The key is sent as UTF-8 text, and the rows are decoded as QingjiaData from the reply's
    // "checkitems".
    postList<QingjiaData>(kQingjiaListPath, {{"key", formtext::utf8(key)}}, "checkitems", std::move(success),
                          std::move(failure));
}

QingjiaHoursValues QingjiaHoursValues::fromSession()
{
    const User& user = User::shared();
    QingjiaHoursValues values;
    // Absent session values become empty text rather than being left out, so the request carries
    // all three identity keys.
    values.empno = formtext::orEmpty(user.jobnumber());
    values.costCenter = formtext::orEmpty(user.dept());
    values.OU1 = formtext::orEmpty(user.ou1());
    return values;
}

void calculateQingjiaHours(const QingjiaHoursValues& values,
                           std::function<void(const JisuanshishuData&)> success, Failure failure)
{
    // The nine values are sent as UTF-8 under their own keys. The line fields each carry the
    // comma-joined pieces of every line in use, in line order.
    postRecord<JisuanshishuData>(QStringLiteral("/notes2/calculateHrScheduleHours"),
                                 {{"empno", formtext::utf8(values.empno)},
                                  {"costCenter", formtext::utf8(values.costCenter)},
                                  {"OU1", formtext::utf8(values.OU1)},
                                  {"cancelAbsence", formtext::utf8(values.cancelAbsence)},
                                  {"startTimeymd", formtext::utf8(values.startTimeymd)},
                                  {"endTimeymd", formtext::utf8(values.endTimeymd)},
                                  {"startTime", formtext::utf8(values.startTime)},
                                  {"endTime", formtext::utf8(values.endTime)},
                                  {"type", formtext::utf8(values.type)}},
                                 std::move(success), std::move(failure));
}

QingjiaCreateValues QingjiaCreateValues::fromSession()
{
    const User& user = User::shared();
    // applyUnit and ou2 both take the session's ou2, while costCenter and empno come from the
    // session as they are.
    const CreateSession session = CreateSession::current();
    QingjiaCreateValues values;
    values.applyUnit = session.ou2;
    values.username = session.username;
    values.costCenter = session.costCenter;
    values.empno = session.empno;
    values.ou1 = session.ou1;
    values.ou2 = session.ou2;
    // Only an absent grade falls back to "0"; an empty one is sent empty.
    values.PositionGrade = user.positiongrade().value_or(QStringLiteral("0"));
    return values;
}

Json QingjiaCreateValues::parameters() const
{
    // Empty fields are sent as empty text rather than omitted, so the body keeps the same set of
    // keys whatever the form holds.
    return {{"applyUnit", formtext::utf8(applyUnit)},
            {"username", formtext::utf8(username)},
            {"costCenter", formtext::utf8(costCenter)},
            {"empno", formtext::utf8(empno)},
            {"ou1", formtext::utf8(ou1)},
            {"ou2", formtext::utf8(ou2)},
            {"agentMan", formtext::utf8(agentMan)},
            {"daysDescription", formtext::utf8(daysDescription)},
            {"CancelAbsence", formtext::utf8(CancelAbsence)},
            {"TotalRestHours", formtext::utf8(TotalRestHours)},
            {"type", formtext::utf8(type)},
            {"fDate", formtext::utf8(fDate)},
            {"fTime", formtext::utf8(fTime)},
            {"tDate", formtext::utf8(tDate)},
            {"tTime", formtext::utf8(tTime)},
            {"hours", formtext::utf8(hours)},
            {"PositionGrade", formtext::utf8(PositionGrade)},
            {"deptflow", formtext::utf8(deptflow)},
            {"Decision", formtext::utf8(Decision)},
            {"frm", formtext::utf8(frm)},
            {"AgentManCompany", formtext::utf8(AgentManCompany)}};
}

void createQingjia(const QingjiaCreateValues& values, const QString& path,
                   std::function<void(const QingjiaReturnDataModel&)> success, Failure failure)
{
    // Unlike the list and hours requests, which use postList and postRecord, this posts
    // parameters() through postJSONRecord. The caller's path chooses between the normal and the
    // supervisor create path.
    postJSONRecord<QingjiaReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
