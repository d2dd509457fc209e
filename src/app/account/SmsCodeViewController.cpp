/*
 * Shared code for forms that need an SMS code. Subclasses lay out their page with addPage and the
 * add helpers, which store the code field and the buttons in members. They check input with the
 * problem functions and checkInput, and send codes through sendSmsCode. A request is passed as a
 * callable that receives the success and failure callbacks, so any endpoint gets the same loading
 * indicator, message and countdown. Callbacks are wrapped with platform::bound so they do nothing
 * once the screen is gone.
 */
#include "app/account/SmsCodeViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/QueryUsername.h"
#include "app/core/CommonService.h"
#include "app/core/Extensions.h"
#include "app/core/Request.h"
#include "platform/foundation/Bound.h"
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
    // The QPointer is null before makeCodeRow has run or after the field is destroyed; the check
    // skips the call in both cases.
    if (m_codeTextField)
        m_codeTextField->resignFirstResponder();
}

void SmsCodeViewController::touchesBegan(const ui::Touch&)
{
    endEditing();
}

QVBoxLayout* SmsCodeViewController::addPage(Page page)
{
    // The heading uses title(), so a subclass must call setTitle before addPage(Page::Own).
    if (page == Page::UnderNavigationBar)
        return accountui::pageLayout(view(), ui::Screen::topBarsHeight() + 16);
    QVBoxLayout* layout = accountui::pageLayout(view(), ui::Screen::statusBarHeight() + 24);
    accountui::addHeading(layout, title());
    return layout;
}

ui::Button* SmsCodeViewController::makeCodeRow(QVBoxLayout* layout)
{
    // startSmsCountdown runs on m_smsButton, so the code row must exist before any code is sent.
    m_smsButton = accountui::smsButton();
    m_codeTextField = accountui::addFieldWithButton(layout, QStringLiteral("验证码"),
                                                    QStringLiteral("请输入验证码"), m_smsButton);
    return m_smsButton;
}

ui::Button* SmsCodeViewController::makeSubmitButton(QVBoxLayout* layout, const QString& title)
{
    m_submitButton = accountui::filledButton(title);
    m_submitButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);
    return m_submitButton;
}

ui::Button* SmsCodeViewController::makeBackButton(QVBoxLayout* layout)
{
    ui::Button* back = accountui::filledButton(QStringLiteral("返回"), false);
    back->setCornerRadius(5);
    layout->addWidget(back);
    return back;
}

QString SmsCodeViewController::mobileLengthProblem(const QString& mobile)
{
    // Only the count matters: 11 characters pass, while 10 or 12 show the toast, whatever the
    // characters are.
    return characterCount(mobile) == 11 ? QString() : QStringLiteral("请输入11位手机号码");
}

QString SmsCodeViewController::codeProblem(const QString& code)
{
    return code.isEmpty() ? QStringLiteral("请输入验证码") : QString();
}

bool SmsCodeViewController::checkInput(std::initializer_list<QString> problems)
{
    // All problems are computed by the caller before this runs. Only the first non-empty one is
    // shown, so argument order decides which message wins.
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
    // The reply's content is ignored; any success counts as a sent code.
    request(platform::bound(this, [this](const AppResponse&) {
                hideLoadingToast(this);
                showToast(this, QStringLiteral("验证码发送成功"));
                startSmsCountdown();
            }),
            toastFailure());
}

void SmsCodeViewController::requestCodeAfterLookup(const QString& mobile,
                                                   std::function<void(const QString&)> found)
{
    // The lookup runs first. Its success stores the name and then asks "verifyRegistReCode" for a
    // code for the same number, using sendSmsCode's callbacks. A failed lookup goes straight to
    // `failed`, so no code is sent and the countdown does not start.
    sendSmsCode([this, mobile, found = std::move(found)](Success sent, Failure failed) {
        queryUsername(mobile,
                      platform::bound(this, [mobile, found, sent, failed](const QueryUsername& record) {
                          found(record.username);
                          verifyRegistReCode(mobile, sent, failed);
                      }),
                      failed);
    });
}

void SmsCodeViewController::requestSessionCode()
{
    // No number of its own: the request adds the session's mobile and token.
    sendSmsCode([](Success sent, Failure failed) {
        // The body is an empty JSON object.
        requestFormEncoded(QStringLiteral("/main/verifyRegistReCode"), HTTPMethod::post, Json::object(),
                           std::move(sent), std::move(failed));
    });
}

void SmsCodeViewController::startSmsCountdown()
{
    // m_countdown is created along with the object from ButtonCountdown::sms(), so it is set here;
    // it drives m_smsButton.
    m_countdown->start(m_smsButton);
}

Failure SmsCodeViewController::toastFailure()
{
    // The code is ignored, so every failure, whatever its code, ends as a toast of its message.
    return platform::bound(this, [this](qint64, const QString& message) {
        hideLoadingToast(this);
        showToast(this, message);
    });
}

void SmsCodeViewController::showUnlockRequestSent(std::function<void(ui::ViewController*)> confirmed)
{
    hideLoadingToast(this);
    auto* alert = new ui::AlertController(QStringLiteral("解锁请求"),
                                          QStringLiteral("解锁请求已发送，请稍等2分钟登录！"));
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, confirmed = std::move(confirmed)] { confirmed(this); }));
    present(alert);
}

} // namespace app
