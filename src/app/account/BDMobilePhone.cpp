/*
 * Binds a mobile number to an account by way of a number field and an SMS code row inherited from
 * SmsCodeViewController. OnSms checks the number and has the base send a code through
 * verifyRegistCode. OnSubmit checks both inputs, then sends the code, the stored username and
 * password, and the number. Its reply signs the user out and, five seconds later, signs in again
 * with setUsername and setPassword's values, so those must be set before submitting.
 */
#include "app/account/BDMobilePhone.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

BDMobilePhone::BDMobilePhone(QObject* parent)
    : SmsCodeViewController(parent)
{
}

BDMobilePhone::~BDMobilePhone() = default;

void BDMobilePhone::viewDidLoad()
{
    setTitle(QStringLiteral("绑定手机号"));
    QVBoxLayout* layout = addPage(Page::Own);
    m_mobileText = accountui::addFieldRow(layout, QStringLiteral("手机号"), QStringLiteral("请输入手机号"));
    // The base class builds the code row and the submit and back buttons and links each one to the
    // member passed in.
    addCodeRow(layout, this, &BDMobilePhone::OnSms);
    addSubmitButton(layout, QStringLiteral("绑定"), this, &BDMobilePhone::OnSubmit);
    m_backButton = addBackToLoginButton(layout, this, &BDMobilePhone::OnBack);
    layout->addStretch(1);
}

void BDMobilePhone::endEditing()
{
    // Closes the number field's editing, then lets the base close the code field's.
    m_mobileText->resignFirstResponder();
    SmsCodeViewController::endEditing();
}

void BDMobilePhone::OnBack()
{
    presentLoginScreen(this);
}

void BDMobilePhone::OnSms()
{
    endEditing();
    const QString mobile = m_mobileText->text();
    // checkInput is given a list of problems, and nothing is sent if it rejects them.
    if (!checkInput({mobileLengthProblem(mobile)}))
        return;
    // The number is captured by value, so changing the field after the tap does not change the
    // number the request uses.
    sendSmsCode([mobile](Success sent, Failure failed) {
        verifyRegistCode(mobile, std::move(sent), std::move(failed));
    });
}

void BDMobilePhone::OnSubmit()
{
    const QString mobile = m_mobileText->text();
    const QString code = m_codeTextField->text();
    if (!checkInput({mobileLengthProblem(mobile), codeProblem(code)}))
        return;
    showLoadingToast(this);
    // The server needs a moment before the new binding signs in; the wait belongs to this
    // screen and goes with it.
    auto signInLater = platform::bound(this, [this] {
        platform::MainQueue::main().runAfter(5.0, platform::bound(this, [this] { signInAfterBinding(); }), this);
    });
    notesTellNo(
        {code, m_username, m_password, mobile},
        [signInLater](const AppResponse&) mutable {
            // The binding ends the session whether or not the screen is still there.
            User::shared().signOut();
            signInLater();
        },
        toastFailure());
}

void BDMobilePhone::signInAfterBinding()
{
    // A successful sign-in goes on to the main screen through mainScreenOnSignIn; a failure shows
    // a toast.
    loginRequest({m_username, m_password}, mainScreenOnSignIn(this), toastFailure());
}

} // namespace app
