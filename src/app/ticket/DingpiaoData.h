#pragma once

#include "app/core/AppResponse.h"
#include "app/core/DecodeModel.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One travel-ticket form as the server lists it. `tpye` (the server's spelling), `reason` and
// `condition` may hold several values joined with "&#". A field of another JSON type than text
// fails the whole record, and with it a whole list.
struct DingpiaoData {
    std::optional<QString> frmstate;
    std::optional<QString> step;
    std::optional<QString> frmno;
    std::optional<QString> costcenter;
    std::optional<QString> tpye;
    std::optional<QString> reason;
    std::optional<QString> routing;
    std::optional<QString> begin;
    std::optional<QString> end;
    std::optional<QString> condition;
    std::optional<QString> desc;
    std::optional<QString> nextsigner;
    std::optional<QString> form;

    OA_FIELDS(DingpiaoData, OA_FIELD(frmstate), OA_FIELD(step), OA_FIELD(frmno), OA_FIELD(costcenter),
              OA_FIELD(tpye), OA_FIELD(reason), OA_FIELD(routing), OA_FIELD(begin), OA_FIELD(end),
              OA_FIELD(condition), OA_FIELD(desc), OA_FIELD(nextsigner), OA_FIELD(form))
};

// The reply of a create request.
using DingpiaoReturnDataModel = PlainCreateReply;

// One cost centre the applicant may charge; the server sends it under "cbzx".
struct costcenterData {
    std::optional<QString> costcenter;

    OA_FIELDS(costcenterData, field("cbzx", &Self::costcenter))
};

// The applicant's direct supervisor.
struct dpapproveData {
    std::optional<QString> bmzszg;

    OA_FIELDS(dpapproveData, OA_FIELD(bmzszg))
};

inline const QString kDingpiaoListPath = QStringLiteral("/notesdp/checkDPForApplyMan");
inline const QString kDingpiaoCreatePath = QStringLiteral("/notesdp/notescreateDP");
inline const QString kDingpiaoCreateSupervisorPath = QStringLiteral("/notesdp/notescreatedwzgDP");

// Loads one of the four lists from "checkitems"; "mobile" is always sent, empty when the session
// holds none.
void fetchDingpiaoList(const QString& mobile, const QString& key,
                       ListSuccess<DingpiaoData> success, Failure failure);
// The same with the session's mobile, as the lists load.
void fetchDingpiaoListOfSession(const QString& key, ListSuccess<DingpiaoData> success,
                                Failure failure);

// The cost centres of the applicant (costCenter, OU1 and empno from the session).
void fetchCostCenters(ListSuccess<costcenterData> success, Failure failure);

// The applicant's direct supervisor (OU1, OU2, CostCenter and empno from the session).
void fetchDirectSupervisor(std::function<void(const dpapproveData&)> success, Failure failure);

// The form's own values of a create request; the session's come with it.
struct DingpiaoCreateValues {
    QString cbzx;       // the cost centre picked
    QString reason;     // as sent ("返台探亲", "眷属探亲使用", ...)
    QString type;
    QString begin;
    QString end;
    QString condition;
    QString routing;
    QString deptflow;
    // The 15 keys in the server's spelling ("costcenter" beside "cbzx", "type", lower-case "ou1").
    Json parameters() const;
};
void createDingpiao(const DingpiaoCreateValues& values, const QString& path,
                    std::function<void(const DingpiaoReturnDataModel&)> success, Failure failure);

} // namespace app
