#include "app/pay/SalaryRecords.h"

#include "app/core/Request.h"

#include <QDebug>

namespace app::pay {

namespace {

// The diagnostic line names the reply only; pay lines and bank numbers stay off the console.
template <class T>
void decodeStatement(const AppResponse& response, const std::function<void(const T&)>& success,
                     const Failure& failure)
{
    qDebug("response");
    parseRecord<T>(response, failure, success);
}

template <class T>
void post(const QString& path, Json parameters, std::function<void(const T&)> success,
          Failure failure)
{
    requestFormEncoded(
        path, HTTPMethod::post, std::move(parameters),
        [success = std::move(success), failure](const AppResponse& response) {
            decodeStatement<T>(response, success, failure);
        },
        failure);
}

} // namespace

void decodeSalaryDetail(const AppResponse& response,
                        const std::function<void(const SalaryDetail&)>& success,
                        const Failure& failure)
{
    decodeStatement<SalaryDetail>(response, success, failure);
}

void decodeQuerySalary(const AppResponse& response,
                       const std::function<void(const QuerySalary&)>& success,
                       const Failure& failure)
{
    decodeStatement<QuerySalary>(response, success, failure);
}

void fetchSalaryDetail(const QString& empno, const QString& period,
                       std::function<void(const SalaryDetail&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = period.toStdString();
    post<SalaryDetail>(QStringLiteral("/sap/ZPERSONAL_XZCX"), std::move(parameters),
                       std::move(success), std::move(failure));
}

void fetchQuarterBonus(const QString& empno, const QString& year, const QString& type,
                       int quarter, std::function<void(const QuerySalary&)> success,
                       Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = year.toStdString();
    parameters["BType"] = type.toStdString();
    parameters["month"] = std::to_string(quarter * 3);
    post<QuerySalary>(QStringLiteral("/sap/ZPERSONAL_BONUSQPB"), std::move(parameters),
                      std::move(success), std::move(failure));
}

void fetchBonus(const QString& empno, const QString& year, const QString& type,
                std::function<void(const QuerySalary&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = year.toStdString();
    parameters["BType"] = type.toStdString();
    post<QuerySalary>(QStringLiteral("/sap/ZPERSONAL_BONUSNEW"), std::move(parameters),
                      std::move(success), std::move(failure));
}

void fetchBonusWithoutType(const QString& empno, const QString& period,
                           std::function<void(const QuerySalary&)> success, Failure failure)
{
    Json parameters = Json::object();
    parameters["empno"] = empno.toStdString();
    parameters["year"] = period.toStdString();
    post<QuerySalary>(QStringLiteral("/sap/ZPERSONAL_BONUSNEW"), std::move(parameters),
                      std::move(success), std::move(failure));
}

} // namespace app::pay
