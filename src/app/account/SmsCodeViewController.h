#pragma once

#include "app/account/ButtonCountdown.h"
#include "app/core/AppResponse.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>

class QVBoxLayout;

namespace app {

// A form that has an SMS code sent before it submits: the code row with the SMS button and its
// 60-second countdown, the submit button, and the requests and replies every such form handles
// alike. The binding, the two unlocks and the two password screens build on it.
class SmsCodeViewController : public ui::ViewController {
    Q_OBJECT
public:
    ~SmsCodeViewController() override;

    ui::TextField* codeTextField() const { return m_codeTextField; }
    ui::Button* smsButton() const { return m_smsButton; }
    ui::Button* submitButton() const { return m_submitButton; }

    void touchesBegan(const ui::Touch& touch) override;

protected:
    explicit SmsCodeViewController(QObject* parent);

    // Ends editing of the code field; forms with more fields add theirs.
    virtual void endEditing();

    // The form's column: a page of its own starts below the status bar under a heading of the
    // title, a page under a navigation bar starts below the bars.
    enum class Page { Own, UnderNavigationBar };
    QVBoxLayout* addPage(Page page);
    // Each is added below the last; a tap runs the screen's member function:
    //     addSubmitButton(layout, QStringLiteral("绑定"), this, &BDMobilePhone::OnSubmit);
    template <class T>
    void addCodeRow(QVBoxLayout* layout, T* screen, void (T::*tapped)())
    {
        makeCodeRow(layout)->addTarget(screen, tapped);
    }
    template <class T>
    void addSubmitButton(QVBoxLayout* layout, const QString& title, T* screen, void (T::*tapped)())
    {
        makeSubmitButton(layout, title)->addTarget(screen, tapped);
    }
    // The grey "返回" button of a screen shown over sign-in; its tap leads back to a new
    // sign-in screen.
    template <class T>
    ui::Button* addBackToLoginButton(QVBoxLayout* layout, T* screen, void (T::*tapped)())
    {
        ui::Button* back = makeBackButton(layout);
        back->addTarget(screen, tapped);
        screen->setBackButton(back);
        return back;
    }

    // Local checks: each answers the toast to show, empty when the text passes. Only the
    // number's length counts (in characters as a person sees them), not what they are.
    static QString mobileLengthProblem(const QString& mobile);
    static QString codeProblem(const QString& code);
    // Shows the first problem found as a toast; true when there is none.
    bool checkInput(std::initializer_list<QString> problems);

    // Sends a code request behind the activity indicator. Success hides it, shows "验证码发送成功"
    // and starts the countdown; failure hides it and shows the message. Nothing happens on a
    // screen that is gone.
    using CodeRequest = std::function<void(Success sent, Failure failed)>;
    void sendSmsCode(const CodeRequest& request);
    // Looks up the user name of `mobile` ("/main/appusername") and hands it to `found` (only
    // while this screen is there), then has the code sent to that number; a failed lookup sends
    // no code.
    void requestCodeAfterLookup(const QString& mobile, std::function<void(const QString& username)> found);
    // The code to the session's own number: the request adds the session's mobile and token.
    void requestSessionCode();
    void startSmsCountdown();

    // A failed request: hides the indicator and shows the message, code 9 included.
    Failure toastFailure();
    // An accepted Notes unlock: hides the indicator, then the alert "解锁请求" whose "确认" runs
    // `confirmed` with this screen while it is still there.
    void showUnlockRequestSent(std::function<void(ui::ViewController* screen)> confirmed);

    QPointer<ui::Button> m_smsButton;
private:
    ui::Button* makeCodeRow(QVBoxLayout* layout);
    ui::Button* makeSubmitButton(QVBoxLayout* layout, const QString& title);
    ui::Button* makeBackButton(QVBoxLayout* layout);
protected:
    QPointer<ui::TextField> m_codeTextField;
    QPointer<ui::Button> m_submitButton;
    std::unique_ptr<ButtonCountdown> m_countdown = ButtonCountdown::sms();
};

} // namespace app
