/*
 * Formats and parses the form date texts with the C locale and the fixed patterns declared in the
 * header, and converts date-times to local time first. now() and today() read the installed
 * platform clock. The parse functions trim the text and return nothing when the pattern does not
 * match, and the compare functions build on those parses. lastDayOfMonth normalises a month
 * outside 1 to 12 before building the date.
 */
#include "app/core/FormDate.h"

#include "platform/foundation/Clock.h"

#include <QLocale>
#include <QTimeZone>

namespace app::formdate {

namespace {

const QLocale& posix()
{
    // The function-local static is built once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const QLocale locale = QLocale::c();
    return locale;
}

} // namespace

QDateTime now()
{
    // The conversion makes today() and the formatters give the local calendar date, not the UTC
    // one.
    return platform::Clock::current().currentDateTime().toLocalTime();
}

QDate today()
{
    return now().date();
}

QString formatDate(const QDate& date)
{
    return posix().toString(date, QString::fromLatin1(kDateFormat));
}

QString formatDateTime(const QDateTime& dateTime)
{
    // A value held in UTC prints in local wall-clock time.
    return posix().toString(dateTime.toLocalTime(), QString::fromLatin1(kDateTimeFormat));
}

QString formatDateTimeSeconds(const QDateTime& dateTime)
{
    return posix().toString(dateTime.toLocalTime(), QString::fromLatin1(kDateTimeSecondsFormat));
}

QString formatTime(const QTime& time)
{
    return posix().toString(time, QString::fromLatin1(kTimeFormat));
}

std::optional<QDate> parseDate(const QString& text)
{
    // Blanks around the text are accepted, but any other departure from the pattern gives an
    // invalid date.
    const QDate date = posix().toDate(text.trimmed(), QString::fromLatin1(kDateFormat));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    QDateTime dateTime = posix().toDateTime(text.trimmed(), QString::fromLatin1(kDateTimeFormat));
    if (!dateTime.isValid())
        return std::nullopt;
    // The parsed fields are kept as read and tagged with the system zone, so "2026/12/01 08:30"
    // means 08:30 local time.
    dateTime.setTimeZone(QTimeZone::systemTimeZone());
    return dateTime;
}

std::optional<QTime> parseTime(const QString& text)
{
    const QTime time = posix().toTime(text.trimmed(), QString::fromLatin1(kTimeFormat));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

namespace {

template <class T>
std::optional<int> order(const std::optional<T>& a, const std::optional<T>& b)
{
    // If either text does not parse, no ordering is given.
    if (!a || !b)
        return std::nullopt;
    // Only operator< is used, and the result is always -1, 0 or 1.
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

} // namespace

std::optional<int> compareDates(const QString& a, const QString& b)
{
    return order(parseDate(a), parseDate(b));
}

std::optional<int> compareDateTimes(const QString& a, const QString& b)
{
    return order(parseDateTime(a), parseDateTime(b));
}

QDate lastDayOfMonth(int year, int month)
{
    // Months count from 1; carry whole years out of the month number in both directions.
    int zeroBased = month - 1;
    // For month 14 of 2026, zeroBased is 13, so the year becomes 2027 and the month becomes 2. For
    // month 0, zeroBased is -1, so the year goes back by 1 and the month becomes 12. For month
    // -12, the year goes back by 2 and the month becomes 12.
    year += zeroBased >= 0 ? zeroBased / 12 : -((-zeroBased + 11) / 12);
    zeroBased = ((zeroBased % 12) + 12) % 12;
    // Day 1 exists in every month, so it can be used to read daysInMonth.
    const QDate first(year, zeroBased + 1, 1);
    return QDate(year, zeroBased + 1, first.daysInMonth());
}

QDate maximumDate(int year, int month, const QDate& minimum)
{
    const QDate maximum = lastDayOfMonth(year, month);
    // An invalid minimum is ignored; otherwise a month ending before the minimum returns the
    // minimum itself.
    return minimum.isValid() && maximum < minimum ? minimum : maximum;
}

} // namespace app::formdate
