#include "app/account/BDMobilePhone.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "app/core/User.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

namespace {

const QString kMobileLengthMessage = QStringLiteral("请输入11位手机号码");
const QString kCodeMessage = QStringLiteral("请输入验证码");

} // namespace

BDMobilePhone::BDMobilePhone(QObject* parent)
    : ui::ViewController(parent)
{
}

BDMobilePhone::~BDMobilePhone() = default;

void BDMobilePhone::viewDidLoad()
{
    setTitle(QStringLiteral("绑定手机号"));
    QVBoxLayout* layout = accountui::pageLayout(view(), ui::Screen::statusBarHeight() + 24);
    accountui::addHeading(layout, title());
    m_mobileText = accountui::addFieldRow(layout, QStringLiteral("手机号"), QStringLiteral("请输入手机号"));
    m_smsButton = accountui::smsButton();
    m_codeText = accountui::addFieldWithButton(layout, QStringLiteral("验证码"),
                                               QStringLiteral("请输入验证码"), m_smsButton);
    m_submitButton = accountui::filledButton(QStringLiteral("绑定"));
    m_backButton = accountui::filledButton(QStringLiteral("返回"), false);
    m_submitButton->setCornerRadius(5);
    m_backButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);
    layout->addWidget(m_backButton);
    layout->addStretch(1);

    m_smsButton->addTarget(this, QStringLiteral("OnSms"), [this](ui::Button*) { OnSms(); });
    m_submitButton->addTarget(this, QStringLiteral("OnSubmit"), [this](ui::Button*) { OnSubmit(); });
    m_backButton->addTarget(this, QStringLiteral("OnBack"), [this](ui::Button*) { OnBack(); });
}

void BDMobilePhone::endEditing()
{
    m_mobileText->resignFirstResponder();
    m_codeText->resignFirstResponder();
}

void BDMobilePhone::touchesBegan(const ui::Touch&)
{
    endEditing();
}

void BDMobilePhone::OnBack()
{
    presentLoginScreen(this);
}

void BDMobilePhone::OnSms()
{
    endEditing();
    const QString mobile = m_mobileText->text();
    if (mobile.size() != 11) {
        showToast(this, kMobileLengthMessage);
        return;
    }
    showLoadingToast(this);
    QPointer<BDMobilePhone> weak(this);
    verifyRegistCode(
        mobile,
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

void BDMobilePhone::OnSubmit()
{
    const QString mobile = m_mobileText->text();
    const QString code = m_codeText->text();
    if (mobile.size() != 11) {
        showToast(this, kMobileLengthMessage);
        return;
    }
    if (code.isEmpty()) {
        showToast(this, kCodeMessage);
        return;
    }
    showLoadingToast(this);
    QPointer<BDMobilePhone> weak(this);
    notesTellNo(
        {code, m_username, m_password, mobile},
        [weak](const AppResponse&) {
            User::shared().signOut();
            if (!weak)
                return;
            // The server needs a moment before the new binding signs in; the wait belongs to
            // this screen and goes with it.
            platform::MainQueue::main().runAfter(
                5.0, [weak] { if (weak) weak->signInAfterBinding(); }, weak);
        },
        [weak](qint64, const QString& message) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            showToast(weak, message);
        });
}

void BDMobilePhone::signInAfterBinding()
{
    QPointer<BDMobilePhone> weak(this);
    loginRequest(
        {m_username, m_password},
        [weak](User& user) {
            user.setIslogin(QStringLiteral("true"));
            if (!weak)
                return;
            hideLoadingToast(weak);
            presentMainScreen(weak);
        },
        [weak](qint64, const QString& message) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            showToast(weak, message);
        });
}

} // namespace app
