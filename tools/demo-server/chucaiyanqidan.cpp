// Trip-extension forms: the four lists from samples/chucaiyanqidan/forms.json, the applicant's
// earlier trips that may be extended (trips.json), and the extension days counted from the
// dates and times sent: whole calendar days, less half a day for a start from noon on or an
// end by noon, added to the earlier trip's days for the new total.

#include "FormKind.h"

#include <QDate>

namespace {

using namespace demo;

Json extensionRecord(const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return p.value(key, std::string()); };
    const std::string flow = text("deptflow");
    return {{"frmstate", "签核中"},
            {"frmno", number.toStdString()},
            {"applyno", text("empno")},
            {"applyman", text("username")},
            {"applyname", text("username")},
            {"applyunit", text("ou2")},
            {"costcenter", text("costCenter")},
            {"qcnumber", text("QCNumber")},
            {"place", text("Place")},
            {"delaydesc", text("summary")},
            {"date_1", text("startdate")},
            {"fromtime_1", text("startTime")},
            {"date_2", text("enddate")},
            {"endtime_1", text("endTime")},
            {"days", text("days")},
            {"totaldays", text("TotalDays")},
            {"nextsigner", flow.empty() ? text("username") : flow.substr(0, flow.find(','))}};
}

QString halfDays(double days)
{
    return QString::number(days, 'g', 6);
}

Reply countDays(const Request& request)
{
    const QDate from = QDate::fromString(field(request, "FDate"), QStringLiteral("yyyy/MM/dd"));
    const QDate to = QDate::fromString(field(request, "TDate"), QStringLiteral("yyyy/MM/dd"));
    if (!from.isValid() || !to.isValid() || to < from)
        return refused("起讫日期有误");
    double days = double(from.daysTo(to) + 1);
    if (field(request, "FTime") >= QLatin1String("12:00"))
        days -= 0.5;
    if (field(request, "TTime") <= QLatin1String("12:00"))
        days -= 0.5;
    if (days <= 0)
        return refused("起讫时间有误");
    bool known = false;
    const double earlier = field(request, "CCTS").toDouble(&known);
    return json({{"code", 1},
                 {"msg", "ok"},
                 {"days", halfDays(days).toStdString()},
                 {"totaldays", halfDays(days + (known ? earlier : 0)).toStdString()}});
}

void registerChucaiyanqidan(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("chucaiyanqidan");
    routes.listPath = "/notesccyq/checkCCYQForApplyMan";
    routes.createPaths = {"/notesccyq/notescreateCCYQ", "/notesccyq/notescreatedwzgCCYQ"};
    routes.numberPrefix = QStringLiteral("CCYQ2026");
    routes.formName = QStringLiteral("出差延期单");
    routes.recordFromCreate = extensionRecord;
    registerFormKind(context, std::move(routes));

    const Json trips = sample(QStringLiteral("chucaiyanqidan"), QStringLiteral("trips.json")).value("trips", Json::array());
    auto& server = context.server;
    server.handle(at("/notesccyq/getCCDNo"), [trips](const Request&) {
        return json({{"code", 1}, {"msg", "ok"}, {"details", trips}});
    });
    server.handle(at("/notesccyq/setCCYQdays"), countDays);
}

} // namespace

OA_DEMO_SUBSYSTEM(chucaiyanqidan, registerChucaiyanqidan)
