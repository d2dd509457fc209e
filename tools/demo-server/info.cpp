// Regulations of both keys, meeting bookings and a shift schedule for any month. A regulation's
// address leads to the document page the home page's notices use.

#include "DemoServer.h"

#include <QDate>

namespace {

using namespace demo;

// An info sample with "{origin}" in its addresses replaced by this server's address.
Json infoSample(const QString& name, const QString& origin)
{
    QString text = QString::fromStdString(sample(QStringLiteral("info"), name).dump());
    text.replace(QStringLiteral("{origin}"), origin);
    return Json::parse(text.toStdString(), nullptr, false);
}

// A week of shifts repeated through the month: two early, two late, a night, two rest days.
Json scheduleFor(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {{"code", 0}, {"msg", "年月有误"}};
    static const char* const shifts[] = {"早班", "早班", "中班", "中班", "夜班", "休", "休"};
    Json details = Json::array();
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        details.push_back({{"schedule", shifts[(date.toJulianDay()) % 7]},
                           {"day", date.toString(QStringLiteral("yyyy-MM-dd")).toStdString()}});
    }
    return {{"code", 1}, {"msg", "ok"}, {"details", details}};
}

void registerInfo(Context& context)
{
    const QString origin = context.origin();
    context.handle("/main/notesreceiveGzzd", [origin](const Request& request) {
        const std::string key = bodyText(bodyJson(request), "key");
        if (key.empty())
            return refused("缺少规章类别");
        if (key == "1")
            return json(infoSample(QStringLiteral("regulations-headquarters.json"), origin));
        if (key == "2")
            return json(infoSample(QStringLiteral("regulations-company.json"), origin));
        return json({{"code", 1}, {"msg", "ok"}, {"checkitems", Json::array()}});
    });
    const Json meetings = sample(QStringLiteral("info"), QStringLiteral("meetings.json"));
    context.handle("/noteshygl/managemeet", [meetings](const Request& request) {
        bodyJson(request);   // asked for with a JSON object
        return json(meetings);
    });
    context.handle("/main/noteshrSchedule", [](const Request& request) {
        bool yearOk = false;
        bool monthOk = false;
        const int year = digitsField(request, "year").toInt(&yearOk);
        const int month = digitsField(request, "month").toInt(&monthOk);
        if (!yearOk || !monthOk)
            return refused("年月有误");
        return json(scheduleFor(year, month));
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(info, registerInfo)
