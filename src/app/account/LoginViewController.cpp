/*
 * Builds the sign-in screen in code, sends the entered account and password, and turns each
 * refusal code into a toast or an alert that opens a repair screen. viewDidLoad lays out the
 * widgets and wires the buttons to the on* handlers. It also starts the 120-second countdown when
 * the creator set bdphoneback, and asks for the latest version. Success goes through
 * mainScreenOnSignIn, which replaces the window root; failures go through loginFailureRouter. The
 * server notice is refreshed on load, on each appearance and after each choice in the hidden
 * five-tap server switch.
 */
#include "app/account/LoginViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/BDMobilePhone.h"
#include "app/account/ExternalUrl.h"
#include "app/account/LoginRouting.h"
#include "app/account/PasswordViewController.h"
#include "app/account/UnlockAppViewController.h"
#include "app/core/Colors.h"
#include "app/core/CommonService.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app {

namespace {

// The logo: the company's initials on a rounded square of the theme colour.
QImage logoImage()
{
    // Drawn at 160 px and shown in an 88 px view with AspectFit, so it is always scaled down.
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, 160, 160), 36, 36);
    painter.fillPath(path, colors::theme);
    painter.setPen(colors::white);
    painter.setFont(ui::Theme::systemFont(56, ui::FontWeight::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("OA"));
    return image;
}

ui::Button* linkButton(const QString& title)
{
    // Made without a parent; the layout it is added to takes it over.
    auto* button = new ui::Button(nullptr, ui::Button::Type::System);
    button->setTitle(title);
    button->setTitleFont(ui::Theme::systemFont(14));
    return button;
}

} // namespace

// The disabled title counts down as 等待120秒后登录, 等待119秒后登录 and so on. When the count ends, the
// finished callback restores the plain title and the blue that waitBeforeLogin replaced.
LoginViewController::LoginViewController(QObject* parent)
    : ui::ViewController(parent)
    , m_wait(
          120, [](int count) { return QStringLiteral("等待%1秒后登录").arg(count); },
          [](ui::Button& button) {
              button.setTitle(QStringLiteral("登录"));
              button.setBackgroundColor(colors::systemBlue);
          })
{
}

LoginViewController::~LoginViewController() = default;

void LoginViewController::viewDidLoad()
{
    QWidget* root = view();
    // Content starts 56 below the status bar, which leaves room above the logo.
    QVBoxLayout* layout = accountui::pageLayout(root, ui::Screen::statusBarHeight() + 56);
    layout->setSpacing(14);

    m_logoimage = new ui::ImageView;
    m_logoimage->setImage(logoImage());
    m_logoimage->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_logoimage->setFixedSize(88, 88);
    layout->addWidget(m_logoimage, 0, Qt::AlignHCenter);
    auto* heading = new ui::Label(QStringLiteral("移动办公"));
    heading->setFont(ui::Theme::systemFont(22, ui::FontWeight::Bold));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    m_mobileTextFiled = accountui::addFieldRow(layout, QStringLiteral("账号"),
                                               QStringLiteral("请输入Notes账号或手机号"));
    m_passwordTextFiled = accountui::addFieldRow(layout, QStringLiteral("密码"),
                                                 QStringLiteral("请输入密码"));
    m_passwordTextFiled->setSecureTextEntry(true);

    m_submitButton = accountui::filledButton(QStringLiteral("登录"));
    m_submitButton->setBackgroundColor(colors::systemBlue);
    // Keeps the title white while the button is disabled, so the countdown text stays readable on
    // the changed background.
    m_submitButton->setTitleColor(colors::white, ui::ControlState::Disabled);
    m_submitButton->setCornerRadius(5);
    accountui::addButton(layout, m_submitButton);

    auto* links = new QHBoxLayout;
    m_forgotButton = linkButton(QStringLiteral("忘记密码"));
    m_contactButton = linkButton(QStringLiteral("解除锁定"));
    links->addWidget(m_forgotButton);
    links->addStretch(1);
    links->addWidget(m_contactButton);
    layout->addLayout(links);
    m_serverNotice = new ui::Label;
    m_serverNotice->setObjectName(QStringLiteral("serverNotice"));
    m_serverNotice->setNumberOfLines(0);
    m_serverNotice->setTextColor(colors::highlight);
    m_serverNotice->setFont(ui::Theme::systemFont(13));
    layout->addSpacing(8);
    layout->addWidget(m_serverNotice);
    // Run once here, so the notice is right before the first appearance; viewWillAppear repeats
    // it.
    updateServerNotice();
    layout->addStretch(1);
    m_webButton = linkButton(QStringLiteral("访问公司网站"));
    layout->addWidget(m_webButton, 0, Qt::AlignHCenter);

    m_submitButton->addTarget(this, &LoginViewController::onLogin);
    m_forgotButton->addTarget(this, &LoginViewController::onForgotPassword);
    m_contactButton->addTarget(this, &LoginViewController::onContact);
    m_webButton->addTarget(this, &LoginViewController::onWeb);

    setModalPresentationStyle(ui::PresentationStyle::FullScreen);
    // Prefills the account with the session's stored mobile number; when none is stored, the field
    // stays empty.
    m_mobileTextFiled->setText(User::shared().mobile().value_or(QString()));
    // An unset flag counts as false, so only an explicit setBdphoneback(true) starts the wait. It
    // must come after m_submitButton exists, because waitBeforeLogin uses it.
    if (m_bdphoneback.value_or(false))
        waitBeforeLogin();

    // The version reply reaches checkAppVersion only while this screen exists. A failure is only
    // logged, so sign-in never waits on it.
    queryVersion(
        QStringLiteral("ios"), platform::bound(this, [this](const Version& version) { checkAppVersion(version); }),
        [](qint64, const QString& message) { platform::log::info(message); });
}

