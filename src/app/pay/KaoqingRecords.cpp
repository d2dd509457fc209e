/*
 * Sends the attendance queries: each function packs its arguments as string fields of a JSON
 * object and posts it to its endpoint through postRecord, which decodes the reply as a
 * KaoqingDetail and calls success or failure. Both pass the same console line, so the records are
 * never printed.
 */
#include "app/pay/KaoqingRecords.h"

#include "app/core/Request.h"

namespace app::pay {

namespace {

// The console line of every attendance reply; the records themselves stay off the console.
const QString kAttendanceConsoleLine = QStringLiteral("response");

} // namespace

void fetchKaoqingDetail(const QString& empno, const QString& period, const QString& btype,
                        std::function<void(const KaoqingDetail&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    // The server reads the period under "year" for months and years alike; btype tells the two
    // apart.
    parameters["year"] = period.toStdString();
    parameters["btype"] = btype.toStdString();
    postRecord<KaoqingDetail>(QStringLiteral("/sapKQCX/ZPERSONAL_KQCX"), std::move(parameters),
                              std::move(success), std::move(failure), kAttendanceConsoleLine);
}

void fetchClockInDetail(const QString& empno, std::function<void(const KaoqingDetail&)> success,
                        Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    postRecord<KaoqingDetail>(QStringLiteral("/sapCI/ZHR_TEVEN"), std::move(parameters), std::move(success),
                              std::move(failure), kAttendanceConsoleLine);
}

} // namespace app::pay
