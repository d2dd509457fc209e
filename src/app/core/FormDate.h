#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace app::formdate {

// The dates of the forms' texts: Gregorian calendar, the POSIX ("C") locale and the local time
// zone, whatever the desktop is set to, so that the server always gets the years and digits it
// expects. "Now" and "today" come from the installed clock, so tests can fix them.

inline constexpr const char* kDateFormat = "yyyy/MM/dd";
inline constexpr const char* kDateTimeFormat = "yyyy/MM/dd HH:mm";
inline constexpr const char* kDateTimeSecondsFormat = "yyyy/MM/dd HH:mm:ss";
inline constexpr const char* kTimeFormat = "HH:mm";

QDateTime now();
QDate today();

QString formatDate(const QDate& date);            // "2026/12/01"
QString formatDateTime(const QDateTime& dateTime); // "2026/12/01 08:30"
QString formatDateTimeSeconds(const QDateTime& dateTime); // "2026/12/01 08:30:05"
QString formatTime(const QTime& time);            // "08:30"

// Strict reads of the three texts: nothing for a text that does not read (the caller's check
// then fails with its own message).
std::optional<QDate> parseDate(const QString& text);
std::optional<QDateTime> parseDateTime(const QString& text);
std::optional<QTime> parseTime(const QString& text);

// Orders two texts of the same format: <0, 0 or >0; nothing when either does not read.
std::optional<int> compareDates(const QString& a, const QString& b);
std::optional<int> compareDateTimes(const QString& a, const QString& b);

// The last day of (year, month), where a month above 12 rolls into the following years
// (month 14 of 2026 is February 2027).
QDate lastDayOfMonth(int year, int month);
// A picker's maximum built from (year, month), never before `minimum`.
QDate maximumDate(int year, int month, const QDate& minimum);

} // namespace app::formdate
