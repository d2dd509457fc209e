#include "app/account/PasswordViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/account/QueryUsername.h"
#include "app/core/CommonService.h"
#include "app/core/Request.h"
#include "app/core/User.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

PasswordViewController::PasswordViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

PasswordViewController::~PasswordViewController() = default;

void PasswordViewController::viewDidLoad()
{
    setTitle(QStringLiteral("修改密码"));
    // The reset is shown on its own, the change below a navigation bar.
    const bool ownPage = !navigationController();
    QVBoxLayout* layout = accountui::pageLayout(
        view(), ownPage ? ui::Screen::statusBarHeight() + 24 : ui::Screen::topBarsHeight() + 16);
    if (ownPage)
        accountui::addHeading(layout, title());
    addMobileRow(layout);
    m_smsButton = accountui::smsButton();
    m_codeTextField = accountui::addFieldWithButton(layout, QStringLiteral("验证码"),
                                                    QStringLiteral("请输入验证码"), m_smsButton);
    m_passwordTextField = accountui::addFieldRow(layout, QStringLiteral("新密码"),
                                                 QStringLiteral("请输入不少于6位的新密码"));
    m_repasswordTextField = accountui::addFieldRow(layout, QStringLiteral("确认密码"),
                                                   QStringLiteral("请再次输入新密码"));
    m_passwordTextField->setSecureTextEntry(true);
    m_repasswordTextField->setSecureTextEntry(true);
    m_submitButton = accountui::filledButton(QStringLiteral("提交"));
    m_submitButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);
    addBackButton(layout);
    layout->addStretch(1);

    m_smsButton->addTarget(this, QStringLiteral("onSms"), [this](ui::Button*) { onSms(); });
    m_submitButton->addTarget(this, QStringLiteral("onSubmit"), [this](ui::Button*) { onSubmit(); });
}

void PasswordViewController::endEditing()
{
    m_codeTextField->resignFirstResponder();
    m_passwordTextField->resignFirstResponder();
    m_repasswordTextField->resignFirstResponder();
}

void PasswordViewController::touchesBegan(const ui::Touch&)
{
    endEditing();
}

void PasswordViewController::onSms()
{
    endEditing();
    if (const QString problem = mobileProblem(); !problem.isEmpty()) {
        showToast(this, problem);
        return;
    }
    showLoadingToast(this);
    QPointer<PasswordViewController> weak(this);
    requestCode(
        [weak] {
            if (!weak)
                return;
            hideLoadingToast(weak);
            showToast(weak, QStringLiteral("验证码发送成功"));
            weak->m_countdown->start(weak->m_smsButton);
        },
        [weak](qint64, const QString& message) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            showToast(weak, message);
        });
}

void PasswordViewController::onSubmit()
{
    endEditing();
    const QString code = m_codeTextField->text();
    const QString password = m_passwordTextField->text();
    const QString repassword = m_repasswordTextField->text();
    QString problem = mobileProblem();
    if (problem.isEmpty() && code.isEmpty())
        problem = QStringLiteral("请输入验证码");
    if (problem.isEmpty() && password.size() < 6)
        problem = QStringLiteral("请输入新密码且密码长度不能小于6位");
    if (problem.isEmpty() && repassword.isEmpty())
        problem = QStringLiteral("请输入新密码");
    if (problem.isEmpty() && password != repassword)
        problem = QStringLiteral("两次输入的密码不一致");
    if (!problem.isEmpty()) {
        showToast(this, problem);
        return;
    }
    showLoadingToast(this);
    QPointer<PasswordViewController> weak(this);
    notesChangePassword(
        {code, mobileToSend(), nameToSend(), repassword},
        [weak](const AppResponse&) {
            // The old password is gone on the server: the session ends even if the screen did.
            User::shared().signOut();
            if (!weak)
                return;
            hideLoadingToast(weak);
            auto* alert = new ui::AlertController(QStringLiteral("密码修改成功"), weak->successMessage());
            alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [weak] {
                if (weak)
                    weak->afterSuccess();
            });
            weak->present(alert);
        },
        [weak](qint64 code, const QString& message) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            weak->changeFailed(code, message);
        });
}

// --- the reset ---

ForgetPasswordViewController::ForgetPasswordViewController(QObject* parent)
    : PasswordViewController(parent)
{
}

void ForgetPasswordViewController::addMobileRow(QVBoxLayout* layout)
{
    m_mobileTextField = accountui::addFieldRow(layout, QStringLiteral("手机号"),
                                               QStringLiteral("请输入绑定的手机号"));
}

void ForgetPasswordViewController::addBackButton(QVBoxLayout* layout)
{
    m_backButton = accountui::filledButton(QStringLiteral("返回"), false);
    m_backButton->setCornerRadius(5);
    layout->addWidget(m_backButton);
    m_backButton->addTarget(this, QStringLiteral("OnBack"), [this](ui::Button*) { OnBack(); });
}

void ForgetPasswordViewController::OnBack()
{
    presentLoginScreen(this);
}

QString ForgetPasswordViewController::mobileProblem() const
{
    return m_mobileTextField->text().size() == 11 ? QString() : QStringLiteral("请输入11位手机号码");
}

void ForgetPasswordViewController::requestCode(std::function<void()> sent,
                                               std::function<void(qint64, const QString&)> failed)
{
    const QString mobile = m_mobileTextField->text();
    QPointer<ForgetPasswordViewController> weak(this);
    queryUsername(
        mobile,
        [weak, mobile, sent, failed](const QueryUsername& found) {
            if (!weak)
                return;
            weak->m_username = found.username;
            verifyRegistReCode(mobile, [sent](const AppResponse&) { sent(); }, failed);
        },
        failed);
}

QString ForgetPasswordViewController::mobileToSend() const
{
    return m_mobileTextField->text();
}

QString ForgetPasswordViewController::successMessage() const
{
    return QStringLiteral("密码修改成功，请稍等2分钟登录！");
}

void ForgetPasswordViewController::afterSuccess()
{
    presentLoginScreen(this, LoginWait::TwoMinutes);
}

void ForgetPasswordViewController::changeFailed(qint64, const QString& message)
{
    showToast(this, message);
}

// --- the change ---

ModifyPasswordViewController::ModifyPasswordViewController(QObject* parent)
    : PasswordViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ModifyPasswordViewController::addMobileRow(QVBoxLayout* layout)
{
    m_mobileLabel = accountui::addLabelRow(layout, QStringLiteral("手机号"));
    m_mobileLabel->setText(User::shared().mobile().value_or(QString()));
}

void ModifyPasswordViewController::requestCode(std::function<void()> sent,
                                               std::function<void(qint64, const QString&)> failed)
{
    // No number of its own: the request adds the session's mobile and token.
    requestFormEncoded(QStringLiteral("/main/verifyRegistReCode"), HTTPMethod::post, Json::object(),
                       [sent](const AppResponse&) { sent(); }, failed);
}

QString ModifyPasswordViewController::mobileToSend() const
{
    return User::shared().mobile().value_or(QString());
}

QString ModifyPasswordViewController::nameToSend() const
{
    return User::shared().username().value_or(QString());
}

QString ModifyPasswordViewController::successMessage() const
{
    return QStringLiteral("密码修改成功，请重新登录！");
}

void ModifyPasswordViewController::afterSuccess()
{
    presentLoginScreen(this);
}

void ModifyPasswordViewController::changeFailed(qint64 code, const QString& message)
{
    showRemoteLoginAlert(this, code, message);
}

} // namespace app
