/*
 * Chains a date sheet and an hour:minute sheet and reports their answers together. begin stores
 * the screen and callbacks, drops any held date and opens the date sheet. The date sheet's result
 * goes to datePicked, which formats and holds the date and opens the time sheet. That sheet's
 * result or cancel goes to timePicked or timeCancelled, and each takes the held date out.
 */
#include "app/formlist/DateTimePick.h"

#include "app/core/FormDate.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/ViewController.h"

#include <utility>

namespace app {

DateTimePick::DateTimePick(QString stagesPath)
    : m_stagesPath(std::move(stagesPath))
{
}

void DateTimePick::begin(ui::ViewController* screen, const QDate& minimum, const QDate& maximum,
                         Picked picked, Cancelled cancelled)
{
    // An empty initial date opens the sheet with no preselected text, because the overload below
    // skips it.
    begin(screen, minimum, maximum, QString(), std::move(picked), std::move(cancelled));
}

void DateTimePick::begin(ui::ViewController* screen, const QDate& minimum, const QDate& maximum,
                         const QString& initialDate, Picked picked, Cancelled cancelled)
{
    // Each begin replaces the earlier callbacks and drops a held date, so a new pick never
    // completes with an old date.
    m_screen = screen;
    m_picked = std::move(picked);
    m_cancelled = std::move(cancelled);
    m_pendingDate.reset();
    // Without a screen the callbacks are stored but no sheet is shown.
    if (!screen)
        return;
    auto* sheet = new ui::DatePickerSheet;
    sheet->setBounds(minimum, maximum);
    if (!initialDate.isEmpty())
        sheet->setSelectedText(initialDate);
    // The result is bound to the screen, so it is dropped once the screen is gone.
    sheet->onResult = platform::bound(screen, [this](QDate date, QString) { datePicked(date); });
    m_datePicker = sheet;
    // A sheet that fails to show and has no parent is scheduled for deletion, since nothing else
    // would own it.
    if (!sheet->show(screen) && !sheet->parent())
        sheet->deleteLater();
}

void DateTimePick::datePicked(const QDate& date)
{
    // Held until the hour:minute is confirmed.
    m_pendingDate = formdate::formatDate(date);
    showTimeSheet();
}

void DateTimePick::showTimeSheet()
{
    if (!m_screen)
        return;
    auto* sheet = new ui::StringPickerSheet(QStringLiteral("选择时分"));
    // The two linked columns come from the stages file at m_stagesPath.
    sheet->setLinkedRows(loadStagePickerData(m_stagesPath), 2);
    sheet->setFirstIndex(0);
    sheet->onResult = platform::bound(m_screen.data(), [this](const ui::StringPickerSheet::Selection& s) { timePicked(s); });
    sheet->onCancel = platform::bound(m_screen.data(), [this] { timeCancelled(); });
    m_stringPicker = sheet;
    if (!sheet->show(m_screen) && !sheet->parent())
        sheet->deleteLater();
}

void DateTimePick::timePicked(const ui::StringPickerSheet::Selection& selection)
{
    // The held date is taken out before the checks, so even a rejected answer uses it up.
    const std::optional<QString> date = std::exchange(m_pendingDate, std::nullopt);
    // Both an hour and a minute are needed; anything less leaves everything as it was.
    if (!date || selection.size() < 2 || !selection[0] || !selection[1] || !selection[0]->value
        || !selection[1]->value)
        return;
    if (m_picked)
        m_picked({*date, *selection[0]->value + QLatin1Char(':') + *selection[1]->value});
}

void DateTimePick::timeCancelled()
{
    // A cancel with no date held reports empty text.
    const QString date = std::exchange(m_pendingDate, std::nullopt).value_or(QString());
    if (m_cancelled)
        m_cancelled(date);
}

} // namespace app
