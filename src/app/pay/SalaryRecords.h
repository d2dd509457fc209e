#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app::pay {

// One sub-item of a salary line.
struct SubProject {
    std::optional<QString> subtitle;
    std::optional<QString> subdata;
    OA_FIELDS(SubProject, OA_FIELD(subtitle), OA_FIELD(subdata))
};

// One line of a month's pay statement: caption, amount and its sub-items (possibly none).
struct ListDetails {
    std::optional<QString> title;
    std::optional<QString> data;
    std::vector<SubProject> subproject;
    OA_FIELDS(ListDetails, OA_FIELD(title), OA_FIELD(data), OA_FIELD(subproject))
};

// A month's pay statement. Only `details` is shown; the rest is kept with it.
struct SalaryDetail {
    std::optional<QString> bankn;
    std::optional<QString> ename;
    std::optional<QString> pernr;
    std::optional<QString> stext;
    std::vector<ListDetails> details;
    OA_FIELDS(SalaryDetail, OA_FIELD(bankn), OA_FIELD(ename), OA_FIELD(pernr), OA_FIELD(stext),
              OA_FIELD(details))
};

// The bonus statement's twins of the line and sub-item.
struct JSubProject {
    std::optional<QString> subtitle;
    std::optional<QString> subdata;
    OA_FIELDS(JSubProject, OA_FIELD(subtitle), OA_FIELD(subdata))
};

struct JListDetails {
    std::optional<QString> title;
    std::optional<QString> data;
    std::vector<JSubProject> subproject;
    OA_FIELDS(JListDetails, OA_FIELD(title), OA_FIELD(data), OA_FIELD(subproject))
};

// A bonus statement (one year, or one quarter of the quarterly bonus). The reply's own "code"
// must be a JSON number here, and "empno" and "msg" must be there.
struct QuerySalary {
    std::vector<JListDetails> details;
    qint64 code = 0;
    QString empno;
    QString msg;
    OA_FIELDS(QuerySalary, OA_FIELD(details), OA_FIELD(code), OA_FIELD(empno), OA_FIELD(msg))
};

// The bonus types ("BType").
inline const QString kQuarterBonusType = QStringLiteral("7007");
inline const QString kYearEndBonusType = QStringLiteral("7003");
inline const QString kRewardBonusType = QStringLiteral("7004");
inline const QString kProductionBonusType = QStringLiteral("7005");

// Each request below decodes the whole reply as its record, or fails with -1 "数据错误!!!"; a
// reply with code 1 writes "response" to the console.
// "/sap/ZPERSONAL_XZCX" with "empno" and "year" = the period "yyyyMM".
void fetchSalaryDetail(const QString& empno, const QString& period,
                       std::function<void(const SalaryDetail&)> success, Failure failure);
// "/sap/ZPERSONAL_BONUSQPB" with "empno", "year", "BType" and "month" = quarter x 3.
void fetchQuarterBonus(const QString& empno, const QString& year, const QString& type,
                       int quarter, std::function<void(const QuerySalary&)> success,
                       Failure failure);
// "/sap/ZPERSONAL_BONUSNEW" with "empno", "year" and "BType".
void fetchBonus(const QString& empno, const QString& year, const QString& type,
                std::function<void(const QuerySalary&)> success, Failure failure);
// "/sap/ZPERSONAL_BONUSNEW" with "empno" and "year" (a "yyyyMM" period) and no "BType".
void fetchBonusWithoutType(const QString& empno, const QString& period,
                           std::function<void(const QuerySalary&)> success, Failure failure);

} // namespace app::pay
