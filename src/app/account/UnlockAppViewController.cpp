/*
 * Unlocks a locked account from outside a session. The form has a mobile field, a code row, a
 * submit button and a back button that leads to sign-in. onSms checks the number, looks up its
 * user name and sends the code, storing the name for onSubmit. If no lookup has succeeded,
 * onSubmit sends an empty user name. onSubmit starts the app unlock and the Notes unlock together
 * with one shared failure callback. Only the Notes unlock's success shows the alert that leads to
 * sign-in with a two-minute wait.
 */
#include "app/account/UnlockAppViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

UnlockAppViewController::UnlockAppViewController(QObject* parent)
    : SmsCodeViewController(parent)
{
}

UnlockAppViewController::~UnlockAppViewController() = default;

void UnlockAppViewController::viewDidLoad()
{
    setTitle(QStringLiteral("解除账号锁定"));
    // setTitle comes first because Page::Own draws the title as a heading.
    QVBoxLayout* layout = addPage(Page::Own);
    m_mobileTextField = accountui::addFieldRow(layout, QStringLiteral("手机号"),
                                               QStringLiteral("请输入绑定的手机号"));
    addCodeRow(layout, this, &UnlockAppViewController::onSms);
    addSubmitButton(layout, QStringLiteral("解除锁定"), this, &UnlockAppViewController::onSubmit);
    // addBackToLoginButton also hands the button to setBackButton.
    m_backButton = addBackToLoginButton(layout, this, &UnlockAppViewController::OnBack);
    layout->addStretch(1);
}

void UnlockAppViewController::OnBack()
{
    presentLoginScreen(this);
}

void UnlockAppViewController::onSms()
{
    endEditing();
    const QString mobile = m_mobileTextField->text();
    if (!checkInput({mobileLengthProblem(mobile)}))
        return;
    // The callback runs only while this screen exists, so storing into m_username through the
    // captured this is bounded by that.
    requestCodeAfterLookup(mobile, [this](const QString& username) { m_username = username; });
}

void UnlockAppViewController::onSubmit()
{
    endEditing();
    const QString mobile = m_mobileTextField->text();
    const QString code = m_codeTextField->text();
    // The number is checked before the code, so a wrong-length number is reported even when the
    // code is also empty.
    if (!checkInput({mobileLengthProblem(mobile), codeProblem(code)}))
        return;
    // Both requests share one failure callback, so if both fail, two toasts appear in turn.
    const Failure failed = toastFailure();
    // Both accounts are unlocked at once; only the Notes unlock tells the user to wait.
    showLoadingToast(this);
    // A successful app unlock only hides the indicator.
    notesAppUnlock({mobile, code}, platform::bound(this, [this](const AppResponse&) { hideLoadingToast(this); }),
                   failed);
    showLoadingToast(this);
    notesUnlock(
        {code, m_username, mobile},
        platform::bound(this, [this](const AppResponse&) {
            // On the Notes unlock's success, "确认" presents sign-in with the two-minute wait
            // instead of popping back.
            showUnlockRequestSent(
                [](ui::ViewController* screen) { presentLoginScreen(screen, LoginWait::TwoMinutes); });
        }),
        failed);
}

} // namespace app