void LoginViewController::viewWillAppear()
{
    // Another screen, or the server switch, may have changed the server address while this one was
    // covered.
    updateServerNotice();
}

void LoginViewController::updateServerNotice()
{
    // Nothing to update before viewDidLoad has created the label.
    if (!m_serverNotice)
        return;
    const bool missing = baseURL().isEmpty();
    m_serverNotice->setVisible(missing);
    if (!missing)
        return;
    // The key fills %1 in both the command-line example and the file example; the user settings
    // path fills %2.
    const QString key = missingServerSetting();
    m_serverNotice->setText(
        QStringLiteral("未设置服务器地址，登录和所有请求都会失败。\n"
                       "设置方法：以 ./run --set %1=主机名 启动，"
                       "或在 %2 中写入 {\"%1\": \"主机名\"}。\n"
                       "没有服务器时可以先用 ./run --demo 试用。")
            .arg(key, platform::Settings::userFilePath()));
}

void LoginViewController::endEditing()
{
    // Each field is checked first, since either may not exist yet or may already be gone.
    if (m_mobileTextFiled)
        m_mobileTextFiled->resignFirstResponder();
    if (m_passwordTextFiled)
        m_passwordTextFiled->resignFirstResponder();
}

void LoginViewController::onLogin()
{
    // Closes the keyboard before the fields are read.
    endEditing();
    const QString account = m_mobileTextFiled->text();
    const QString password = m_passwordTextFiled->text();
    // Checked in order, so with both fields empty only the account prompt appears.
    if (account.isEmpty()) {
        showToast(this, QStringLiteral("请输入账号"));
        return;
    }
    if (password.isEmpty()) {
        showToast(this, QStringLiteral("请输入密码"));
        return;
    }
    // The indicator stays up until mainScreenOnSignIn or loginFailureRouter hides it.
    showLoadingToast(this);
    // Success replaces the window root through mainScreenOnSignIn. The failure is routed only
    // while this screen still exists.
    loginRequest({account, password}, mainScreenOnSignIn(this),
                 platform::bound(this, [this](qint64 code, const QString& message) {
                     loginFailureRouter(code, message);
                 }));
}

template <class T>
T* LoginViewController::openRepairScreen(const QString& identifier)
{
    // A null result means no such screen or not a T. Nothing is presented, and the null return
    // lets callers skip their setup.
    T* screen = mainStoryboard().instantiate<T>(identifier);
    if (!screen)
        return nullptr;
    screen->setModalPresentationStyle(ui::PresentationStyle::FullScreen);
    present(screen);
    return screen;
}

