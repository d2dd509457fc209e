#include "app/account/UnlockAppViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/account/QueryUsername.h"
#include "app/core/CommonService.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

UnlockAppViewController::UnlockAppViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

UnlockAppViewController::~UnlockAppViewController() = default;

void UnlockAppViewController::viewDidLoad()
{
    setTitle(QStringLiteral("解除账号锁定"));
    QVBoxLayout* layout = accountui::pageLayout(view(), ui::Screen::statusBarHeight() + 24);
    accountui::addHeading(layout, title());
    m_mobileTextField = accountui::addFieldRow(layout, QStringLiteral("手机号"),
                                               QStringLiteral("请输入绑定的手机号"));
    m_smsButton = accountui::smsButton();
    m_codeTextField = accountui::addFieldWithButton(layout, QStringLiteral("验证码"),
                                                    QStringLiteral("请输入验证码"), m_smsButton);
    m_submitButton = accountui::filledButton(QStringLiteral("解除锁定"));
    m_backButton = accountui::filledButton(QStringLiteral("返回"), false);
    m_submitButton->setCornerRadius(5);
    m_backButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);
    layout->addWidget(m_backButton);
    layout->addStretch(1);

    m_smsButton->addTarget(this, QStringLiteral("onSms"), [this](ui::Button*) { onSms(); });
    m_submitButton->addTarget(this, QStringLiteral("onSubmit"), [this](ui::Button*) { onSubmit(); });
    m_backButton->addTarget(this, QStringLiteral("OnBack"), [this](ui::Button*) { OnBack(); });
}

void UnlockAppViewController::touchesBegan(const ui::Touch&)
{
    m_codeTextField->resignFirstResponder();
}

void UnlockAppViewController::OnBack()
{
    presentLoginScreen(this);
}

void UnlockAppViewController::onSms()
{
    m_codeTextField->resignFirstResponder();
    const QString mobile = m_mobileTextField->text();
    if (mobile.size() != 11) {
        showToast(this, QStringLiteral("请输入11位手机号码"));
        return;
    }
    showLoadingToast(this);
    QPointer<UnlockAppViewController> weak(this);
    auto failed = [weak](qint64, const QString& message) {
        if (!weak)
            return;
        hideLoadingToast(weak);
        showToast(weak, message);
    };
    queryUsername(
        mobile,
        [weak, mobile, failed](const QueryUsername& found) {
            if (!weak)
                return;
            weak->m_username = found.username;
            verifyRegistReCode(
                mobile,
                [weak](const AppResponse&) {
                    if (!weak)
                        return;
                    hideLoadingToast(weak);
                    showToast(weak, QStringLiteral("验证码发送成功"));
                    weak->m_countdown->start(weak->m_smsButton);
                },
                failed);
        },
        failed);
}

void UnlockAppViewController::onSubmit()
{
    m_codeTextField->resignFirstResponder();
    const QString mobile = m_mobileTextField->text();
    const QString code = m_codeTextField->text();
    if (mobile.size() != 11) {
        showToast(this, QStringLiteral("请输入11位手机号码"));
        return;
    }
    if (code.isEmpty()) {
        showToast(this, QStringLiteral("请输入验证码"));
        return;
    }
    QPointer<UnlockAppViewController> weak(this);
    auto failed = [weak](qint64, const QString& message) {
        if (!weak)
            return;
        hideLoadingToast(weak);
        showToast(weak, message);
    };
    // Both accounts are unlocked at once; only the Notes unlock tells the user to wait.
    showLoadingToast(this);
    notesAppUnlock(
        {mobile, code},
        [weak](const AppResponse&) {
            if (weak)
                hideLoadingToast(weak);
        },
        failed);
    showLoadingToast(this);
    notesUnlock(
        {code, m_username, mobile},
        [weak](const AppResponse&) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            auto* alert = new ui::AlertController(QStringLiteral("解锁请求"),
                                                  QStringLiteral("解锁请求已发送，请稍等2分钟登录！"));
            alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [weak] {
                if (weak)
                    presentLoginScreen(weak, LoginWait::TwoMinutes);
            });
            weak->present(alert);
        },
        failed);
}

} // namespace app
