#pragma once

#include <QString>

namespace ui {
class ViewController;
}

namespace app {

// A toast in the middle of the screen's view, with the shared default duration. A screen that
// is already gone (null) shows nothing.
void showToast(ui::ViewController* screen, const QString& message);

// The activity indicator on the screen's view: at the key window's centre when the view is in
// the key window, else at (screen width / 2, screen height / 2 - 64). Each screen hides it
// itself when its reply arrives.
void showLoadingToast(ui::ViewController* screen);
void hideLoadingToast(ui::ViewController* screen);

} // namespace app
