#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {
class ViewController;
}

namespace app {

// Alerts shown on the screen the user is looking at, for helpers that have no screen of their
// own at hand.
//
// One title: one default button (index 0). Exactly two: the first destructive (0), the second
// default (1). Any other count: one default button per title. The block gets the tapped index.
void showAlertViewWithTitle(const QString& title, const QString& message,
                            const QStringList& btnTitles,
                            std::function<void(int)> clickBtn = {});
// The cancel button gives 0; the other titles give their position plus one.
void showActionSheetWithTitle(const QString& title, const QString& message,
                              const QString& cancelBtnTitle, const QStringList& otherBtnTitles,
                              std::function<void(int)> clickBtn);
// The screen on top of the key window, or null when no window shows one.
ui::ViewController* getCurrentViewController();

} // namespace app
