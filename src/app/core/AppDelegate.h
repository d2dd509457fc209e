#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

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
    // The secrets come from the keychain in the background (a locked one asks the user): the
    // window shows at once and gets its first screen when they are in.
    bool didFinishLaunching();
    // True until the stored session, secrets included, has been restored.
    bool isRestoring() const { return m_restoring; }

    // The sign-in link "<any scheme>://login?mobile=..&token=..": stores both and shows the tab
    // screen. False only for a "login" link without both keys; any other link is ignored (true).
    // A link that arrives while the session is being restored is held, and applied (true) once
    // the restore has ended, so the restore cannot drop its token.
    bool openURL(const QString& url);

private:
    void showTabScreen();
    void finishRestore();
    void showFirstScreen();
    void tellSecretsNotInKeychain();
    QPointer<ui::Window> m_window;
    bool m_restoring = false;
    bool m_toldSecretsNotInKeychain = false;
    QStringList m_heldLinks;
};

} // namespace app
