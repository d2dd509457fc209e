#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One trip-extension form as the lists carry it. Six fields are read under the server's own
// keys ("costcenter", "date_1", "date_2", "endtime_1", "fromtime_1", "agentname_1"); a value of
// another JSON type than text fails the record, and with it the whole list.
struct ChuchaiyanqiData {
    std::optional<QString> applyman, applyname, applyno, applytitle, applyunit, startdate, enddate, date_3, date_4;
    std::optional<QString> days, days_1, delaydesc, delydays_1, delydays_2, delydays_3;
    std::optional<QString> delyedate_1, delyedate_2, delyedate_3, delysdate_1, delysdate_2, delysdate_3;
    std::optional<QString> endTime, form, frmno, frmstate, startTime, inumber, inumber_1, inumber_2, inumber_3;
    std::optional<QString> nextsigner, place, plant, position, totaldays, agentman, chucrq, chucts, qcnumber;

    OA_FIELDS(ChuchaiyanqiData, OA_FIELD(applyman), OA_FIELD(applyname), OA_FIELD(applyno),
              field("costcenter", &Self::applytitle), OA_FIELD(applyunit), field("date_1", &Self::startdate),
              field("date_2", &Self::enddate), OA_FIELD(date_3), OA_FIELD(date_4), OA_FIELD(days), OA_FIELD(days_1),
              OA_FIELD(delaydesc), OA_FIELD(delydays_1), OA_FIELD(delydays_2), OA_FIELD(delydays_3),
              OA_FIELD(delyedate_1), OA_FIELD(delyedate_2), OA_FIELD(delyedate_3), OA_FIELD(delysdate_1),
              OA_FIELD(delysdate_2), OA_FIELD(delysdate_3), field("endtime_1", &Self::endTime), OA_FIELD(form),
              OA_FIELD(frmno), OA_FIELD(frmstate), field("fromtime_1", &Self::startTime), OA_FIELD(inumber),
              OA_FIELD(inumber_1), OA_FIELD(inumber_2), OA_FIELD(inumber_3), OA_FIELD(nextsigner), OA_FIELD(place),
              OA_FIELD(plant), OA_FIELD(position), OA_FIELD(totaldays), field("agentname_1", &Self::agentman),
              OA_FIELD(chucrq), OA_FIELD(chucts), OA_FIELD(qcnumber))
};

// An earlier trip order the applicant may extend, as "/notesccyq/getCCDNo" lists it under
// "details"; every field is read under its own name.
struct costcenterccyqData {
    std::optional<QString> ccyqapplyman, ccyqapplyname, ccyqapplyno, ccyqapplytitle, ccyqapplyunit, ccyqdate_1;
    std::optional<QString> ccyqdate_2, ccyqdate_3, ccyqdate_4, ccyqdays, ccyqdays_1, ccyqdelaydesc, ccyqdelydays_1;
    std::optional<QString> ccyqdelydays_2, ccyqdelydays_3, ccyqdelyedate_1, ccyqdelyedate_2, ccyqdelyedate_3;
    std::optional<QString> ccyqdelysdate_1, ccyqdelysdate_2, ccyqdelysdate_3, ccyqendtime_1, ccyqform, ccyqformname;
    std::optional<QString> ccyqfrmno, ccyqfrmstate, ccyqfromtime_1, ccyqinumber, ccyqinumber_1, ccyqinumber_2;
    std::optional<QString> ccyqinumber_3, ccyqnextsigner, ccyqplace, ccyqplant, ccyqposition, ccyqtotaldays;
    std::optional<QString> ccyqzdate, ccyqzdhlb;

    OA_FIELDS(costcenterccyqData, OA_FIELD(ccyqapplyman), OA_FIELD(ccyqapplyname), OA_FIELD(ccyqapplyno),
              OA_FIELD(ccyqapplytitle), OA_FIELD(ccyqapplyunit), OA_FIELD(ccyqdate_1), OA_FIELD(ccyqdate_2),
              OA_FIELD(ccyqdate_3), OA_FIELD(ccyqdate_4), OA_FIELD(ccyqdays), OA_FIELD(ccyqdays_1),
              OA_FIELD(ccyqdelaydesc), OA_FIELD(ccyqdelydays_1), OA_FIELD(ccyqdelydays_2), OA_FIELD(ccyqdelydays_3),
              OA_FIELD(ccyqdelyedate_1), OA_FIELD(ccyqdelyedate_2), OA_FIELD(ccyqdelyedate_3),
              OA_FIELD(ccyqdelysdate_1), OA_FIELD(ccyqdelysdate_2), OA_FIELD(ccyqdelysdate_3),
              OA_FIELD(ccyqendtime_1), OA_FIELD(ccyqform), OA_FIELD(ccyqformname), OA_FIELD(ccyqfrmno),
              OA_FIELD(ccyqfrmstate), OA_FIELD(ccyqfromtime_1), OA_FIELD(ccyqinumber), OA_FIELD(ccyqinumber_1),
              OA_FIELD(ccyqinumber_2), OA_FIELD(ccyqinumber_3), OA_FIELD(ccyqnextsigner), OA_FIELD(ccyqplace),
              OA_FIELD(ccyqplant), OA_FIELD(ccyqposition), OA_FIELD(ccyqtotaldays), OA_FIELD(ccyqzdate),
              OA_FIELD(ccyqzdhlb))
};

// The reply of a create request (frmname and frmno for the success alert).
using ChuchaiyanqiReturnDataModel = PlainCreateReply;

// The server's count of the extension days and the new total; `msg` is the reply's own.
struct JisuandaysData2 {
    std::optional<QString> days, empno, name, msg, totaldays;

    OA_FIELDS(JisuandaysData2, OA_FIELD(days), OA_FIELD(empno), OA_FIELD(name), OA_FIELD(msg), OA_FIELD(totaldays))
};

inline const QString kChuchaiyanqiListPath = QStringLiteral("/notesccyq/checkCCYQForApplyMan");
inline const QString kChuchaiyanqiCreatePath = QStringLiteral("/notesccyq/notescreateCCYQ");
inline const QString kChuchaiyanqiCreateSupervisorPath = QStringLiteral("/notesccyq/notescreatedwzgCCYQ");

// One of the four lists ("key" "1" to "4"), from the reply's "checkitems".
void fetchChuchaiyanqiList(const QString& key, ListSuccess<ChuchaiyanqiData> success,
                           Failure failure);

// The applicant's earlier trip orders, from the reply's "details".
void fetchPreviousTripOrders(ListSuccess<costcenterccyqData> success, Failure failure);

// What the day count is asked for; "empno", "costCenter" and "OU1" come from the session.
struct ChuchaiyanqiDaysValues {
    QString FDate, TDate, FTime, TTime, CCTS;
    Json parameters() const;
};
void calculateChuchaiyanqiDays(const ChuchaiyanqiDaysValues& values, std::function<void(const JisuandaysData2&)> success,
                               Failure failure);

// The form's part of a create body; the session's values ("username", "costCenter", "empno",
// "ou1", "ou2", "Position", "PositionGrade") are added under their keys.
struct ChuchaiyanqiCreateValues {
    QString QCNumber, Place, summary, startdate, startTime, enddate, endTime, days, TotalDays, deptflow;
    Json parameters() const;
};
void createChuchaiyanqi(const ChuchaiyanqiCreateValues& values, const QString& path,
                        std::function<void(const ChuchaiyanqiReturnDataModel&)> success, Failure failure);

} // namespace app
