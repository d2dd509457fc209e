/*
 * Turns each statement query into a JSON object of parameters and posts it through postRecord,
 * which decodes the reply as the record type named and calls success or failure. The four requests
 * differ only in path, parameter set and record type. None keeps state, and all pass the same
 * console line, so every reply is logged the same way whatever the statement holds.
 */
#include "app/pay/SalaryRecords.h"

#include "app/core/Request.h"

namespace app::pay {

namespace {

// The console line of every statement reply; pay lines and bank numbers stay off the console.
const QString kStatementConsoleLine = QStringLiteral("response");

} // namespace

void fetchSalaryDetail(const QString& empno, const QString& period,
                       std::function<void(const SalaryDetail&)> success, Failure failure)
{
    Json parameters = Json::object();
    // Every value goes as a JSON string, numbers included, because each is converted with
    // toStdString or std::to_string first.
    parameters["empno"] = empno.toStdString();
    parameters["year"] = period.toStdString();
    postRecord<SalaryDetail>(QStringLiteral("/sap/ZPERSONAL_XZCX"), std::move(parameters),
                            std::move(success), std::move(failure), kStatementConsoleLine);
}

void fetchQuarterBonus(const QString& empno, const QString& year, const QString& type,
                       int quarter, std::function<void(const QuerySalary&)> success,
                       Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = year.toStdString();
    parameters["BType"] = type.toStdString();
    // The quarter becomes that quarter's closing month as text: quarter 2 gives "6" and quarter 4
    // gives "12". The value is not checked here, so 0 would send "0".
    parameters["month"] = std::to_string(quarter * 3);
    postRecord<QuerySalary>(QStringLiteral("/sap/ZPERSONAL_BONUSQPB"), std::move(parameters),
                           std::move(success), std::move(failure), kStatementConsoleLine);
}

void fetchBonus(const QString& empno, const QString& year, const QString& type,
                std::function<void(const QuerySalary&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = year.toStdString();
    parameters["BType"] = type.toStdString();
    postRecord<QuerySalary>(QStringLiteral("/sap/ZPERSONAL_BONUSNEW"), std::move(parameters),
                           std::move(success), std::move(failure), kStatementConsoleLine);
}

void fetchBonusWithoutType(const QString& empno, const QString& period,
                           std::function<void(const QuerySalary&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    // The whole "yyyyMM" period goes under the "year" key, as in fetchSalaryDetail.
    parameters["year"] = period.toStdString();
    postRecord<QuerySalary>(QStringLiteral("/sap/ZPERSONAL_BONUSNEW"), std::move(parameters),
                           std::move(success), std::move(failure), kStatementConsoleLine);
}

} // namespace app::pay
