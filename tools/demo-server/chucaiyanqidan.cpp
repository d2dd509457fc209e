// Trip-extension forms: the four lists from samples/chucaiyanqidan/forms.json, the applicant's
// earlier trips that may be extended (trips.json, then the trips filed with this server), and
// the extension days counted from the dates and times sent: whole calendar days, less half a
// day for a start from noon on or an end by noon, added to the earlier trip's days for the new
// total. A filed extension keeps its earlier trip's dates and days.

#include "FormKind.h"
#include "JsonBound.h"
#include "TripDays.h"

#include <cmath>

namespace {

using namespace demo;

// A trip filed here, as the trip list shows it.
Json earlierTrip(const Json& filed)
{
    const auto text = [&filed](const char* key) { return filed.value(key, std::string()); };
    return {{"ccyqfrmno", text("frmno")},
            {"ccyqapplyname", text("applyname")},
            {"ccyqplace", text("place")},
            {"ccyqdate_3", text("pdate")},
            {"ccyqzdate", text("pdate2")},
            {"ccyqtotaldays", text("days")},
            {"ccyqformname", "出差单"},
            {"ccyqzdhlb", text("frmno") + "  " + text("place") + "  " + text("pdate") + "-" + text("pdate2") + "  "
                              + text("days") + "天"}};
}

// The earlier trips: the samples, then the trips filed here.
Json earlierTrips(const Json& samples)
{
    Json trips = samples;
    forEachCreatedForm(QStringLiteral("chuchaidan"), [&trips](const Json& filed) { trips.push_back(earlierTrip(filed)); });
    return trips;
}

Json earlierTripsReply(const Json& samples)
{
    return {{"code", 1}, {"msg", "ok"}, {"details", earlierTrips(samples)}};
}

// At least the size of the earlier trips' reply, told without building it: the reply of the
// samples alone, and for each trip filed here an earlier trip of empty texts, and every text of
// the filed form twice (a trip shows a text alone and again in its summary line). A hundred trips
// filed with long texts make it megabytes.
qint64 earlierTripsBound(qint64 samplesReply, qint64 emptyTrip)
{
    qint64 bound = samplesReply;
    forEachCreatedForm(QStringLiteral("chuchaidan"), [&](const Json& filed) {
        bound += 1 + emptyTrip;   // a comma, and the trip
        for (const Json& member : filed)
            bound += 2 * (member.is_string() ? jsonTextSize(member.get_ref<const std::string&>()) : jsonBound(member));
    });
    return bound;
}

Json extensionRecord(const Json& trips, const Json& p, const QString& number)
{
    const auto text = [&p](const char* key) { return requiredText(p, key); };
    const std::string earlier = text("QCNumber");
    Json trip = Json::object();
    for (const Json& each : earlierTrips(trips))
        if (each.value("ccyqfrmno", "") == earlier)
            trip = each;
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
            {"chucrq", trip.empty() ? "" : trip.value("ccyqdate_3", "") + "-" + trip.value("ccyqzdate", "")},
            {"chucts", trip.value("ccyqtotaldays", "")},
            {"nextsigner", flow.empty() ? text("username") : flow.substr(0, flow.find(','))}};
}

// The trip's own count of the extension span, plus the earlier trip's days ("CCTS", a finite
// number: "nan" and "inf" read as numbers too) for the new total.
Reply countDays(const Request& request)
{
    bool known = false;
    const double earlier = field(request, "CCTS").toDouble(&known);
    if (!known || !std::isfinite(earlier) || earlier < 0)
        return refused("前次出差天数有误");
    const auto counted = tripDays(request);
    if (const Reply* refusal = std::get_if<Reply>(&counted))
        return *refusal;
    const double days = std::get<double>(counted);
    return json({{"code", 1}, {"msg", "ok"}, {"days", daysText(days)}, {"totaldays", daysText(days + earlier)}});
}

void registerChucaiyanqidan(Context& context)
{
    FormKindRoutes routes;
    routes.subsystem = QStringLiteral("chucaiyanqidan");
    routes.listPath = "/notesccyq/checkCCYQForApplyMan";
    routes.createPaths = {"/notesccyq/notescreateCCYQ", "/notesccyq/notescreatedwzgCCYQ"};
    routes.numberPrefix = QStringLiteral("CCYQ2026");
    routes.formName = QStringLiteral("出差延期单");
    const Json trips = sample(QStringLiteral("chucaiyanqidan"), QStringLiteral("trips.json")).value("trips", Json::array());
    routes.recordFromCreate = [trips](const Json& parameters, const QString& number) {
        return extensionRecord(trips, parameters, number);
    };
    registerFormKind(context, std::move(routes));

    const qint64 samplesReply = jsonBound(earlierTripsReply(trips));
    const qint64 emptyTrip = jsonBound(earlierTrip(Json::object()));
    context.handle("/notesccyq/getCCDNo", [trips](const Request&) { return json(earlierTripsReply(trips)); },
                   [samplesReply, emptyTrip](const Request&) { return earlierTripsBound(samplesReply, emptyTrip); });
    context.handle("/notesccyq/setCCYQdays", countDays);
}

} // namespace

OA_DEMO_SUBSYSTEM(chucaiyanqidan, registerChucaiyanqidan)
