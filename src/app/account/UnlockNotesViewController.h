#pragma once

#include "app/account/ButtonCountdown.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <memory>


namespace app {

// A signed-in user unlocks the Notes account of the session's own mobile number and user name.
class UnlockNotesViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit UnlockNotesViewController(QObject* parent = nullptr);
    ~UnlockNotesViewController() override;

    ui::Label* mobileLabel() const { return m_mobileLabel; }
    ui::TextField* codeTextField() const { return m_codeTextField; }
    ui::Button* smsButton() const { return m_smsButton; }
    ui::Button* submitButton() const { return m_submitButton; }

    void onSms();
    void onSubmit();
    void touchesBegan(const ui::Touch& touch) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<ui::Label> m_mobileLabel;
    QPointer<ui::Button> m_smsButton;
    QPointer<ui::TextField> m_codeTextField;
    QPointer<ui::Button> m_submitButton;
    std::unique_ptr<ButtonCountdown> m_countdown = ButtonCountdown::sms();
};

} // namespace app
