// Travel-ticket forms: the four lists from samples/ticket/forms.json, the cost centres the
// applicant may charge and the direct supervisor (samples/ticket/costcenters.json).

#include "FormKind.h"

namespace {

using namespace demo;

Json ticketRecord(const Json& p, const QString& number)
{
    // Every value goes through requiredText. The record's key tpye stands as written.
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    const std::string flow = text("deptflow");
    return {{"frmstate", "签核中"},
            {"frmno", number.toStdString()},
            {"costcenter", text("cbzx")},
            {"tpye", text("type")},
            {"reason", text("reason")},
            {"routing", text("routing")},
            {"begin", text("begin")},
            {"end", text("end")},
            {"condition", text("condition")},
            {"nextsigner", flow.substr(0, flow.find(','))}};
}

// The ticket form kind is registered first. Then costcenters.json is read once, and both lookups
// answer from that same copy on every request.
void registerTicket(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("ticket");
    routes.listPath = "/notesdp/checkDPForApplyMan";
    routes.createPaths = {"/notesdp/notescreateDP", "/notesdp/notescreatedwzgDP"};
    routes.numberPrefix = QStringLiteral("DP2026");
    routes.formName = QStringLiteral("订票核定单");
    routes.recordFromCreate = ticketRecord;
    registerFormKind(context, std::move(routes));

    // The qualification is needed because the variable being declared is itself named sample.
    // Inside its own initializer, the bare name would refer to the variable.
    const Json sample = demo::sample(QStringLiteral("ticket"), QStringLiteral("costcenters.json"));
    context.handle("/notesdp/getCostcenter", [sample](const Request&) {
        Json items = Json::array();
        for (const Json& c : sample.value("costcenters", Json::array()))
            items.push_back({{"cbzx", c}});
        return json({{"code", 1}, {"msg", "ok"}, {"checkitems", items}});
    });
    context.handle("/notesdp/getdeptapprove", [sample](const Request&) {
        // A file without directSupervisor answers an empty bmzszg.
        return json({{"code", 1}, {"msg", "ok"}, {"bmzszg", sample.value("directSupervisor", "")}});
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(ticket, registerTicket)
