// Rest-day and holiday attendance forms: the four lists from samples/chuqingdan/forms.json, the
// applicant's shifts and the hours of a span on a shift (samples/chuqingdan/shifts.json). A form
// whose reason mentions "上限" is first answered as over the attendance limit.

#include "FormKind.h"

#include <QTime>

#include <algorithm>

namespace {

using namespace demo;

Json attendanceRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    const std::string flow = text("deptflow");
    return {{"frmstate", "签核中"},
            {"frmno", number.toStdString()},
            {"reason", text("reason")},
            {"selrang", text("selrang")},
            {"d", text("D")},
            {"dc", text("DC")},
            {"overtimedate", text("overTimeDate")},
            {"starttime", text("startTime")},
            {"endtime", text("endTime")},
            {"hours", text("hours")},
            {"nextsigner", flow.empty() ? text("username") : flow.substr(0, flow.find(','))},
            {"applyman", text("username")},
            {"applyname", text("username")},
            {"applyunit", text("ou2")}};
}

// The hours worked on a shift between two of its times: the clock time less the part of the
// shift's break ("breakStart" to "breakEnd", if it has one) that falls between them.
std::string hoursBetween(const Json& shift, const std::string& from, const std::string& to)
{
    const auto time = [&shift](const char* key) {
        return QTime::fromString(QString::fromStdString(shift.value(key, "")), QStringLiteral("HH:mm"));
    };
    const QTime start = QTime::fromString(QString::fromStdString(from), QStringLiteral("HH:mm"));
    const QTime end = QTime::fromString(QString::fromStdString(to), QStringLiteral("HH:mm"));
    int seconds = start.isValid() && end.isValid() ? std::max(0, start.secsTo(end)) : 0;
    const QTime breakStart = time("breakStart"), breakEnd = time("breakEnd");
    if (breakStart.isValid() && breakEnd.isValid()) {
        const QTime lo = std::max(start, breakStart), hi = std::min(end, breakEnd);
        seconds -= std::max(0, lo.secsTo(hi));
    }
    return QString::number(seconds / 3600.0, 'g', 4).toStdString();
}

void registerChuqingdan(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("chuqingdan");
    routes.listPath = "/notescq/checkCQForApplyMan";
    routes.createPaths = {"/notescq/notescreateCQD", "/notescq/notescreatedwzgCQD"};
    routes.numberPrefix = QStringLiteral("CQ2026");
    routes.formName = QStringLiteral("排休公休出勤申请单");
    routes.recordFromCreate = attendanceRecord;
    routes.createReply = [](const Json& parameters, Json& reply) { signZeroOverLimit(parameters, "reason", reply); };
    registerFormKind(context, std::move(routes));

    // Each shift: its text, its second value, its day's start, midday and end, its hours and
    // its break.
    const Json shifts = sample(QStringLiteral("chuqingdan"), QStringLiteral("shifts.json")).value("shifts", Json::array());
    context.handle("/notescq/getScheduleDefineDWSA01", [shifts](const Request&) {
        Json details = Json::array();
        for (const Json& s : shifts)
            details.push_back({{"d", s.value("d", "")}, {"dc", s.value("dc", "")}});
        return json({{"code", 1}, {"msg", "ok"}, {"details", details}});
    });
    context.handle("/notescq/setScheduleDefineDWSAHours", [shifts](const Request& request) {
        const std::string span = field(request, "hourRang").toStdString();
        const std::string shift = field(request, "DWSText").toStdString();
        for (const Json& s : shifts) {
            if (s.value("d", "") != shift)
                continue;
            const std::string start = s.value("start", ""), noon = s.value("noon", ""), end = s.value("end", "");
            const std::string full = s.value("hours", "8");
            if (span == "2")
                return json({{"code", 1}, {"d", shift}, {"dc", s.value("dc", "")}, {"starttime", start},
                             {"endtime", end}, {"hours", full}, {"hourrang", "2"}});
            if (span == "0" || span == "1") {
                const std::string& from = span == "0" ? start : noon;
                const std::string& to = span == "0" ? noon : end;
                return json({{"code", 1}, {"d", shift}, {"dc", s.value("dc", "")}, {"starttime", from},
                             {"endtime", to}, {"hours", hoursBetween(s, from, to)}, {"hourrang", span}});
            }
            return refused("时段错误");
        }
        return refused("未找到班别");
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(chuqingdan, registerChuqingdan)
