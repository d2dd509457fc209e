// Official-vehicle forms: the four lists from samples/gongwupaiche/forms.json; a created form,
// on either create path, joins the in-sign-off list.

#include "FormKind.h"

namespace {

using namespace demo;

// Builds the stored record of a created vehicle form from the request's parameters and its
// assigned number; name3 and others2 are always empty, and the parameter "where" is stored as
// where1.
Json vehicleRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    // nextsigner is the first name of the comma-separated flow: "a,b" gives "a", and a flow
    // without a comma is taken whole, since find's npos makes substr run to the end.
    const std::string flow = text("deptflow");
    return {{"frmstate", "签核中"},        {"frmno", number.toStdString()}, {"reasons", text("reasons")},
            {"lyr", text("lyr")},           {"s", text("s")},                {"f", text("f")},
            {"lyr2", text("lyr2")},         {"s2", text("s2")},              {"f2", text("f2")},
            {"jieren", text("jieren")},     {"where1", text("where")},       {"where2", text("where2")},
            {"name2", text("name2")},       {"name3", ""},                   {"others", text("others")},
            {"others2", ""},                {"nextsigner", flow.substr(0, flow.find(','))},
            {"applyman", text("username")}};
}

void registerGongwupaiche(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("gongwupaiche");
    routes.listPath = "/notes/checkGWPCForApplyMan";
    // Both create paths share this one record builder.
    routes.createPaths = {"/notes/notescreateGWPC", "/notes/notescreatedwzg"};
    routes.numberPrefix = QStringLiteral("PC2026");
    routes.formName = QStringLiteral("公务派车单");
    routes.recordFromCreate = vehicleRecord;
    registerFormKind(context, std::move(routes));
}

} // namespace

OA_DEMO_SUBSYSTEM(gongwupaiche, registerGongwupaiche)
