#pragma once

#include <QPointer>
#include <QString>

namespace ui {
class Window;
}

namespace app {

// The program's entry point into the app: the launch steps and the sign-in deep link.
class AppDelegate {
public:
    static AppDelegate& shared();

    // The program's window, empty until launch fills it.
    ui::Window* window() const { return m_window; }
    void setWindow(ui::Window* window) { m_window = window; }

    // Installs the shared URL cache and the repeat-tap guard, then goes straight to the tab
    // screen when the stored session is signed in with this version; otherwise a window without
    // a screen gets the sign-in screen. Always true.
    bool didFinishLaunching();

    // The sign-in link "<any scheme>://login?mobile=..&token=..": stores both and shows the tab
    // screen. False only for a "login" link without both keys; any other link is ignored (true).
    bool openURL(const QString& url);

private:
    void showTabScreen();
    QPointer<ui::Window> m_window;
};

} // namespace app
