#include "app/account/UnlockNotesViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "app/core/Request.h"
#include "app/core/User.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

UnlockNotesViewController::UnlockNotesViewController(QObject* parent)
    : ui::ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

UnlockNotesViewController::~UnlockNotesViewController() = default;

void UnlockNotesViewController::viewDidLoad()
{
    setTitle(QStringLiteral("Notes账号解锁"));
    QVBoxLayout* layout = accountui::pageLayout(view(), ui::Screen::topBarsHeight() + 16);
    m_mobileLabel = accountui::addLabelRow(layout, QStringLiteral("手机号"));
    m_mobileLabel->setText(User::shared().mobile().value_or(QString()));
    m_smsButton = accountui::smsButton();
    m_codeTextField = accountui::addFieldWithButton(layout, QStringLiteral("验证码"),
                                                    QStringLiteral("请输入验证码"), m_smsButton);
    m_submitButton = accountui::filledButton(QStringLiteral("解锁"));
    m_submitButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);
    layout->addStretch(1);

    m_smsButton->addTarget(this, QStringLiteral("onSms"), [this](ui::Button*) { onSms(); });
    m_submitButton->addTarget(this, QStringLiteral("onSubmit"), [this](ui::Button*) { onSubmit(); });
}

void UnlockNotesViewController::touchesBegan(const ui::Touch&)
{
    m_codeTextField->resignFirstResponder();
}

void UnlockNotesViewController::onSms()
{
    m_codeTextField->resignFirstResponder();
    showLoadingToast(this);
    QPointer<UnlockNotesViewController> weak(this);
    // No number of its own: the request adds the session's mobile and token.
    requestFormEncoded(
        QStringLiteral("/main/verifyRegistReCode"), HTTPMethod::post, Json::object(),
        [weak](const AppResponse&) {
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

void UnlockNotesViewController::onSubmit()
{
    m_codeTextField->resignFirstResponder();
    const QString code = m_codeTextField->text();
    if (code.isEmpty()) {
        showToast(this, QStringLiteral("请输入验证码"));
        return;
    }
    showLoadingToast(this);
    const User& user = User::shared();
    QPointer<UnlockNotesViewController> weak(this);
    notesUnlock(
        {code, user.username().value_or(QString()), user.mobile().value_or(QString())},
        [weak](const AppResponse&) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            auto* alert = new ui::AlertController(QStringLiteral("解锁请求"),
                                                  QStringLiteral("解锁请求已发送，请稍等2分钟登录！"));
            alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [weak] {
                if (weak)
                    ui::NavigationController::popSelf(weak);
            });
            weak->present(alert);
        },
        [weak](qint64 code, const QString& message) {
            showRemoteLoginAlert(weak, code, message);
        });
}

} // namespace app
