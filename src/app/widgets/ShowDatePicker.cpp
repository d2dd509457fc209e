/*
 * Opens the date sheet for a holder given as a pair of read and write functions, or for a text
 * field wrapped into such a pair. Cancelling writes back the text read when the sheet opened, and
 * a picked date's text is written with its dashes turned into slashes.
 */
#include "app/widgets/ShowDatePicker.h"

#include "app/widgets/AlertAdd.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/TextField.h"

#include <QPointer>

namespace app {

void showDatePicker(const TextHolder& holder, const QDate& minDate, const QDate& maxDate)
{
    // A holder missing either function can be neither preset nor written back, so no sheet opens.
    if (!holder.text || !holder.setText)
        return;
    auto* sheet = new ui::DatePickerSheet;
    const QString before = holder.text();
    sheet->setBounds(minDate, maxDate);
    sheet->setSelectedText(before);
    sheet->onCancel = [holder, before] { holder.setText(before); };
    sheet->onResult = [holder](QDate, QString text) { holder.setText(text.replace(QLatin1Char('-'), QLatin1Char('/'))); };
    // A sheet that no screen showed and that nothing parented would otherwise never be freed.
    if (!sheet->show(getCurrentViewController()) && sheet->parent() == nullptr)
        sheet->deleteLater();
}

void showDatePicker(ui::TextField* textField, const QDate& minDate, const QDate& maxDate)
{
    // The field may be gone when the sheet answers; the guarded pointer then reads as null,
    // reading gives an empty text and writing is skipped.
    QPointer<ui::TextField> field(textField);
    showDatePicker(TextHolder{[field] { return field ? field->text() : QString(); },
                              [field](const QString& text) {
                                  if (field)
                                      field->setText(text);
                              }},
                   minDate, maxDate);
}

} // namespace app
