#pragma once

#include "app/account/ButtonCountdown.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <memory>


namespace app {

// Unlocks a locked app account (and its Notes account) with an SMS code sent to the bound
// mobile number; afterwards the user signs in again after a two-minute wait.
class UnlockAppViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit UnlockAppViewController(QObject* parent = nullptr);
    ~UnlockAppViewController() override;

    // The user name the last lookup found (empty before any).
    QString username() const { return m_username; }

    ui::TextField* mobileTextField() const { return m_mobileTextField; }
    ui::TextField* codeTextField() const { return m_codeTextField; }
    ui::Button* smsButton() const { return m_smsButton; }
    ui::Button* submitButton() const { return m_submitButton; }
    ui::Button* backButton() const { return m_backButton; }

    void OnBack();
    void onSms();
    void onSubmit();
    void touchesBegan(const ui::Touch& touch) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<ui::TextField> m_mobileTextField;
    QPointer<ui::Button> m_smsButton;
    QPointer<ui::TextField> m_codeTextField;
    QPointer<ui::Button> m_submitButton;
    QPointer<ui::Button> m_backButton;
    std::unique_ptr<ButtonCountdown> m_countdown = ButtonCountdown::sms();
    QString m_username;
};

} // namespace app
