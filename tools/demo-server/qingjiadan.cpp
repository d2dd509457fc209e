// Leave forms: the four lists from samples/qingjiadan/forms.json; a created form joins the
// in-sign-off list with its reviewers' first name as the next signer.

#include "FormKind.h"

namespace {

using namespace demo;

Json leaveRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    const std::string flow = text("deptflow");
    // The state is always 签核中 at creation. nextsigner is the text of deptflow up to its first
    // comma: "A,B,C" gives "A". A flow with no comma gives the whole text, because find returns
    // npos and substr(0, npos) takes everything. An empty flow gives "". For form, only frm "1"
    // gives frmMain; every other value, "2" included, gives frmOut.
    return {{"frmstate", "签核中"},
            {"frmno", number.toStdString()},
            {"agentman", text("agentMan")},
            {"daysdescription", text("daysDescription")},
            {"cancelabsence", text("CancelAbsence")},
            {"type", text("type")},
            {"fdate", text("fDate")},
            {"ftime", text("fTime")},
            {"tdate", text("tDate")},
            {"ttime", text("tTime")},
            {"hours", text("hours")},
            {"totalresthours", text("TotalRestHours")},
            {"nextsigner", flow.substr(0, flow.find(','))},
            {"applyname", text("username")},
            {"applyunit", text("applyUnit")},
            {"form", text("frm") == "1" ? "frmMain" : "frmOut"}};
}

// Everything the leave form serves comes from registerFormKind: the list path, both create paths,
// the QJ2026 prefix and the name 请假单. This function only fills in the routes and the two hooks.
void registerQingjiadan(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("qingjiadan");
    routes.listPath = "/notes2/checkQJForApplyMan";
    routes.createPaths = {"/notes2/notescreateQJ", "/notes2/notescreatedwzgQJ"};
    routes.numberPrefix = QStringLiteral("QJ2026");
    routes.formName = QStringLiteral("请假单");
    routes.recordFromCreate = leaveRecord;
    // "frm" "2" is an official outing.
    routes.createReply = [](const Json& parameters, Json& reply) {
        // A missing frm reads as a JSON null, which never equals "2", so the reply keeps its
        // default frmname. A frm other than "1" or "2" gets frmOut in the record but keeps the
        // default name.
        if (parameters.value("frm", Json()) == "2")
            reply["frmname"] = "公出单";
    };
    registerFormKind(context, std::move(routes));
}

} // namespace

OA_DEMO_SUBSYSTEM(qingjiadan, registerQingjiadan)
