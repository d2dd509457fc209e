#pragma once

#include <QPoint>
#include <QString>

#include "app/core/Toasts.h"

class QVBoxLayout;
class QWidget;

namespace ui {
class Button;
class Label;
class TextField;
class ViewController;
} // namespace ui

namespace app {

// The phone look of the account forms, built in code: a white page of underlined input rows
// and wide rounded buttons.
namespace accountui {

// A column that starts below the navigation bar (or the status bar when there is none).
QVBoxLayout* pageLayout(QWidget* view, int top);
// The screen's title in large type at the top of a page shown without a navigation bar.
ui::Label* addHeading(QVBoxLayout* layout, const QString& text);
// An underlined input row: a caption on the left, the field filling the rest.
ui::TextField* addFieldRow(QVBoxLayout* layout, const QString& caption, const QString& placeholder);
// A row holding a field and a small button at its right (the SMS code row).
ui::TextField* addFieldWithButton(QVBoxLayout* layout, const QString& caption,
                                  const QString& placeholder, ui::Button* button);
ui::Label* addLabelRow(QVBoxLayout* layout, const QString& caption);
// A wide button in the theme colour, or grey for a secondary one.
ui::Button* filledButton(const QString& title, bool primary = true);
ui::Button* smsButton();
void addButton(QVBoxLayout* layout, ui::Button* button);

} // namespace accountui
} // namespace app
