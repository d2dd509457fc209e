#pragma once

#include "platform/ui/StringPickerSheet.h"

#include <QString>

namespace ui {

// A sheet of two wheels, the hours "00" to "23" and the minutes "00" to "59", under `title`,
// starting on `preselected` ("HH:mm"; a text that does not read starts on 00:00). Show it as
// any StringPickerSheet and read its answer with hourMinuteText.
StringPickerSheet* makeHourMinuteSheet(const QString& title, const QString& preselected);

// The "HH:mm" of an hour-minute sheet's answer; empty when a wheel gave no row.
QString hourMinuteText(const StringPickerSheet::Selection& selection);

} // namespace ui
