#pragma once

#include "app/account/ButtonCountdown.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <memory>


namespace app {

// Binds a mobile number to an account the server found without one, then signs in by itself,
// five seconds later, with the account and password typed on the sign-in screen.
class BDMobilePhone : public ui::ViewController {
    Q_OBJECT
public:
    explicit BDMobilePhone(QObject* parent = nullptr);
    ~BDMobilePhone() override;

    QString username() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }

    ui::TextField* mobileText() const { return m_mobileText; }
    ui::TextField* codeText() const { return m_codeText; }
    ui::Button* smsButton() const { return m_smsButton; }
    ui::Button* submitButton() const { return m_submitButton; }
    ui::Button* backButton() const { return m_backButton; }

    void OnBack();
    void OnSms();
    void OnSubmit();
    void touchesBegan(const ui::Touch& touch) override;

protected:
    void viewDidLoad() override;

private:
    void endEditing();
    void signInAfterBinding();

    QPointer<ui::TextField> m_mobileText;
    QPointer<ui::Button> m_smsButton;
    QPointer<ui::TextField> m_codeText;
    QPointer<ui::Button> m_submitButton;
    QPointer<ui::Button> m_backButton;
    std::unique_ptr<ButtonCountdown> m_countdown = ButtonCountdown::sms();
    QString m_username;
    QString m_password;
};

} // namespace app