// Codes 2 to 5 each name an account problem and get a two-button alert. Any other code, for
// example 1, only shows the server's message as a toast.
void LoginViewController::loginFailureRouter(qint64 code, const QString& message)
{
    hideLoadingToast(this);
    QString alertMessage;
    switch (code) {
    case 2: alertMessage = QStringLiteral("账号未绑定手机号，是否前往绑定？"); break;
    case 3: alertMessage = QStringLiteral("APP账号被锁定，是否前往解除锁定？"); break;
    case 4: alertMessage = QStringLiteral("Notes与APP密码不一致，请前往修改密码！"); break;
    case 5: alertMessage = QStringLiteral("超过三个月未登录，请先解锁！"); break;
    default:
        showToast(this, message);
        return;
    }
    auto* alert = new ui::AlertController(QStringLiteral("登录提示"), alertMessage);
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    // Captures the code by value, because the alert may be answered long after this call has
    // returned.
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, code] {
                         // Code 2 opens phone binding, code 4 the password reset, and codes 3 and
                         // 5 the unlock screen.
                         if (code == 2) {
                             // The account and password as they stand now, not as they were sent.
                             const QString account = m_mobileTextFiled->text();
                             const QString password = m_passwordTextFiled->text();
                             // The credentials are set only when the binding screen was actually
                             // created and presented.
                             if (auto* binding = openRepairScreen<BDMobilePhone>(QStringLiteral("BDMobilePhone"))) {
                                 binding->setUsername(account);
                                 binding->setPassword(password);
                             }
                         } else if (code == 4) {
                             openRepairScreen<ForgetPasswordViewController>(
                                 QStringLiteral("ForgetPasswordViewController"));
                         } else {
                             openRepairScreen<UnlockAppViewController>(QStringLiteral("UnlockAppViewController"));
                         }
                     }));
    present(alert);
}

void LoginViewController::onForgotPassword()
{
    // Opens the reset directly, with no alert in between.
    openRepairScreen<ForgetPasswordViewController>(QStringLiteral("ForgetPasswordViewController"));
}

void LoginViewController::onContact()
{
    endEditing();
    openRepairScreen<UnlockAppViewController>(QStringLiteral("UnlockAppViewController"));
}

void LoginViewController::onWeb()
{
    endEditing();
    // Read from the settings on each tap, so a changed value takes effect without a restart.
    const QString setting = QStringLiteral("company.site.url");
    const QString address = platform::Settings::shared().value(setting);
    // StrictMode turns malformed text into an invalid URL, which openExternalUrl refuses. An empty
    // setting is refused too, because it has no host.
    if (openExternalUrl(QUrl(address, QUrl::StrictMode)))
        return;
    // Nothing opens: say why on the console, as a missing server address is said.
    if (address.isEmpty())
        platform::log::warning(QStringLiteral("no company site: set \"%1\" in %2 or with --set %1=ADDRESS")
                                   .arg(setting, platform::Settings::userFilePath()));
    else
        platform::log::warning(QStringLiteral("company site not opened: \"%1\" is not an http or https address")
                                   .arg(setting));
}

void LoginViewController::touchesBegan(const ui::Touch& touch)
{
    // Any tap closes the keyboard. Only a fifth or later tap that lands on the logo opens the
    // server switch.
    endEditing();
    if (!m_logoimage || touch.tapCount < 5)
        return;
    // The logo's frame in the coordinates of view(), the same ones used for the check against
    // touch.location.
    const QRect logo(m_logoimage->mapTo(view(), QPoint(0, 0)), m_logoimage->size());
    if (logo.contains(touch.location))
        serverSwitch();
}

void LoginViewController::serverSwitch()
{
    auto* sheet = new ui::AlertController(QStringLiteral("请选择服务器"), QString(),
                                          ui::AlertController::Style::ActionSheet);
    // Each choice also refreshes the notice, because the newly chosen server may have no address
    // set.
    sheet->addAction(QStringLiteral("正式系统服务器"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] { useProductionServer(); updateServerNotice(); }));
    sheet->addAction(QStringLiteral("测试系统服务器"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] { useTestServer(); updateServerNotice(); }));
    sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    present(sheet);
}

void LoginViewController::waitBeforeLogin()
{
    // This colour replaces the blue until the countdown's finished callback restores it.
    m_submitButton->setBackgroundColor(colors::secondaryText);
    // start stops any countdown already running, so calling this twice keeps a single timer.
    m_wait.start(m_submitButton);
}

void LoginViewController::checkAppVersion(const Version& version)
{
    // Passes the stored version list, the received version and this build's number to the shared
    // check.
    app::checkAppVersion(this, m_versions, version, platform::AppInfo::buildNumber());
}

} // namespace app
