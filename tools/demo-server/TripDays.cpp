/*
 * Counts a trip span's days from the request's date and time fields, refusing spans that fail to
 * parse or end before they start, and writes counts as reply text.
 */
#include "TripDays.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace demo {

std::variant<double, Reply> tripDays(const Request& request)
{
    const QDate from = QDate::fromString(field(request, "FDate"), QStringLiteral("yyyy/MM/dd"));
    const QDate to = QDate::fromString(field(request, "TDate"), QStringLiteral("yyyy/MM/dd"));
    const QTime start = QTime::fromString(field(request, "FTime"), QStringLiteral("HH:mm"));
    const QTime end = QTime::fromString(field(request, "TTime"), QStringLiteral("HH:mm"));
    if (!from.isValid() || !to.isValid() || !start.isValid() || !end.isValid())
        return refused("出差日期时间格式错误");
    if (to < from || (to == from && end <= start))
        return refused("开始时间大于结束时间");
    // For example, 2026/01/05 13:00 to 2026/01/06 11:00 gives 2 days, less half for each end: 1.
    double days = double(from.daysTo(to) + 1);
    if (start >= QTime(12, 0))
        days -= 0.5;
    if (end <= QTime(12, 0))
        days -= 0.5;
    return std::max(days, 0.5);
}

std::string daysText(double days)
{
    // The 'g' format drops trailing zeros, so 2.0 writes "2" and 2.5 writes "2.5".
    return QString::number(days, 'g', 6).toStdString();
}

} // namespace demo
