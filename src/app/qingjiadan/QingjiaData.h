#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One leave or official-outing form as the server lists it. The line fields (type, fdate,
// ftime, tdate, ttime, hours) hold one value per leave line joined with ",". A field of another
// JSON type than text fails the whole record, and with it a whole list.
struct QingjiaData {
    std::optional<QString> frmstate;
    std::optional<QString> step;
    std::optional<QString> frmno;
    std::optional<QString> agentman;
    std::optional<QString> daysdescription;
    std::optional<QString> cancelabsence;
    std::optional<QString> type;
    std::optional<QString> fdate;
    std::optional<QString> ftime;
    std::optional<QString> tdate;
    std::optional<QString> ttime;
    std::optional<QString> hours;
    std::optional<QString> totalresthours;
    std::optional<QString> nextsigner;
    std::optional<QString> applyman;
    std::optional<QString> applyname;
    std::optional<QString> applyunit;
    std::optional<QString> applytitle;
    std::optional<QString> form;   // "frmMain" for a leave form, else an official outing

    OA_FIELDS(QingjiaData, OA_FIELD(frmstate), OA_FIELD(step), OA_FIELD(frmno), OA_FIELD(agentman),
              OA_FIELD(daysdescription), OA_FIELD(cancelabsence), OA_FIELD(type), OA_FIELD(fdate),
              OA_FIELD(ftime), OA_FIELD(tdate), OA_FIELD(ttime), OA_FIELD(hours),
              OA_FIELD(totalresthours), OA_FIELD(nextsigner), OA_FIELD(applyman),
              OA_FIELD(applyname), OA_FIELD(applyunit), OA_FIELD(applytitle), OA_FIELD(form))
};

// The reply of a create request.
using QingjiaReturnDataModel = PlainCreateReply;

// One entry of the hour calculation's "details": entry i gives the hours of leave line i + 1.
struct jsListDetails {
    std::optional<QString> hours;
    std::optional<QString> item;

    OA_FIELDS(jsListDetails, OA_FIELD(hours), OA_FIELD(item))
};

// The reply of the hour calculation. "details" is required; "offdays" and "offdayssingle" are
// read only when they are lists of texts and never fail the reply.
struct JisuanshishuData {
    std::vector<jsListDetails> details;
    std::optional<QString> empno;
    std::optional<QString> name;
    std::optional<std::vector<QString>> offdays;
    std::optional<QString> offdaysmsg;
    std::optional<std::vector<QString>> offdayssingle;
    std::optional<QString> totalhours;
    std::optional<QString> msg;

    OA_FIELDS(JisuanshishuData, OA_FIELD(details), OA_FIELD(empno), OA_FIELD(name),
              OA_LENIENT(offdays), OA_FIELD(offdaysmsg), OA_LENIENT(offdayssingle),
              OA_FIELD(totalhours), OA_FIELD(msg))
};

// Joins the per-line values of the lines in use, line 1 first, with "," between two pieces.
QString joinLineValues(const std::vector<QString>& values);

// Loads one of the four lists ("key": "1" in sign-off, "2" archived, "3" returned, "4" own) from
// the reply's "checkitems"; a reply without it, or with a row that does not decode, fails with
// -1 "数据错误!!!".
void fetchQingjiaList(const QString& key, ListSuccess<QingjiaData> success,
                      Failure failure);
// The list path, which the returned list also posts to read its void target.
inline const QString kQingjiaListPath = QStringLiteral("/notes2/checkQJForApplyMan");

// Lets the server compute the hours of the leave lines. The line values are joined with
// joinLineValues.
struct QingjiaHoursValues {
    QString empno;          // the session's jobnumber
    QString costCenter;     // the session's dept
    QString OU1;            // the session's ou1
    QString cancelAbsence;  // "1" or "0"
    QString startTimeymd;
    QString endTimeymd;
    QString startTime;
    QString endTime;
    QString type;
    // empno, costCenter and OU1 filled from the session (absent ones as empty text).
    static QingjiaHoursValues fromSession();
};
void calculateQingjiaHours(const QingjiaHoursValues& values,
                           std::function<void(const JisuanshishuData&)> success, Failure failure);

// The 21 values of a create request, in the order the server's table lists them; each travels
// under the key named beside it (case matters: "ou1", "CancelAbsence").
struct QingjiaCreateValues {
    QString applyUnit;        // "applyUnit": the session's ou2
    QString username;         // "username"
    QString costCenter;       // "costCenter": the session's dept
    QString empno;            // "empno": the session's jobnumber
    QString ou1;              // "ou1"
    QString ou2;              // "ou2"
    QString agentMan;         // "agentMan"
    QString daysDescription;  // "daysDescription": the reason
    QString CancelAbsence;    // "CancelAbsence": "1" or "0"
    QString TotalRestHours;   // "TotalRestHours"
    QString type;             // "type": the lines' leave types, joined
    QString fDate;            // "fDate"
    QString fTime;            // "fTime"
    QString tDate;            // "tDate"
    QString tTime;            // "tTime"
    QString hours;            // "hours"
    QString PositionGrade;    // "PositionGrade": the session's positiongrade, "0" when absent
    QString deptflow;         // "deptflow": the reviewers' names joined with ","
    QString Decision;         // "Decision": always empty
    QString frm;              // "frm": "1" leave, "2" official outing
    QString AgentManCompany;  // "AgentManCompany"
    // The session's values (1 to 6 and 17) filled in; the rest empty.
    static QingjiaCreateValues fromSession();
    // The request body under the server's keys.
    Json parameters() const;
};
inline const QString kQingjiaCreatePath = QStringLiteral("/notes2/notescreateQJ");
inline const QString kQingjiaCreateSupervisorPath = QStringLiteral("/notes2/notescreatedwzgQJ");
// Posts the create request as JSON to `path` (one of the two above).
void createQingjia(const QingjiaCreateValues& values, const QString& path,
                   std::function<void(const QingjiaReturnDataModel&)> success, Failure failure);

} // namespace app
