#pragma once

#include "app/account/SmsCodeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QPointer>


namespace app {

// Unlocks a locked app account (and its Notes account) with an SMS code sent to the bound
// mobile number; afterwards the user signs in again after a two-minute wait.
class UnlockAppViewController : public SmsCodeViewController {
    Q_OBJECT
public:
    explicit UnlockAppViewController(QObject* parent = nullptr);
    ~UnlockAppViewController() override;

    // The user name the last lookup found (empty before any).
    QString username() const { return m_username; }

    ui::TextField* mobileTextField() const { return m_mobileTextField; }
    ui::Button* backButton() const { return m_backButton; }

    void OnBack();
    void onSms();
    void onSubmit();

protected:
    void viewDidLoad() override;

private:
    QPointer<ui::TextField> m_mobileTextField;
    QPointer<ui::Button> m_backButton;
    QString m_username;
};

} // namespace app
