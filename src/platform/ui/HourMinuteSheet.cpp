/*
 * Builds a two-wheel hour and minute picker on StringPickerSheet and joins the two chosen values
 * back into an "HH:mm" text.
 */
#include "platform/ui/HourMinuteSheet.h"

#include <QStringList>

namespace ui {

namespace {

QStringList twoDigitRange(int count)
{
    QStringList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return values;
}

} // namespace

StringPickerSheet* makeHourMinuteSheet(const QString& title, const QString& preselected)
{
    auto* sheet = new StringPickerSheet(title);
    sheet->setColumns({twoDigitRange(24), twoDigitRange(60)});
    const QStringList parts = preselected.split(QLatin1Char(':'));
    // Only a text with exactly one colon is applied; its two parts go to the sheet as they stand.
    if (parts.size() == 2)
        sheet->setSelectedValues(parts);
    return sheet;
}

QString hourMinuteText(const StringPickerSheet::Selection& selection)
{
    if (selection.size() != 2 || !selection[0] || !selection[1] || !selection[0]->value || !selection[1]->value)
        return {};
    return *selection[0]->value + QLatin1Char(':') + *selection[1]->value;
}

} // namespace ui
