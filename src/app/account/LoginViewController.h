#pragma once

#include "app/account/ButtonCountdown.h"
#include "app/account/Version.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <optional>
#include <vector>


namespace app {

// The sign-in screen: one account field (a Notes account name or a mobile number) and a
// password. Refusals that name an account problem offer the matching repair screen; a hidden
// five-tap switch on the logo picks the production or the test server for this process.
class LoginViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit LoginViewController(QObject* parent = nullptr);
    ~LoginViewController() override;

    // Set by the creator before the view loads: start with the two-minute wait.
    std::optional<bool> bdphoneback() const { return m_bdphoneback; }
    void setBdphoneback(bool wait) { m_bdphoneback = wait; }

    ui::TextField* mobileTextFiled() const { return m_mobileTextFiled; }
    ui::TextField* passwordTextFiled() const { return m_passwordTextFiled; }
    ui::Button* submitButton() const { return m_submitButton; }
    ui::Button* forgotPasswordButton() const { return m_forgotButton; }
    ui::Button* contactButton() const { return m_contactButton; }
    ui::Button* webButton() const { return m_webButton; }
    QWidget* logoimage() const { return m_logoimage; }
    // Says that no server address is set, and how to set one; hidden while one is set.
    ui::Label* serverNotice() const { return m_serverNotice; }
    int count() const { return m_wait.count(); }
    const std::vector<Version>& versions() const { return m_versions; }

    void onLogin();
    void onForgotPassword();
    void onWeb();
    void onContact();
    void serverSwitch();
    void checkAppVersion(const Version& version);
    void loginFailureRouter(qint64 code, const QString& message);

    void touchesBegan(const ui::Touch& touch) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void endEditing();
    void waitBeforeLogin();
    void updateServerNotice();
    // Presents a repair screen over this one; the wrong class opens nothing.
    template <class T>
    T* openRepairScreen(const QString& identifier);

    QPointer<ui::TextField> m_mobileTextFiled;
    QPointer<ui::TextField> m_passwordTextFiled;
    QPointer<ui::Button> m_submitButton;
    QPointer<ui::Button> m_forgotButton;
    QPointer<ui::Button> m_contactButton;
    QPointer<ui::Button> m_webButton;
    QPointer<ui::ImageView> m_logoimage;
    QPointer<ui::Label> m_serverNotice;
    std::optional<bool> m_bdphoneback;
    ButtonCountdown m_wait;
    std::vector<Version> m_versions;
};

} // namespace app
