#pragma once

#include "app/info/Schedule.h"

#include <QString>

#include <vector>

namespace app {

// One cell of the month grid: the day's number ("" for a blank) and its shift text.
struct ScheduleGridCell {
    QString day;
    QString schedule;
};

// A month as the grid needs it: its number of days and the weekday of its 1st, 1 for Sunday to
// 7 for Saturday (Gregorian calendar).
struct MonthInfo {
    int numberOfTheMonth = 30;
    int firstDayOfMonth = 1;
};
MonthInfo monthInfo(int year, int month);

// The day cells of a month: the blanks before the 1st, one cell a day with the entry of the same
// position (days past the entries get no text, entries past the last day are not shown), and
// blanks to the end of five weeks, or of six when the blanks and the days need more than 35.
std::vector<ScheduleGridCell> scheduleGrid(const MonthInfo& month, const std::vector<Schedule>& schedules);

// Whether a shift text is a rest day (shown in red): exactly "休".
inline bool isRestDay(const QString& schedule)
{
    return schedule == QStringLiteral("休");
}

} // namespace app
