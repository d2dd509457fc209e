/*
 * Holds the shared password form and its two variants. viewDidLoad lays out the rows through
 * virtual hooks. onSms checks the number and asks the subclass to request a code. onSubmit checks
 * every field, then sends the change with the subclass's number and user name. On success the
 * session is signed out and an alert leads to the subclass's next screen; failures go to
 * changeFailed. The reset variant learns its user name from the code lookup, so what it submits
 * depends on requestCode having run first.
 */
#include "app/account/PasswordViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "app/core/Extensions.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

PasswordViewController::PasswordViewController(QObject* parent)
    : SmsCodeViewController(parent)
{
}

PasswordViewController::~PasswordViewController() = default;

void PasswordViewController::viewDidLoad()
{
    setTitle(QStringLiteral("修改密码"));
    // The reset is shown on its own, the change below a navigation bar.
    QVBoxLayout* layout = addPage(navigationController() ? Page::UnderNavigationBar : Page::Own);
    addMobileRow(layout);
    addCodeRow(layout, this, &PasswordViewController::onSms);
    m_passwordTextField = accountui::addFieldRow(layout, QStringLiteral("新密码"),
                                                 QStringLiteral("请输入不少于6位的新密码"));
    m_repasswordTextField = accountui::addFieldRow(layout, QStringLiteral("确认密码"),
                                                   QStringLiteral("请再次输入新密码"));
    m_passwordTextField->setSecureTextEntry(true);
    m_repasswordTextField->setSecureTextEntry(true);
    addSubmitButton(layout, QStringLiteral("提交"), this, &PasswordViewController::onSubmit);
    addBackButton(layout);
    layout->addStretch(1);
}

void PasswordViewController::endEditing()
{
    SmsCodeViewController::endEditing();
    m_passwordTextField->resignFirstResponder();
    m_repasswordTextField->resignFirstResponder();
}

void PasswordViewController::onSms()
{
    endEditing();
    // Only the number is checked before a code is requested; an empty problem text passes.
    if (!checkInput({mobileProblem()}))
        return;
    requestCode();
}

void PasswordViewController::onSubmit()
{
    endEditing();
    const QString code = m_codeTextField->text();
    const QString password = m_passwordTextField->text();
    const QString repassword = m_repasswordTextField->text();
    // checkInput gets the problems in order, and an empty string passes. For example, "abc12"
    // fails the length check at 5 characters. "abc123" with "abc124" passes the length and empty
    // checks and fails only on the mismatch.
    if (!checkInput({mobileProblem(), codeProblem(code),
                     characterCount(password) < 6 ? QStringLiteral("请输入新密码且密码长度不能小于6位") : QString(),
                     repassword.isEmpty() ? QStringLiteral("请输入新密码") : QString(),
                     password != repassword ? QStringLiteral("两次输入的密码不一致") : QString()}))
        return;
    showLoadingToast(this);
    // Wrapped now, so the success callback can hold it without holding `this` directly.
    auto showSuccess = platform::bound(this, [this] {
        hideLoadingToast(this);
        auto* alert = new ui::AlertController(QStringLiteral("密码修改成功"), successMessage());
        alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                         platform::bound(this, [this] { afterSuccess(); }));
        present(alert);
    });
    // Sends the confirmation field, which the checks above made equal to the first password.
    notesChangePassword(
        {code, mobileToSend(), nameToSend(), repassword},
        [showSuccess](const AppResponse&) mutable {
            // The old password is gone on the server: the session ends even if the screen did.
            User::shared().signOut();
            showSuccess();
        },
        platform::bound(this, [this](qint64 code, const QString& message) {
            // The indicator is hidden here, before either variant's changeFailed runs.
            hideLoadingToast(this);
            changeFailed(code, message);
        }));
}

// --- the reset ---

ForgetPasswordViewController::ForgetPasswordViewController(QObject* parent)
    : PasswordViewController(parent)
{
}

void ForgetPasswordViewController::addMobileRow(QVBoxLayout* layout)
{
    // The reset asks for the number, because no session supplies one.
    m_mobileTextField = accountui::addFieldRow(layout, QStringLiteral("手机号"),
                                               QStringLiteral("请输入绑定的手机号"));
}

void ForgetPasswordViewController::addBackButton(QVBoxLayout* layout)
{
    // The back button is wired to OnBack, which replaces the window root.
    m_backButton = addBackToLoginButton(layout, this, &ForgetPasswordViewController::OnBack);
}

void ForgetPasswordViewController::OnBack()
{
    // The new sign-in screen becomes the root, so this screen and the whole stack under it go
    // away.
    presentLoginScreen(this);
}

QString ForgetPasswordViewController::mobileProblem() const
{
    return mobileLengthProblem(m_mobileTextField->text());
}

void ForgetPasswordViewController::requestCode()
{
    // The looked-up name is stored for nameToSend; until this callback runs, the name sent is
    // empty.
    requestCodeAfterLookup(m_mobileTextField->text(),
                           [this](const QString& username) { m_username = username; });
}

QString ForgetPasswordViewController::mobileToSend() const
{
    return m_mobileTextField->text();
}

QString ForgetPasswordViewController::successMessage() const
{
    return QStringLiteral("密码修改成功，请稍等2分钟登录！");
}

void ForgetPasswordViewController::afterSuccess()
{
    // The new sign-in screen starts its 120-second wait, matching the two-minute message above.
    presentLoginScreen(this, LoginWait::TwoMinutes);
}

void ForgetPasswordViewController::changeFailed(qint64, const QString& message)
{
    showToast(this, message);
}

// --- the change ---

ModifyPasswordViewController::ModifyPasswordViewController(QObject* parent)
    : PasswordViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ModifyPasswordViewController::addMobileRow(QVBoxLayout* layout)
{
    m_mobileLabel = accountui::addLabelRow(layout, QStringLiteral("手机号"));
    // Shows the session's number; when none is stored, the row is blank.
    m_mobileLabel->setText(User::shared().mobile().value_or(QString()));
}

void ModifyPasswordViewController::requestCode()
{
    // No typed number is involved here; requestSessionCode takes none.
    requestSessionCode();
}

QString ModifyPasswordViewController::mobileToSend() const
{
    return User::shared().mobile().value_or(QString());
}

QString ModifyPasswordViewController::nameToSend() const
{
    return User::shared().username().value_or(QString());
}

QString ModifyPasswordViewController::successMessage() const
{
    return QStringLiteral("密码修改成功，请重新登录！");
}

void ModifyPasswordViewController::afterSuccess()
{
    presentLoginScreen(this);
}

void ModifyPasswordViewController::changeFailed(qint64 code, const QString& message)
{
    // Code 9 brings the remote-login alert back to sign-in; any other code is a toast.
    showRemoteLoginAlert(this, code, message);
}

} // namespace app
