#include "app/account/SmsCodeViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/QueryUsername.h"
#include "app/core/CommonService.h"
#include "app/core/Extensions.h"
#include "app/core/Request.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"

#include <QVBoxLayout>

namespace app {

SmsCodeViewController::SmsCodeViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

SmsCodeViewController::~SmsCodeViewController() = default;

void SmsCodeViewController::endEditing()
{
    if (m_codeTextField)
        m_codeTextField->resignFirstResponder();
}

void SmsCodeViewController::touchesBegan(const ui::Touch&)
{
    endEditing();
}

QVBoxLayout* SmsCodeViewController::addPage(Page page)
{
    if (page == Page::UnderNavigationBar)
        return accountui::pageLayout(view(), ui::Screen::topBarsHeight() + 16);
    QVBoxLayout* layout = accountui::pageLayout(view(), ui::Screen::statusBarHeight() + 24);
    accountui::addHeading(layout, title());
    return layout;
}

void SmsCodeViewController::addCodeRow(QVBoxLayout* layout, const QString& name, std::function<void()> tapped)
{
    m_smsButton = accountui::smsButton();
    m_codeTextField = accountui::addFieldWithButton(layout, QStringLiteral("验证码"),
                                                    QStringLiteral("请输入验证码"), m_smsButton);
    m_smsButton->addTarget(this, name, [tapped = std::move(tapped)](ui::Button*) { tapped(); });
}

void SmsCodeViewController::addSubmitButton(QVBoxLayout* layout, const QString& title, const QString& name,
                                            std::function<void()> tapped)
{
    m_submitButton = accountui::filledButton(title);
    m_submitButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);
    m_submitButton->addTarget(this, name, [tapped = std::move(tapped)](ui::Button*) { tapped(); });
}

ui::Button* SmsCodeViewController::addBackToLoginButton(QVBoxLayout* layout, std::function<void()> tapped)
{
    ui::Button* back = accountui::filledButton(QStringLiteral("返回"), false);
    back->setCornerRadius(5);
    layout->addWidget(back);
    back->addTarget(this, QStringLiteral("OnBack"), [tapped = std::move(tapped)](ui::Button*) { tapped(); });
    return back;
}

QString SmsCodeViewController::mobileLengthProblem(const QString& mobile)
{
    return characterCount(mobile) == 11 ? QString() : QStringLiteral("请输入11位手机号码");
}

QString SmsCodeViewController::codeProblem(const QString& code)
{
    return code.isEmpty() ? QStringLiteral("请输入验证码") : QString();
}

bool SmsCodeViewController::checkInput(std::initializer_list<QString> problems)
{
    for (const QString& problem : problems) {
        if (!problem.isEmpty()) {
            showToast(this, problem);
            return false;
        }
    }
    return true;
}

void SmsCodeViewController::sendSmsCode(const CodeRequest& request)
{
    showLoadingToast(this);
    QPointer<SmsCodeViewController> weak(this);
    request(
        [weak](const AppResponse&) {
            if (!weak)
                return;
            hideLoadingToast(weak);
            showToast(weak, QStringLiteral("验证码发送成功"));
            weak->startSmsCountdown();
        },
        toastFailure());
}

void SmsCodeViewController::requestCodeAfterLookup(const QString& mobile,
                                                   std::function<void(const QString&)> found)
{
    QPointer<SmsCodeViewController> weak(this);
    sendSmsCode([weak, mobile, found = std::move(found)](Success sent, Failure failed) {
        queryUsername(
            mobile,
            [weak, mobile, found, sent, failed](const QueryUsername& record) {
                if (!weak)
                    return;
                found(record.username);
                verifyRegistReCode(mobile, sent, failed);
            },
            failed);
    });
}

void SmsCodeViewController::requestSessionCode()
{
    // No number of its own: the request adds the session's mobile and token.
    sendSmsCode([](Success sent, Failure failed) {
        requestFormEncoded(QStringLiteral("/main/verifyRegistReCode"), HTTPMethod::post, Json::object(),
                           std::move(sent), std::move(failed));
    });
}

void SmsCodeViewController::startSmsCountdown()
{
    m_countdown->start(m_smsButton);
}

Failure SmsCodeViewController::toastFailure()
{
    QPointer<SmsCodeViewController> weak(this);
    return [weak](qint64, const QString& message) {
        if (!weak)
            return;
        hideLoadingToast(weak);
        showToast(weak, message);
    };
}

void SmsCodeViewController::showUnlockRequestSent(std::function<void(ui::ViewController*)> confirmed)
{
    hideLoadingToast(this);
    auto* alert = new ui::AlertController(QStringLiteral("解锁请求"),
                                          QStringLiteral("解锁请求已发送，请稍等2分钟登录！"));
    QPointer<SmsCodeViewController> weak(this);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     [weak, confirmed = std::move(confirmed)] {
                         if (weak)
                             confirmed(weak);
                     });
    present(alert);
}

} // namespace app
