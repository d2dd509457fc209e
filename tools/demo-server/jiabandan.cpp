// Overtime forms: the four lists from samples/jiabandan/forms.json, both variants; a created
// form joins the in-sign-off list. A reason that mentions "上限" is refused over the limit until
// the confirmed second sending, so the limit question can be tried.

#include "FormKind.h"

namespace {

using namespace demo;

Json overtimeRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    const std::string flow = text("deptflow");
    return {{"frmstate", "签核中"},
            {"frmno", number.toStdString()},
            {"reason", text("reason")},
            {"allwork", text("allWork")},
            {"overtimedate", text("overTimeDate")},
            {"starttime", text("startTime")},
            {"endtime", text("endTime")},
            {"totaltime", text("totalTime")},
            {"nextsigner", flow.substr(0, flow.find(','))},
            {"applyman", text("username")},
            {"applyname", text("username")},
            {"applyunit", text("applyUnit")},
            {"form", text("frm") == "1" ? "frmOverTimeApply" : "frmOverTime"}};
}

void registerJiabandan(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("jiabandan");
    routes.listPath = "/notesjbsq/checkJBSQForApplyMan";
    routes.createPaths = {"/notesjbsq/notescreateJBSQD"};
    routes.numberPrefix = QStringLiteral("JB2026");
    routes.formName = QStringLiteral("加班申请单");
    routes.recordFromCreate = overtimeRecord;
    routes.createReply = [](const Json& parameters, Json& reply) {
        if (parameters.value("frm", Json()) == "2")
            reply["frmname"] = "加班日报表";
        signZeroOverLimit(parameters, "reason", reply);
    };
    registerFormKind(context, std::move(routes));
}

} // namespace

OA_DEMO_SUBSYSTEM(jiabandan, registerJiabandan)
