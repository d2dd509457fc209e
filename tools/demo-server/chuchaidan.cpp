// Business-trip forms: the four lists from samples/chuchaidan/forms.json; the day count from
// the dates and times sent (whole calendar days, a half day off for a start in the afternoon
// and for an end by noon); a created form joins the in-sign-off list. The agent filing is the
// leave form's route, which every kind's agent pick posts to.

#include "FormKind.h"
#include "TripDays.h"

namespace {

using namespace demo;

Json tripRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    const std::string flow = text("deptflow");
    return {{"frmstate", "签核中"},
            {"frmno", number.toStdString()},
            {"summary_1", text("summary")},
            {"place", text("place")},
            {"pdate", text("startdate")},
            {"pdate2", text("enddate")},
            {"fromtime_1", text("startTime")},
            {"endtime_1", text("endTime")},
            {"days", text("days")},
            {"agentname_1", text("agentName")},
            {"nextsigner", flow.empty() ? text("username") : flow.substr(0, flow.find(','))},
            {"applyman", text("username")},
            {"applyname", text("username")},
            {"applyunit", text("ou2")},
            {"costcenter", text("costCenter")},
            {"position", text("position")},
            {"applyno", text("empno")}};
}

Reply countDays(const Request& request)
{
    const auto counted = tripDays(request);
    if (const Reply* refusal = std::get_if<Reply>(&counted))
        return *refusal;
    return json({{"code", 1},
                 {"msg", "ok"},
                 {"days", daysText(std::get<double>(counted))},
                 {"empno", field(request, "empno").toStdString()},
                 {"name", "张三"}});
}

void registerChuchaidan(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("chuchaidan");
    routes.listPath = "/notesccd/checkCCQForApplyMan";
    routes.createPaths = {"/notesccd/notescreateCCD", "/notesccd/notescreatedwzgCCD"};
    routes.numberPrefix = QStringLiteral("CC2026");
    routes.formName = QStringLiteral("出差单");
    routes.recordFromCreate = tripRecord;
    registerFormKind(context, std::move(routes));
    context.handle("/notesccd/setCCdays", countDays);
}

} // namespace

OA_DEMO_SUBSYSTEM(chuchaidan, registerChuchaidan)
