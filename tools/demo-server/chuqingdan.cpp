// Rest-day and holiday attendance forms: the four lists from samples/chuqingdan/forms.json, the
// applicant's shifts and the hours of a span on a shift (samples/chuqingdan/shifts.json). A form
// whose reason mentions "上限" is first answered as over the attendance limit.

#include "FormKind.h"

namespace {

using namespace demo;

Json attendanceRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return p.value(key, std::string()); };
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

    // Each shift: its text, its second value and its day's start, midday and end.
    const Json shifts = sample(QStringLiteral("chuqingdan"), QStringLiteral("shifts.json")).value("shifts", Json::array());
    auto& server = context.server;
    server.handle(at("/notescq/getScheduleDefineDWSA01"), [shifts](const Request&) {
        Json details = Json::array();
        for (const Json& s : shifts)
            details.push_back({{"d", s.value("d", "")}, {"dc", s.value("dc", "")}});
        return json({{"code", 1}, {"msg", "ok"}, {"details", details}});
    });
    server.handle(at("/notescq/setScheduleDefineDWSAHours"), [shifts](const Request& request) {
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
                const std::string half = QString::number(std::stod(full) / 2, 'g', 4).toStdString();
                return json({{"code", 1}, {"d", shift}, {"dc", s.value("dc", "")},
                             {"starttime", span == "0" ? start : noon}, {"endtime", span == "0" ? noon : end},
                             {"hours", half}, {"hourrang", span}});
            }
            return refused("时段错误");
        }
        return refused("未找到班别");
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(chuqingdan, registerChuqingdan)
