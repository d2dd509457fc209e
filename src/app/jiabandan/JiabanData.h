#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One overtime form, an application or a daily report, as the server lists it. The date and
// the two times may hold several values joined with ",". A field of another JSON type than
// text fails the whole record, and with it a whole list.
struct JiabanData {
    std::optional<QString> frmstate;
    std::optional<QString> step;
    std::optional<QString> frmno;
    std::optional<QString> reason;
    std::optional<QString> allwork;        // "1": worked as a continuous shift (连班)
    std::optional<QString> overtimedate;
    std::optional<QString> starttime;
    std::optional<QString> endtime;
    std::optional<QString> totaltime;      // minutes, as decimal text
    std::optional<QString> nextsigner;
    std::optional<QString> applyman;
    std::optional<QString> applyname;
    std::optional<QString> applyunit;
    std::optional<QString> applytitle;
    std::optional<QString> form;           // "frmOverTimeApply" for an application, else a daily report

    bool isApplication() const { return form == QLatin1String("frmOverTimeApply"); }

    OA_FIELDS(JiabanData, OA_FIELD(frmstate), OA_FIELD(step), OA_FIELD(frmno), OA_FIELD(reason), OA_FIELD(allwork),
              OA_FIELD(overtimedate), OA_FIELD(starttime), OA_FIELD(endtime), OA_FIELD(totaltime),
              OA_FIELD(nextsigner), OA_FIELD(applyman), OA_FIELD(applyname), OA_FIELD(applyunit),
              OA_FIELD(applytitle), OA_FIELD(form))
};

// The reply of a create request; `sign` "0" asks whether to send again over the limit.
using JiabanReturnDataModel = FormCreateReply;

// Loads one of the four lists ("key": "1" in sign-off, "2" archived, "3" returned, "4" own) from
// the reply's "checkitems"; a reply without it, or with a row that does not decode, fails with
// -1 "数据错误!!!".
void fetchJiabanList(const QString& key, ListSuccess<JiabanData> success,
                     Failure failure);
// The list path, which the returned list also posts to read its void target.
inline const QString kJiabanListPath = QStringLiteral("/notesjbsq/checkJBSQForApplyMan");

// The fifteen values of a create request, in the order the server's table lists them; each
// travels under the key named beside it.
struct JiabanCreateValues {
    QString applyUnit;     // "applyUnit": the session's ou2
    QString username;      // "username"
    QString costCenter;    // "costCenter": the session's dept
    QString empno;         // "empno": the session's jobnumber
    QString ou1;           // "ou1"
    QString ou2;           // "ou2": the same value as applyUnit
    QString overTimeDate;  // "overTimeDate": "yyyy/MM/dd"
    QString reason;        // "reason"
    QString startTime;     // "startTime": "HH:mm"
    QString endTime;       // "endTime": "HH:mm"
    QString totalTime;     // "totalTime": minutes as decimal text
    QString allWork;       // "allWork": "1" or "0"
    QString deptflow;      // "deptflow": the reviewers' names joined with ","
    QString frm;           // "frm": "1" application, "2" daily report
    QString flag;          // "flag": "0" first sending, "1" past the limit confirmation
    // The session's values (the first six) filled in; the rest empty.
    static JiabanCreateValues fromSession();
    // The request body under the server's keys.
    Json parameters() const;
};
inline const QString kJiabanCreatePath = QStringLiteral("/notesjbsq/notescreateJBSQD");
void createJiaban(const JiabanCreateValues& values, const QString& path,
                  std::function<void(const JiabanReturnDataModel&)> success, Failure failure);

} // namespace app
