#pragma once

#include "app/account/SmsCodeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QPointer>

class QVBoxLayout;


namespace app {

// The twin screens that set a new password with an SMS code and end signed out: the reset
// (a user who cannot sign in types the number) and the change (the signed-in user's own
// number). What differs is in the two subclasses.
class PasswordViewController : public SmsCodeViewController {
    Q_OBJECT
public:
    ~PasswordViewController() override;

    ui::TextField* passwordTextField() const { return m_passwordTextField; }
    ui::TextField* repasswordTextField() const { return m_repasswordTextField; }

    void onSms();
    void onSubmit();

protected:
    explicit PasswordViewController(QObject* parent);
    void viewDidLoad() override;
    void endEditing() override;

    // The number row (a field or a label) at the top of the form.
    virtual void addMobileRow(QVBoxLayout* layout) = 0;
    virtual void addBackButton(QVBoxLayout*) {}
    // The local check of the number; an empty answer passes.
    virtual QString mobileProblem() const { return {}; }
    // Has the SMS code sent (through `sendSmsCode` or its variants).
    virtual void requestCode() = 0;
    virtual QString mobileToSend() const = 0;
    virtual QString nameToSend() const = 0;
    virtual QString successMessage() const = 0;
    virtual void afterSuccess() = 0;
    virtual void changeFailed(qint64 code, const QString& message) = 0;

    QPointer<ui::TextField> m_passwordTextField;
    QPointer<ui::TextField> m_repasswordTextField;
};

// The reset, opened from the sign-in screen: the typed number, the user name looked up by it,
// and a two-minute wait before the next sign-in.
class ForgetPasswordViewController : public PasswordViewController {
    Q_OBJECT
public:
    explicit ForgetPasswordViewController(QObject* parent = nullptr);

    QString username() const { return m_username; }
    ui::TextField* mobileTextField() const { return m_mobileTextField; }
    ui::Button* backButton() const { return m_backButton; }
    void OnBack();

protected:
    void addMobileRow(QVBoxLayout* layout) override;
    void addBackButton(QVBoxLayout* layout) override;
    QString mobileProblem() const override;
    void requestCode() override;
    QString mobileToSend() const override;
    QString nameToSend() const override { return m_username; }
    QString successMessage() const override;
    void afterSuccess() override;
    void changeFailed(qint64 code, const QString& message) override;

private:
    QPointer<ui::TextField> m_mobileTextField;
    QPointer<ui::Button> m_backButton;
    QString m_username;
};

// The change, reached from the settings: the session's number and user name.
class ModifyPasswordViewController : public PasswordViewController {
    Q_OBJECT
public:
    explicit ModifyPasswordViewController(QObject* parent = nullptr);

    ui::Label* mobileLabel() const { return m_mobileLabel; }

protected:
    void addMobileRow(QVBoxLayout* layout) override;
    void requestCode() override;
    QString mobileToSend() const override;
    QString nameToSend() const override;
    QString successMessage() const override;
    void afterSuccess() override;
    void changeFailed(qint64 code, const QString& message) override;

private:
    QPointer<ui::Label> m_mobileLabel;
};

} // namespace app
