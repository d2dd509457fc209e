#pragma once

#include "platform/ui/StringPickerSheet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ui {
class ViewController;
}

namespace app {

// A one-column pick sheet over `screen` (a form's type or reason list): `values`, the wheel on
// `current` when given; `picked` gets the chosen value, and only while the screen lives. The
// sheet, or null when it could not be shown.
ui::StringPickerSheet* presentListPick(ui::ViewController* screen, const QString& title, const QStringList& values,
                                       const std::optional<QString>& current,
                                       std::function<void(const QString&)> picked);

} // namespace app
