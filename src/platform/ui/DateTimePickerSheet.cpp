/*
 * Builds a bottom sheet of date, hour and minute wheels whose choices stay between a minimum and a
 * maximum moment. The chosen hour and minute are held in m_hourValue and m_minuteValue, not in the
 * wheels. Each change of day, time or bounds goes through rebuildTime, which clamps those values
 * and rebuilds the hour and minute titles so that only allowed values are listed. Confirm or
 * cancel hand the moment to the shared frame once, split into its parts.
 */
#include "platform/ui/DateTimePickerSheet.h"

#include "platform/foundation/Clock.h"

namespace ui {

namespace {

constexpr int kDateTimeWheelHeight = 220;

// Makes two-digit titles for every value from `from` to `to` inclusive; for example, 8 to 10 gives
// "08", "09" and "10". userPickedTime reads them back with toInt.
QStringList dateTimeTitles(int from, int to)
{
    QStringList values;
    for (int i = from; i <= to; ++i)
        values.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return values;
}

} // namespace

DateTimePickerSheet::DateTimePickerSheet(QObject* parent) : ViewController(parent)
{
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

QWidget* DateTimePickerSheet::loadView()
{
    QWidget* root = m_frame.build(this, [this] { cancel(); }, [this] { confirm(); }, std::nullopt,
                                  QStringLiteral("确定"));
    m_date = new PickerDateWheel(m_frame.panel());
    m_hour = new WheelView(m_frame.panel());
    m_minute = new WheelView(m_frame.panel());
    for (WheelView* w : {m_date->yearWheel(), m_date->monthWheel(), m_date->dayWheel(), m_hour, m_minute}) {
        w->setRowHeight(44);
        w->setSelectedTextColor(PickerSheetFrame::tint());
    }
    m_date->onChange = [this](QDate) { rebuildTime(); };
    m_hour->onSelect = [this](int) { userPickedTime(); };
    m_minute->onSelect = [this](int) { userPickedTime(); };
    // Starts at the current clock time, which the bounds and rebuildTime then pull inside the
    // allowed range.
    const QDateTime now = platform::Clock::current().currentDateTime();
    m_hourValue = now.time().hour();
    m_minuteValue = now.time().minute();
    m_date->setBounds(m_min.date(), m_max.date());
    m_date->setDate(now.date());
    rebuildTime();
    return root;
}

void DateTimePickerSheet::setBounds(const QDateTime& minimum, const QDateTime& maximum)
{
    // Loads the view so that the wheels exist. An invalid argument leaves that bound as it was.
    view();
    if (minimum.isValid())
        m_min = minimum;
    if (maximum.isValid())
        m_max = maximum;
    if (m_max < m_min)
        m_max = m_min;
    // The shown moment is read before the wheel's bounds change, so it can be put back and clamped
    // to the new bounds.
    const QDateTime shown = dateTime();
    m_date->setBounds(m_min.date(), m_max.date());
    setDateTime(shown);
}

void DateTimePickerSheet::setDateTime(const QDateTime& moment)
{
    view();
    if (!moment.isValid())
        return;
    // qBound needs m_min to be no later than m_max, and setBounds keeps that true.
    const QDateTime kept = qBound(m_min, moment, m_max);
    m_hourValue = kept.time().hour();
    m_minuteValue = kept.time().minute();
    m_date->setDate(kept.date());
    rebuildTime();
}

QDateTime DateTimePickerSheet::dateTime() const
{
    if (!m_date)
        return {};
    return QDateTime(m_date->date(), QTime(m_hourValue, m_minuteValue));
}

// The hour and minute wheels list what the bounds allow on the day (and hour) shown, and keep
// the time picked before where they can.
void DateTimePickerSheet::rebuildTime()
{
    // Example: with a minimum of 09:30 and the minimum's day shown, a kept 08:10 becomes 09:00 and
    // then 09:30. The hours list 09 to 23 and the minutes 30 to 59, with row 0 selected in each.
    // On a day strictly between the bounds, the full 00–23 and 00–59 ranges are listed.
    const QDate day = m_date->date();
    const int firstHour = day == m_min.date() ? m_min.time().hour() : 0;
    const int lastHour = day == m_max.date() ? m_max.time().hour() : 23;
    m_hourValue = qBound(firstHour, m_hourValue, lastHour);
    const bool minHour = day == m_min.date() && m_hourValue == m_min.time().hour();
    const bool maxHour = day == m_max.date() && m_hourValue == m_max.time().hour();
    const int firstMinute = minHour ? m_min.time().minute() : 0;
    const int lastMinute = maxHour ? m_max.time().minute() : 59;
    m_minuteValue = qBound(firstMinute, m_minuteValue, lastMinute);
    m_hour->setTitles(dateTimeTitles(firstHour, lastHour));
    m_hour->selectRow(m_hourValue - firstHour);
    m_minute->setTitles(dateTimeTitles(firstMinute, lastMinute));
    m_minute->selectRow(m_minuteValue - firstMinute);
}

void DateTimePickerSheet::userPickedTime()
{
    // The titles are the values themselves, so toInt recovers them. rebuildTime then clamps the
    // minute again, because a new hour can change which minutes are allowed.
    m_hourValue = m_hour->selectedTitle().toInt();
    m_minuteValue = m_minute->selectedTitle().toInt();
    rebuildTime();
}

bool DateTimePickerSheet::show(ViewController* host)
{
    return host != nullptr && host->present(this, false);
}

void DateTimePickerSheet::viewDidLayoutSubviews()
{
    if (!m_date)
        return;
    m_frame.layout(view(), kDateTimeWheelHeight);
    // The date takes three fifths of the width, the hour and the minute a fifth each.
    const int w = view()->width();
    // Example: a width of 378 gives a fifth of 75, so the date gets 225, the hour 75, and the
    // minute the remaining 78.
    const int fifth = w / 5;
    m_date->setGeometry(0, PickerSheetFrame::barHeight, 3 * fifth, kDateTimeWheelHeight);
    m_hour->setGeometry(3 * fifth, PickerSheetFrame::barHeight, fifth, kDateTimeWheelHeight);
    m_minute->setGeometry(4 * fifth, PickerSheetFrame::barHeight, w - 4 * fifth, kDateTimeWheelHeight);
}

void DateTimePickerSheet::confirm() { finish(true); }
void DateTimePickerSheet::cancel() { finish(false); }

void DateTimePickerSheet::finish(bool confirmed)
{
    if (m_frame.isFinished())
        return;
    // Every part of the components is filled from the moment shown when the sheet finishes.
    const QDateTime moment = dateTime();
    auto result = onResult;
    m_frame.finish(this, confirmed, [moment, result] {
        if (result)
            result(DateComponents{moment.date().year(), moment.date().month(), moment.date().day(),
                                  moment.time().hour(), moment.time().minute()});
    }, onCancel);
}

} // namespace ui
