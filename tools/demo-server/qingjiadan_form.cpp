// What the leave form asks besides the lists and what every form asks (common.cpp): the agent
// registration, and the hour calculation over a plain working day (samples/qingjiadan/
// form.json): each line counts the working hours between its start and end, lunch left out,
// and Saturdays and Sundays are named as rest days.

#include "DemoServer.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace {

using namespace demo;

// Each day's hours are its overlap with start–end minus its overlap with lunchStart–lunchEnd, so
// lunch is counted out correctly only when it lies inside the working day.
struct Workday {
    QTime start, end, lunchStart, lunchEnd;
};

// This is the length, in hours, of the part [a, b] shares with [from, to], and 0 when they do not
// meet. For example, 10:00–15:00 against 08:00–17:00 gives 5, and against 12:00–13:00 gives 1,
// which leaves 4 working hours.
double overlapHours(QTime a, QTime b, QTime from, QTime to)
{
    const QTime lo = std::max(a, from), hi = std::min(b, to);
    return lo < hi ? lo.secsTo(hi) / 3600.0 : 0.0;
}

// Working hours of one line, or a negative value when its texts do not read.
double lineHours(const Workday& day, const QString& fdate, const QString& ftime, const QString& tdate,
                 const QString& ttime, QStringList& restDays)
{
    const QDate from = QDate::fromString(fdate, QStringLiteral("yyyy/MM/dd"));
    const QDate to = QDate::fromString(tdate, QStringLiteral("yyyy/MM/dd"));
    const QTime start = QTime::fromString(ftime, QStringLiteral("HH:mm"));
    const QTime end = QTime::fromString(ttime, QStringLiteral("HH:mm"));
    // A text that does not read gives an invalid date or time. An end date before the start date
    // is refused, and the 366-day cap bounds the day loop. An end time before the start time on
    // the same day is not refused; it counts as 0.
    if (!from.isValid() || !to.isValid() || !start.isValid() || !end.isValid() || to < from || from.daysTo(to) > 366)
        return -1;
    double hours = 0;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        // dayOfWeek 6 and 7 are Saturday and Sunday. They are recorded once per line that covers
        // them and add no hours.
        if (d.dayOfWeek() >= 6) {
            restDays << d.toString(QStringLiteral("yyyy/MM/dd"));
            continue;
        }
        // Days between the first and the last span the whole day, so each counts 9 − 1 = 8 hours
        // with the defaults. Monday 14:00 to Tuesday 10:00 gives 3 + 2 = 5 hours.
        const QTime a = d == from ? start : QTime(0, 0);
        const QTime b = d == to ? end : QTime(23, 59, 59);
        hours += overlapHours(a, b, day.start, day.end) - overlapHours(a, b, day.lunchStart, day.lunchEnd);
    }
    return hours;
}

QString hoursText(double hours)
{
    // The value is rounded to one decimal, and 'g' drops trailing zeros: 7.25 becomes 7.3 and 8.0
    // becomes "8".
    return QString::number(std::round(hours * 10) / 10, 'g', 6);
}

void registerLeaveForm(Context& context)
{
    const Json form = sample(QStringLiteral("qingjiadan"), QStringLiteral("form.json"));
    context.handle("/notes2/Dlrjiandang", [](const Request& request) {
        // Only a non-empty AgentName is checked.
        return field(request, "AgentName").isEmpty() ? refused("请挑选代理人") : ok("代理人已登记");
    });

    const Json w = form.value("workday", Json::object());
    // Any key missing from form.json's workday falls back to its default. The fallback text uses
    // the same HH:mm format.
    const auto time = [&w](const char* key, const char* fallback) {
        return QTime::fromString(QString::fromStdString(w.value(key, std::string(fallback))), QStringLiteral("HH:mm"));
    };
    const Workday day{time("start", "08:00"), time("end", "17:00"), time("lunchStart", "12:00"),
                      time("lunchEnd", "13:00")};
    context.handle("/notes2/calculateHrScheduleHours", [day](const Request& request) {
        // Each field is a comma-separated list, and the i-th entry of the four lists makes line i.
        // An absent or empty field splits into one empty entry, which then fails to read as a
        // date.
        const auto list = [&request](const char* key) { return field(request, key).split(QLatin1Char(',')); };
        const QStringList fdate = list("startTimeymd"), ftime = list("startTime"), tdate = list("endTimeymd"),
                          ttime = list("endTime");
        if (fdate.size() != ftime.size() || fdate.size() != tdate.size() || fdate.size() != ttime.size())
            return refused("请假时间不完整");
        Json details = Json::array();
        QStringList restDays;
        double total = 0;
        for (qsizetype i = 0; i < fdate.size(); ++i) {
            const double hours = lineHours(day, fdate[i], ftime[i], tdate[i], ttime[i], restDays);
            // One bad line refuses the whole request; no partial totals are sent.
            if (hours < 0)
                return refused("请假时间格式错误");
            total += hours;
            // Items are numbered from 1, in the order the lines came.
            details.push_back({{"hours", hoursText(hours).toStdString()}, {"item", std::to_string(i + 1)}});
        }
        Json reply = {{"code", 1}, {"msg", "时数计算完成"}, {"details", details},
                      {"totalhours", hoursText(total).toStdString()}, {"empno", field(request, "empno").toStdString()}};
        // offdayssingle and offdaysmsg are sent only when some line crosses a weekend. A day
        // shared by two lines is listed twice.
        if (!restDays.isEmpty()) {
            Json days = Json::array();
            for (const QString& d : restDays)
                days.push_back(d.toStdString());
            reply["offdayssingle"] = days;
            reply["offdaysmsg"] = ("所选时间含休息日 " + restDays.join(QLatin1Char(' ')) + "，已不计时数").toStdString();
        }
        return json(reply);
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(qingjiadan_form, registerLeaveForm)
