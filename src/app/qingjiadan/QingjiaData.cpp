#include "app/qingjiadan/QingjiaData.h"

#include "app/core/Request.h"
#include "app/core/User.h"

#include <QStringList>

namespace app {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString orEmpty(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

} // namespace

QString joinLineValues(const std::vector<QString>& values)
{
    QStringList pieces;
    pieces.reserve(qsizetype(values.size()));
    for (const QString& value : values)
        pieces.append(value);
    return pieces.join(u',');
}

void fetchQingjiaList(const QString& key, std::function<void(const std::vector<QingjiaData>&)> success,
                      Failure failure)
{
    postList<QingjiaData>(kQingjiaListPath, {{"key", utf8(key)}}, "checkitems", std::move(success),
                          std::move(failure));
}

DlrJiandangValues DlrJiandangValues::fromSession(const QString& agentName)
{
    const User& user = User::shared();
    return {orEmpty(user.username()), agentName, orEmpty(user.jobnumber()), orEmpty(user.dept()),
            orEmpty(user.ou1())};
}

void dlrJiandang(const DlrJiandangValues& values, std::function<void(const QingjiaData&)> success,
                 Failure failure)
{
    postRecord<QingjiaData>(QStringLiteral("/notes2/Dlrjiandang"),
                            {{"applyName", utf8(values.applyName)},
                             {"AgentName", utf8(values.AgentName)},
                             {"applyNo", utf8(values.applyNo)},
                             {"applyTitle", utf8(values.applyTitle)},
                             {"OU1", utf8(values.OU1)}},
                            std::move(success), std::move(failure));
}

QingjiaHoursValues QingjiaHoursValues::fromSession()
{
    const User& user = User::shared();
    QingjiaHoursValues values;
    values.empno = orEmpty(user.jobnumber());
    values.costCenter = orEmpty(user.dept());
    values.OU1 = orEmpty(user.ou1());
    return values;
}

void calculateQingjiaHours(const QingjiaHoursValues& values,
                           std::function<void(const JisuanshishuData&)> success, Failure failure)
{
    postRecord<JisuanshishuData>(QStringLiteral("/notes2/calculateHrScheduleHours"),
                                 {{"empno", utf8(values.empno)},
                                  {"costCenter", utf8(values.costCenter)},
                                  {"OU1", utf8(values.OU1)},
                                  {"cancelAbsence", utf8(values.cancelAbsence)},
                                  {"startTimeymd", utf8(values.startTimeymd)},
                                  {"endTimeymd", utf8(values.endTimeymd)},
                                  {"startTime", utf8(values.startTime)},
                                  {"endTime", utf8(values.endTime)},
                                  {"type", utf8(values.type)}},
                                 std::move(success), std::move(failure));
}

QingjiaCreateValues QingjiaCreateValues::fromSession()
{
    const User& user = User::shared();
    QingjiaCreateValues values;
    values.applyUnit = orEmpty(user.ou2());
    values.username = orEmpty(user.username());
    values.costCenter = orEmpty(user.dept());
    values.empno = orEmpty(user.jobnumber());
    values.ou1 = orEmpty(user.ou1());
    values.ou2 = orEmpty(user.ou2());
    // Only an absent grade falls back to "0"; an empty one is sent empty.
    values.PositionGrade = user.positiongrade().value_or(QStringLiteral("0"));
    return values;
}

Json QingjiaCreateValues::parameters() const
{
    return {{"applyUnit", utf8(applyUnit)},
            {"username", utf8(username)},
            {"costCenter", utf8(costCenter)},
            {"empno", utf8(empno)},
            {"ou1", utf8(ou1)},
            {"ou2", utf8(ou2)},
            {"agentMan", utf8(agentMan)},
            {"daysDescription", utf8(daysDescription)},
            {"CancelAbsence", utf8(CancelAbsence)},
            {"TotalRestHours", utf8(TotalRestHours)},
            {"type", utf8(type)},
            {"fDate", utf8(fDate)},
            {"fTime", utf8(fTime)},
            {"tDate", utf8(tDate)},
            {"tTime", utf8(tTime)},
            {"hours", utf8(hours)},
            {"PositionGrade", utf8(PositionGrade)},
            {"deptflow", utf8(deptflow)},
            {"Decision", utf8(Decision)},
            {"frm", utf8(frm)},
            {"AgentManCompany", utf8(AgentManCompany)}};
}

void createQingjia(const QingjiaCreateValues& values, const QString& path,
                   std::function<void(const QingjiaReturnDataModel&)> success, Failure failure)
{
    requestJSONEncoded(
        path, HTTPMethod::post, values.parameters(),
        [success = std::move(success), failure](const AppResponse& response) {
            parseRecord<QingjiaReturnDataModel>(response, failure, success);
        },
        failure);
}

} // namespace app
