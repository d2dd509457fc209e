#pragma once

#include "app/account/SmsCodeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QPointer>


namespace app {

// Binds a mobile number to an account the server found without one, then signs in by itself,
// five seconds later, with the account and password typed on the sign-in screen.
class BDMobilePhone : public SmsCodeViewController {
    Q_OBJECT
public:
    explicit BDMobilePhone(QObject* parent = nullptr);
    ~BDMobilePhone() override;

    QString username() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }

    ui::TextField* mobileText() const { return m_mobileText; }
    ui::TextField* codeText() const { return codeTextField(); }
    ui::Button* backButton() const { return m_backButton; }

    void OnBack();
    void OnSms();
    void OnSubmit();

protected:
    void viewDidLoad() override;
    void endEditing() override;

private:
    void signInAfterBinding();

    QPointer<ui::TextField> m_mobileText;
    QPointer<ui::Button> m_backButton;
    QString m_username;
    QString m_password;
};

} // namespace app
