/*
 * Replaces the window's root screen with either the sign-in screen or the main tabs, and builds
 * the callbacks that sign-in and other requests use on success and on the remote-login failure.
 * Each presenter instantiates its screen from the main storyboard and passes it to replaceRoot,
 * the one place that installs a root. Callbacks that touch a screen are tied to it with
 * platform::bound; the session update in mainScreenOnSignIn is kept outside that binding.
 */
#include "app/account/LoginRouting.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginViewController.h"
#include "app/core/GlobalConstants.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"


namespace app {

namespace {

void replaceRoot(ui::ViewController* from, ui::ViewController* screen)
{
    // A null `from` counts as having no window; the freshly made screen is then deleted, since
    // nothing else takes it.
    ui::Window* window = from ? from->window() : nullptr;
    if (!window) {
        delete screen;
        return;
    }
    screen->setModalPresentationStyle(ui::PresentationStyle::FullScreen);
    window->setRootViewController(screen);
}

} // namespace

void presentLoginScreen(ui::ViewController* from, LoginWait wait)
{
    // The plain case only needs the generic ViewController. The wait case needs the concrete
    // LoginViewController to set its flag.
    if (wait == LoginWait::None) {
        if (ui::ViewController* login = mainStoryboard().instantiate(QStringLiteral("LoginViewController")))
            replaceRoot(from, login);
        return;
    }
    auto* login = mainStoryboard().instantiate<LoginViewController>(QStringLiteral("LoginViewController"));
    if (!login)
        return;
    // Set before the screen is installed, because its viewDidLoad reads this flag to start the
    // 120-second wait.
    login->setBdphoneback(true);
    replaceRoot(from, login);
}

void presentMainScreen(ui::ViewController* from)
{
    if (ui::ViewController* tabs = mainStoryboard().instantiate(QStringLiteral("TabbarViewController")))
        replaceRoot(from, tabs);
}

std::function<void(User&)> mainScreenOnSignIn(ui::ViewController* from)
{
    auto show = platform::bound(from, [from] {
        hideLoadingToast(from);
        presentMainScreen(from);
    });
    return [show](User& user) mutable {
        // The session is filled whether or not the screen is still there.
        user.setIslogin(QStringLiteral("true"));
        show();
    };
}

void showRemoteLoginAlert(ui::ViewController* screen, qint64 code, const QString& message,
                          const QString& alertMessage)
{
    if (!screen)
        return;
    hideLoadingToast(screen);
    // Only code 9 means the account was signed in elsewhere. For example, code 3 just shows
    // `message` as a toast and leaves the screen as it is.
    if (code != 9) {
        showToast(screen, message);
        return;
    }
    auto* alert = new ui::AlertController(kRemoteLoginTitle, alertMessage);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     platform::bound(screen, [screen] { presentLoginScreen(screen); }));
    screen->present(alert);
}

} // namespace app
