#pragma once

#include <QString>
#include <functional>

namespace ui {
class ViewController;
}

namespace app {

class User;

inline const QString kRemoteLoginTitle = QStringLiteral("异地登录提醒");
inline const QString kRemoteLoginMessage = QStringLiteral("账号在其他设备登录，请重新登录！");
// The wording a few screens use instead.
inline const QString kRemoteLoginMessageAlt = QStringLiteral("账号在其他设备登陆，请重新登录！");

enum class LoginWait {
    None,
    TwoMinutes,   // the new sign-in screen holds its button for 120 seconds
};

// A new sign-in screen becomes the window's root: the whole old stack goes, and with it every
// reply, timer and delayed call of its screens. Nothing happens when the storyboard gives no
// sign-in screen or `from` is in no window.
void presentLoginScreen(ui::ViewController* from, LoginWait wait = LoginWait::None);

// After a sign-in: the main tab screen becomes the window's root in the same way.
void presentMainScreen(ui::ViewController* from);
// The success callback of a sign-in sent from `from`: marks the session signed in (whether or
// not the screen is still there), hides the indicator and presents the main tab screen.
std::function<void(User&)> mainScreenOnSignIn(ui::ViewController* from);

// A request's failure on a screen that knows the remote-login alert: code 9 brings the alert
// "异地登录提醒" whose "确认" returns to sign-in; any other code is a toast of the message.
// Hides the loading indicator first.
void showRemoteLoginAlert(ui::ViewController* screen, qint64 code, const QString& message,
                          const QString& alertMessage = kRemoteLoginMessage);

} // namespace app
