#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace ui {
class TextField;
}

namespace app {

// Where a picked date is written: a text field, a label or a row model's value.
struct TextHolder {
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
};

// Opens the date sheet over the current screen, preset from the holder's "yyyy-MM-dd" or
// "yyyy/MM/dd" text and limited to [minDate, maxDate]. The picked date is written back as
// "yyyy/MM/dd"; cancelling writes back the text the holder had when the sheet opened.
void showDatePicker(const TextHolder& holder, const QDate& minDate, const QDate& maxDate);
void showDatePicker(ui::TextField* textField, const QDate& minDate, const QDate& maxDate);

} // namespace app
