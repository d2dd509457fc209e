/*
 * Turns a year and month into a day count and the weekday of the 1st, then lays a month's schedule
 * entries out as a Sunday-first grid of 35 or 42 cells.
 */
#include "app/info/ScheduleGrid.h"

#include <QDate>

namespace app {

MonthInfo monthInfo(int year, int month)
{
    const QDate first(year, month, 1);
    // An invalid month, such as 13, returns the defaults: 30 days, starting on Sunday.
    if (!first.isValid())
        return {};
    // Qt counts Monday 1 to Sunday 7; the grid's weeks start on Sunday.
    return {first.daysInMonth(), first.dayOfWeek() % 7 + 1};
}

std::vector<ScheduleGridCell> scheduleGrid(const MonthInfo& month, const std::vector<Schedule>& schedules)
{
    // There are firstDayOfMonth - 1 blanks, so blanks plus days exceed 35 exactly when
    // firstDayOfMonth + days > 36; a 31-day month starting on Friday (6) gives 37, so 42 cells.
    const int count = month.firstDayOfMonth + month.numberOfTheMonth > 36 ? 42 : 35;
    std::vector<ScheduleGridCell> cells;
    cells.reserve(size_t(count));
    // The leading blanks are default cells, with an empty day and an empty shift.
    cells.resize(size_t(month.firstDayOfMonth - 1));
    // The size check stops adding days once the grid is full; the final resize then pads out the
    // trailing blanks.
    for (int day = 1; day <= month.numberOfTheMonth && int(cells.size()) < count; ++day) {
        const size_t entry = size_t(day - 1);
        cells.push_back({QString::number(day),
                         entry < schedules.size() ? schedules[entry].schedule.value_or(QString()) : QString()});
    }
    cells.resize(size_t(count));
    return cells;
}

} // namespace app
