// What every form asks of the server before it is filled in, whatever its kind: the
// applicant's unit supervisor and company, and the form's name by its table
// (samples/common/common.json). A table the samples do not name gets its own name back, so a
// new kind's form still opens; a kind adds its table's name to the samples, never a route.

#include "DemoServer.h"

namespace {

using namespace demo;

void registerCommon(Context& context)
{
    const Json common = sample(QStringLiteral("common"), QStringLiteral("common.json"));

    Json supervisor = common.value("supervisor", Json::object());
    supervisor["code"] = 1;
    supervisor["msg"] = "ok";
    context.replyJson("/common/getDeptManager", supervisor);

    const Json company = common.value("company", Json::object());
    const Json names = common.value("formNames", Json::object());
    context.handle("/common/getfromName", [company, names](const Request& request) {
        const std::string table = field(request, "tableName").toStdString();
        const auto name = names.find(table);
        Json reply = company;
        reply["code"] = 1;
        reply["msg"] = "ok";
        reply["frmname"] = name != names.end() && name->is_string() ? name->get<std::string>() : table;
        reply["tablename"] = table;
        reply["empno"] = field(request, "empno").toStdString();
        reply["costcenter"] = field(request, "costCenter").toStdString();
        return json(reply);
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(common, registerCommon)
