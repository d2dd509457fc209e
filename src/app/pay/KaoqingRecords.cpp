#include "app/pay/KaoqingRecords.h"

#include "app/core/Request.h"

#include <QDebug>

namespace app::pay {

namespace {

void postAttendance(const QString& path, Json parameters,
                    std::function<void(const KaoqingDetail&)> success, Failure failure)
{
    requestFormEncoded(
        path, HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            decodeKaoqingDetail(response, success, failure);
        },
        failure);
}

} // namespace

void decodeKaoqingDetail(const AppResponse& response,
                         const std::function<void(const KaoqingDetail&)>& success,
                         const Failure& failure)
{
    // The records themselves stay off the console.
    qDebug("response");
    parseRecord<KaoqingDetail>(response, failure, success);
}

void fetchKaoqingDetail(const QString& empno, const QString& period, const QString& btype,
                        std::function<void(const KaoqingDetail&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = period.toStdString();
    parameters["btype"] = btype.toStdString();
    postAttendance(QStringLiteral("/sapKQCX/ZPERSONAL_KQCX"), std::move(parameters),
                   std::move(success), std::move(failure));
}

void fetchClockInDetail(const QString& empno, std::function<void(const KaoqingDetail&)> success,
                        Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    postAttendance(QStringLiteral("/sapCI/ZHR_TEVEN"), std::move(parameters), std::move(success),
                   std::move(failure));
}

} // namespace app::pay
