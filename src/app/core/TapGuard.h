#pragma once

#include <QMetaObject>

#include <functional>

namespace ui {
class Button;
}

namespace app {

// Every button acts on a tap and then ignores taps for its interval (3 seconds unless the button
// sets "eventInterval"), so a hurried second tap cannot send a request or open a screen twice.
// All actions of the accepted tap run. Buttons of an exempt class (the camera's shutter, plain
// radio buttons) are never held back.
class TapGuard {
public:
    // Plugs the guard into every button's tap.
    static void install();
    static void exemptClass(const QMetaObject& metaObject);
    // A button whose every tap asks for something new (the month before the one just shown),
    // so that a quick second tap is never the first one repeated: none of its taps is held back.
    static void exemptButton(ui::Button& button);
    static void clearExemptions();

    // The guard's body, for one tap of one button.
    static void guardedSendAction(ui::Button& button, const std::function<void()>& send);

    static double eventInterval(const ui::Button& button);
    static bool eventUnavailable(const ui::Button& button);
};

} // namespace app
