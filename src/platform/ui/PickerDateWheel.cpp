/*
 * Three wheels for year, month and day that always show only dates inside the bounds. m_date is
 * the single source: setDate clamps it and rebuild rewrites each wheel's rows for the ranges the
 * bounds allow in the current year and month. Any wheel selection runs userPicked, which reads the
 * shown numbers back, fixes the day, goes through setDate and then reports the date to onChange.
 */
#include "platform/ui/PickerDateWheel.h"

namespace ui {

PickerDateWheel::PickerDateWheel(QWidget* parent) : QWidget(parent)
{
    m_year = new WheelView(this);
    m_month = new WheelView(this);
    m_day = new WheelView(this);
    // A selection on any of the three wheels reads all three back.
    for (WheelView* wheel : {m_year, m_month, m_day})
        wheel->onSelect = [this](int) { userPicked(); };
    // Fills the wheels with the initial date and bounds.
    setDate(m_date);
}

void PickerDateWheel::setBounds(const QDate& minimum, const QDate& maximum)
{
    // An invalid bound keeps the current one.
    if (minimum.isValid())
        m_min = minimum;
    if (maximum.isValid())
        m_max = maximum;
    if (m_max < m_min)
        m_max = m_min;
    setDate(m_date);
}

void PickerDateWheel::setDate(const QDate& date)
{
    // An invalid date falls back to today's date, clamped like any other.
    m_date = date.isValid() ? qBound(m_min, date, m_max) : qBound(m_min, platform::Clock::current().currentDateTime().date(), m_max);
    rebuild();
}

void PickerDateWheel::rebuild()
{
    QStringList years;
    for (int y = m_min.year(); y <= m_max.year(); ++y)
        years << QString::number(y);
    m_year->setTitles(years);
    m_year->selectRow(m_date.year() - m_min.year());

    // With a minimum of 2020-03-15 and a date in 2020, months 3 to 12 show and May sits on row 2.
    const int firstMonth = m_date.year() == m_min.year() ? m_min.month() : 1;
    const int lastMonth = m_date.year() == m_max.year() ? m_max.month() : 12;
    QStringList months;
    for (int m = firstMonth; m <= lastMonth; ++m)
        months << QString::number(m);
    m_month->setTitles(months);
    m_month->selectRow(m_date.month() - firstMonth);

    const bool minMonth = m_date.year() == m_min.year() && m_date.month() == m_min.month();
    const bool maxMonth = m_date.year() == m_max.year() && m_date.month() == m_max.month();
    // Days start or end at the bound's day only in the bound's own month; otherwise the full month
    // shows.
    const int firstDay = minMonth ? m_min.day() : 1;
    const int lastDay = maxMonth ? m_max.day() : m_date.daysInMonth();
    QStringList days;
    for (int d = firstDay; d <= lastDay; ++d)
        days << QString::number(d);
    m_day->setTitles(days);
    m_day->selectRow(m_date.day() - firstDay);
}

void PickerDateWheel::userPicked()
{
    // Rows are bare numbers, so the titles give the values directly.
    const int year = m_year->selectedTitle().toInt();
    const int month = m_month->selectedTitle().toInt();
    int day = m_day->selectedTitle().toInt();
    // A day past the end of the new month becomes that month's last day.
    day = qMin(day, QDate(year, month, 1).daysInMonth());
    // setDate clamps into the bounds and rebuilds the month and day ranges, so onChange gets the
    // final date.
    setDate(QDate(year, month, day));
    if (onChange)
        onChange(m_date);
}

void PickerDateWheel::resizeEvent(QResizeEvent*)
{
    // Each wheel gets a third; the day wheel takes the remainder, so 100 wide gives 33, 33 and 34.
    const int third = width() / 3;
    m_year->setGeometry(0, 0, third, height());
    m_month->setGeometry(third, 0, third, height());
    m_day->setGeometry(2 * third, 0, width() - 2 * third, height());
}

} // namespace ui
