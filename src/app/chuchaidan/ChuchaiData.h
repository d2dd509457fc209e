#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One business-trip form as the server lists it. Eight fields come under the server's own
// keys (the reason as "summary_1", the place as "place", the dates as "pdate"/"pdate2", the
// times as "fromtime_1"/"endtime_1", the agent as "agentname_1", the cost centre as the
// lower-case "costcenter"). A field of another JSON type than text fails the whole record,
// and with it a whole list.
struct ChuchaiData {
    std::optional<QString> frmstate;
    std::optional<QString> frmno;
    std::optional<QString> reason;
    std::optional<QString> address;
    std::optional<QString> startdate;
    std::optional<QString> enddate;
    std::optional<QString> starttime;
    std::optional<QString> endtime;
    std::optional<QString> days;
    std::optional<QString> agentman;      // the list cells show a row only when this is there
    std::optional<QString> nextsigner;
    std::optional<QString> applyman;
    std::optional<QString> applyname;
    std::optional<QString> applyunit;
    std::optional<QString> applytitle;
    std::optional<QString> form;
    std::optional<QString> plant;
    std::optional<QString> position;
    std::optional<QString> applyno;

    OA_FIELDS(ChuchaiData, OA_FIELD(frmstate), OA_FIELD(frmno), field("summary_1", &Self::reason),
              field("place", &Self::address), field("pdate", &Self::startdate), field("pdate2", &Self::enddate),
              field("fromtime_1", &Self::starttime), field("endtime_1", &Self::endtime), OA_FIELD(days),
              field("agentname_1", &Self::agentman), OA_FIELD(nextsigner), OA_FIELD(applyman), OA_FIELD(applyname),
              OA_FIELD(applyunit), field("costcenter", &Self::applytitle), OA_FIELD(form), OA_FIELD(plant),
              OA_FIELD(position), OA_FIELD(applyno))
};

// The reply of a trip's create request.
using ChuchaiReturnDataModel = PlainCreateReply;

// The server's count of a trip's days.
struct JisuandaysData {
    std::optional<QString> days;
    std::optional<QString> empno;
    std::optional<QString> name;
    std::optional<QString> msg;

    OA_FIELDS(JisuandaysData, OA_FIELD(days), OA_FIELD(empno), OA_FIELD(name), OA_FIELD(msg))
};

inline const QString kChuchaiListPath = QStringLiteral("/notesccd/checkCCQForApplyMan");
inline const QString kChuchaiDaysPath = QStringLiteral("/notesccd/setCCdays");
inline const QString kChuchaiCreatePath = QStringLiteral("/notesccd/notescreateCCD");
inline const QString kChuchaiSupervisorCreatePath = QStringLiteral("/notesccd/notescreatedwzgCCD");

// One of the four lists ("key": "1" in sign-off, "2" archived, "3" returned, "4" own) from the
// reply's "checkitems"; a reply without it, or with a row that does not decode, fails with -1
// "数据错误!!!".
void fetchChuchaiList(const QString& key, ListSuccess<ChuchaiData> success,
                      Failure failure);

// The seventeen values of a create request, each sent under the key beside it (the casing is
// the server's: "PositionGrade", "AgentManCompany", "agentName", "costCenter", "startTime",
// "endTime" beside the lower-case "startdate", "enddate", "ou1", "ou2").
struct ChuchaiCreateValues {
    QString position;          // "position": the session's position
    QString PositionGrade;     // "PositionGrade": the session's positiongrade
    QString username;          // "username"
    QString costCenter;        // "costCenter": the session's dept
    QString agentName;         // "agentName": the duty agent
    QString AgentManCompany;   // "AgentManCompany": the agent's company
    QString empno;             // "empno": the session's jobnumber
    QString ou1;               // "ou1"
    QString ou2;               // "ou2"
    QString startdate;         // "startdate": "yyyy/MM/dd"
    QString enddate;           // "enddate"
    QString startTime;         // "startTime": "HH:mm"
    QString endTime;           // "endTime"
    QString days;              // "days": as the day count left it
    QString place;             // "place"
    QString deptflow;          // "deptflow": the reviewers joined with ","
    QString summary;           // "summary": the reason
    // The session's values filled in; the rest empty.
    static ChuchaiCreateValues fromSession();
    Json parameters() const;
};
void createChuchai(const ChuchaiCreateValues& values, const QString& path,
                   std::function<void(const ChuchaiReturnDataModel&)> success, Failure failure);

// What the server counts the days from: the session's job number, cost centre and company
// (sent as the upper-case "OU1"), and the trip's start and end.
struct ChuchaiDaysValues {
    QString empno, costCenter, OU1;
    QString FDate, TDate, FTime, TTime;
    static ChuchaiDaysValues fromSession();
    Json parameters() const;
};
void calculateChuchaiDays(const ChuchaiDaysValues& values, std::function<void(const JisuandaysData&)> success,
                          Failure failure);

} // namespace app
