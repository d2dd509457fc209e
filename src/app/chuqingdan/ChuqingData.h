#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One rest-day or holiday attendance form as the server lists it. `selrang` is the span code
// ("0" morning, "1" afternoon, "2" whole day); the date and time fields may hold several values
// joined with ",". A field of another JSON type than text fails the whole record, and with it a
// whole list.
struct ChuqingData {
    std::optional<QString> frmstate;
    std::optional<QString> step;
    std::optional<QString> frmno;
    std::optional<QString> reason;
    std::optional<QString> selrang;
    std::optional<QString> d;
    std::optional<QString> dc;
    std::optional<QString> overtimedate;
    std::optional<QString> starttime;
    std::optional<QString> endtime;
    std::optional<QString> hours;
    std::optional<QString> nextsigner;
    std::optional<QString> applyman;
    std::optional<QString> applyname;
    std::optional<QString> applyunit;
    std::optional<QString> applytitle;
    std::optional<QString> form;
    std::optional<QString> flag;

    OA_FIELDS(ChuqingData, OA_FIELD(frmstate), OA_FIELD(step), OA_FIELD(frmno), OA_FIELD(reason),
              OA_FIELD(selrang), OA_FIELD(d), OA_FIELD(dc), OA_FIELD(overtimedate), OA_FIELD(starttime),
              OA_FIELD(endtime), OA_FIELD(hours), OA_FIELD(nextsigner), OA_FIELD(applyman),
              OA_FIELD(applyname), OA_FIELD(applyunit), OA_FIELD(applytitle), OA_FIELD(form), OA_FIELD(flag))
};

// The reply of a create request; `sign` "0" means the applicant's attendance limit is reached.
using ChuqingReturnDataModel = FormCreateReply;

// One shift of the applicant: `d` is what the shift picker lists and the hours request names.
struct ChuqingbanbieData {
    std::optional<QString> d;
    std::optional<QString> dc;

    OA_FIELDS(ChuqingbanbieData, OA_FIELD(d), OA_FIELD(dc))
};

// The server's time span and hours for a span code and a shift.
struct ChuqingtimeData {
    std::optional<QString> d;
    std::optional<QString> dc;
    std::optional<QString> starttime;
    std::optional<QString> endtime;
    std::optional<QString> hours;
    std::optional<QString> hourrang;

    OA_FIELDS(ChuqingtimeData, OA_FIELD(d), OA_FIELD(dc), OA_FIELD(starttime), OA_FIELD(endtime),
              OA_FIELD(hours), OA_FIELD(hourrang))
};

inline const QString kChuqingListPath = QStringLiteral("/notescq/checkCQForApplyMan");
inline const QString kChuqingCreatePath = QStringLiteral("/notescq/notescreateCQD");
inline const QString kChuqingCreateSupervisorPath = QStringLiteral("/notescq/notescreatedwzgCQD");

// Loads one of the four lists from the reply's "checkitems".
void fetchChuqingList(const QString& key, ListSuccess<ChuqingData> success,
                      Failure failure);

// Loads the applicant's shifts from the reply's "details" (costCenter, OU1 and empno from the
// session).
void fetchChuqingShifts(ListSuccess<ChuqingbanbieData> success, Failure failure);

// Asks the time span and hours of span code `hourRang` on shift `dwsText`.
void fetchChuqingHours(const QString& hourRang, const QString& dwsText,
                       std::function<void(const ChuqingtimeData&)> success, Failure failure);

// The 15 values of a create request; the session's five come from CreateSession.
struct ChuqingCreateValues {
    QString overTimeDate;
    QString reason;
    QString selrang;
    QString D;
    QString DC;
    QString startTime;
    QString endTime;
    QString hours;
    QString deptflow;
    QString flag = QStringLiteral("0");
    // The body under the server's keys ("ou1" and "ou2" in lower case, "D" and "DC" upper).
    Json parameters() const;
};
void createChuqing(const ChuqingCreateValues& values, const QString& path,
                   std::function<void(const ChuqingReturnDataModel&)> success, Failure failure);

} // namespace app
