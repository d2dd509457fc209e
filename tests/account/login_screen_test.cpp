/*
 * Drives the sign-in screen end to end against the fixture's fake server: it types into the
 * fields, taps buttons, then waits on toasts, alerts and recorded requests. Each test opens the
 * screen with showLogin(), gives the server a canned reply for the endpoint it expects, and checks
 * both what was sent and what the window shows. State is shared through the fixture and through
 * singletons such as app::User::shared(), platform::Settings and ui::Toast's record. Tests that
 * change the server choice, the tap hook or the log sink therefore put them back before returning.
 */
#include "AccountFixture.h"

#include "app/account/BDMobilePhone.h"
#include "app/account/PasswordViewController.h"
#include "app/account/TabbarViewController.h"
#include "app/account/UnlockAppViewController.h"
#include "app/core/TapGuard.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "support/ManualClock.h"
#include "support/WaitProbes.h"

#include <QTest>

using app::Json;

namespace {

// A successful reply: code 1 with a userinfo carrying a token. The sign-in test relies on the
// token to reach the tab screen and to check that "t-1" becomes the session token.
const Json kSignedIn = {{"code", 1},
                        {"userinfo",
                         {{"token", "t-1"}, {"mobile", "13800000000"}, {"username", "demo"},
                          {"level", 1}, {"ou1", "总公司"}}}};

TEST_F(AccountTest, AccountChoosesTheSignInPathAndIsAlwaysSentAsMobile)
{
    struct Case {
        QString account;
        const char* path;
    };
    // Only an eleven-digit string starting with 1 goes to MobileLogin. Ten digits, a leading 2, a
    // country prefix, a plain user name or blanks all fall to NotesLogin.
    const Case cases[] = {
        {QStringLiteral("13800000000"), "/main/MobileLogin"},
        {QStringLiteral("1380000000"), "/main/NotesLogin"},      // ten digits
        {QStringLiteral("23800000000"), "/main/NotesLogin"},     // begins with 2
        {QStringLiteral("+8613800000000"), "/main/NotesLogin"},
        {QStringLiteral("zhang.san"), "/main/NotesLogin"},
        {QStringLiteral("   "), "/main/NotesLogin"},             // sent unchanged
    };
    // Both endpoints refuse with the same message, so every case ends on that toast whichever path
    // it took, and the loop has a single thing to wait on.
    server.replyJson(path("/main/MobileLogin"), {{"code", 0}, {"msg", "拒绝"}});
    server.replyJson(path("/main/NotesLogin"), {{"code", 0}, {"msg", "拒绝"}});
    auto* login = showLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        // Requests and the toast record are cleared for each case, so the counts and the awaited
        // toast belong to this account alone.
        server.clearRequests();
        ui::Toast::clearRecord();
        enter(login->mobileTextFiled(), c.account);
        enter(login->passwordTextFiled(), QStringLiteral("pw"));
        probe::tap(login->submitButton());
        ASSERT_TRUE(waitForToast(QStringLiteral("拒绝")));
        const auto sent = server.requestsTo(path(c.path));
        ASSERT_EQ(sent.size(), 1);
        // Exactly one request across both endpoints shows that the two paths exclude each other
        // and that no case falls back to the second one.
        EXPECT_EQ(countTo("/main/MobileLogin") + countTo("/main/NotesLogin"), 1);
        const auto request = sent.front();
        EXPECT_EQ(request.path, path(c.path));
        // The form field is named "mobile" for every path and carries the account exactly as
        // typed, blanks included, even when it is not a phone number.
        EXPECT_EQ(request.form().value(QStringLiteral("mobile")), c.account);
        EXPECT_EQ(request.form().value(QStringLiteral("password")), QStringLiteral("pw"));
    }
}

// The repeat-tap guard as the program installs it: a hurried second tap on "登录" sends nothing
// more, while the navigation bar's back item, which is no button, takes every tap.
TEST_F(AccountTest, TheTapGuardHoldsTheSignInButtonButNotTheBackItem)
{
    app::TapGuard::install();
    server.replyJson(path("/main/NotesLogin"), {{"code", 0}, {"msg", "拒绝"}});
    // The 300 ms delay keeps the first request in flight while the second tap lands, so a second
    // request could only come from that tap.
    server.setDelay(path("/main/NotesLogin"), 300);
    auto* login = showLogin();
    enter(login->mobileTextFiled(), QStringLiteral("zhang.san"));
    enter(login->passwordTextFiled(), QStringLiteral("pw"));
    probe::tap(login->submitButton());
    probe::tap(login->submitButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("拒绝")));
    // Pending events are flushed before counting, so a request queued by the second tap would
    // already show up in the count.
    probes::flushEvents();
    EXPECT_EQ(countTo("/main/NotesLogin"), 1);

    // A three-deep navigation stack lets two back taps in a row be checked: each one pops a
    // screen, leaving only the root.
    auto* navigation = new ui::NavigationController(new ui::ViewController);
    show(navigation);
    navigation->push(new ui::ViewController, false);
    navigation->push(new ui::ViewController, false);
    probes::flushEvents();
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    probe::tap(navigation->navigationBar()->backButton());
    probes::flushEvents();
    probe::tap(navigation->navigationBar()->backButton());
    probes::flushEvents();
    EXPECT_TRUE(probes::waitUntil([&] { return navigation->viewControllers().size() == 1u; }, probes::kWaitCeilingMs));
    // Clears ui::Button's tap hook so the guard installed above does not reach into later tests.
    ui::Button::setTapHook({});
}

TEST_F(AccountTest, EmptyFieldsAreToldInOrderAndNothingIsSent)
{
    auto* login = showLogin();
    // With both fields empty the account is reported first. It is still reported when only the
    // password is filled, so the account check runs before the password check.
    probe::tap(login->submitButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请输入账号"));
    enter(login->passwordTextFiled(), QStringLiteral("pw"));
    probe::tap(login->submitButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请输入账号"));
    enter(login->mobileTextFiled(), QStringLiteral("demo"));
    // Clears the password directly rather than through enter(), leaving an account with an empty
    // password to bring out the password message.
    login->passwordTextFiled()->setText(QString());
    probe::tap(login->submitButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请输入密码"));
    probes::flushEvents();
    // None of the three refused taps reaches the server.
    EXPECT_EQ(countTo("/main/NotesLogin"), 0);
}

TEST_F(AccountTest, SessionMobileIsPrefilledAndPasswordIsEmpty)
{
    // The session's stored mobile is what the new screen puts in the account field, while the
    // password starts empty.
    app::User::shared().setMobile(QStringLiteral("13911112222"));
    auto* login = showLogin();
    EXPECT_EQ(login->mobileTextFiled()->text(), QStringLiteral("13911112222"));
    EXPECT_TRUE(login->passwordTextFiled()->text().isEmpty());
}

TEST_F(AccountTest, WithoutAServerTheScreenSaysSoAndHowToSetOne)
{
    auto* login = showLogin();
    ASSERT_NE(login->serverNotice(), nullptr);
    // The fixture sets a base URL, so the notice exists but stays hidden.
    EXPECT_TRUE(login->serverNotice()->isHidden());   // the fixture's server is set

    // With the base URL cleared, a freshly shown screen reveals the notice, and its text names
    // both the settings key and the demo command to run.
    app::setBaseURL(QString());
    auto* unset = showLogin();
    ASSERT_NE(unset->serverNotice(), nullptr);
    EXPECT_FALSE(unset->serverNotice()->isHidden());
    EXPECT_TRUE(unset->serverNotice()->text().contains(QStringLiteral("未设置服务器地址")));
    EXPECT_TRUE(unset->serverNotice()->text().contains(QStringLiteral("server.production.host")));
    EXPECT_TRUE(unset->serverNotice()->text().contains(QStringLiteral("./run --demo")));
}

TEST_F(AccountTest, SignInReplacesTheWholeStackWithTheTabScreen)
{
    server.replyJson(path("/main/NotesLogin"), kSignedIn);
    auto* login = showLogin();
    enter(login->mobileTextFiled(), QStringLiteral("demo"));
    enter(login->passwordTextFiled(), QStringLiteral("demo123"));
    probe::tap(login->submitButton());
    ASSERT_TRUE(probes::waitUntil(
        [&] { return qobject_cast<app::TabbarViewController*>(window->rootViewController()) != nullptr; }));
    EXPECT_TRUE(window->presentedViewControllers().empty());
    const auto& user = app::User::shared();
    // The session stores its signed-in flag as the string "true", not as a bool.
    EXPECT_EQ(user.islogin(), QStringLiteral("true"));
    EXPECT_EQ(user.token(), QStringLiteral("t-1"));
    auto* tabs = qobject_cast<app::TabbarViewController*>(window->rootViewController());
    // The tab screen holds three controllers, and the third tab carries the settings title.
    ASSERT_EQ(tabs->viewControllers().size(), 3u);
    EXPECT_EQ(tabs->tabTitle(2), QStringLiteral("设置"));
}

TEST_F(AccountTest, FailuresOtherThanRepairCodesAreToasts)
{
    struct Case {
        Json reply;
        QString toast;
    };
    // A code-1 reply counts as a failure when the token is missing or null. Code 9 shows the
    // server's msg, and a reply without a code gets the generic data-error toast.
    const Case cases[] = {
        {{{"code", 1}, {"userinfo", {{"mobile", "13800000000"}}}}, QStringLiteral("登录失败")},
        {{{"code", 1}, {"userinfo", {{"token", nullptr}}}}, QStringLiteral("登录失败")},
        {{{"code", 9}, {"msg", "已在别处登录"}}, QStringLiteral("已在别处登录")},
        {{{"msg", "no code"}}, QStringLiteral("返回数据错误")},
    };
    auto* login = showLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        ui::Toast::clearRecord();
        server.replyJson(path("/main/NotesLogin"), c.reply);
        enter(login->mobileTextFiled(), QStringLiteral("demo"));
        enter(login->passwordTextFiled(), QStringLiteral("pw"));
        probe::tap(login->submitButton());
        ASSERT_TRUE(waitForToast(c.toast));
        // After each failure the login screen stays root and no alert is raised; only repair codes
        // raise alerts.
        EXPECT_EQ(window->rootViewController(), login);
        EXPECT_EQ(probes::alertTitle(), QString());
    }
    // Code 9 marks the session signed out; a refused reply never signs it in.
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_FALSE(app::User::shared().token().has_value());
}

TEST_F(AccountTest, RepairCodesOfferTheirScreens)
{
    struct Case {
        int code;
        QString message;
        const QMetaObject* opens;
    };
    // Codes 3 and 5 open the same unlock screen with different messages. Code 4 opens the
    // forget-password screen.
    const Case cases[] = {
        {2, QStringLiteral("账号未绑定手机号，是否前往绑定？"), &app::BDMobilePhone::staticMetaObject},
        {3, QStringLiteral("APP账号被锁定，是否前往解除锁定？"), &app::UnlockAppViewController::staticMetaObject},
        {4, QStringLiteral("Notes与APP密码不一致，请前往修改密码！"),
         &app::ForgetPasswordViewController::staticMetaObject},
        {5, QStringLiteral("超过三个月未登录，请先解锁！"), &app::UnlockAppViewController::staticMetaObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh screen for each case, because "确认" at the end of the loop presents another
        // screen over the previous one.
        auto* login = showLogin();
        server.replyJson(path("/main/NotesLogin"), {{"code", c.code}, {"msg", "x"}});
        enter(login->mobileTextFiled(), QStringLiteral("demo"));
        enter(login->passwordTextFiled(), QStringLiteral("pw1"));
        probe::tap(login->submitButton());
        ASSERT_TRUE(waitForAlert(QStringLiteral("登录提示")));
        EXPECT_EQ(probes::alertMessage(), c.message);
        EXPECT_EQ(probes::alertActions(), (QStringList{QStringLiteral("取消"), QStringLiteral("确认")}));
        // "取消" leaves everything as typed.
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
        probes::flushEvents();
        EXPECT_EQ(probes::topScreen(), login);
        EXPECT_EQ(login->mobileTextFiled()->text(), QStringLiteral("demo"));

        probe::tap(login->submitButton());
        ASSERT_TRUE(waitForAlert(QStringLiteral("登录提示")));
        // The binding screen gets the texts as they stand at "确认".
        enter(login->passwordTextFiled(), QStringLiteral("pw2"));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
        probes::flushEvents();
        ui::ViewController* top = probes::topScreen();
        ASSERT_NE(top, nullptr);
        // Compares the exact meta-object, so a subclass of the expected screen would not match.
        EXPECT_EQ(top->metaObject(), c.opens);
        // The repair screen is presented by the login screen rather than replacing it.
        EXPECT_EQ(top->presentingViewController(), login);
        if (auto* binding = qobject_cast<app::BDMobilePhone*>(top)) {
            EXPECT_EQ(binding->username(), QStringLiteral("demo"));
            EXPECT_EQ(binding->password(), QStringLiteral("pw2"));
        }
    }
}

TEST_F(AccountTest, WaitHoldsTheButtonFor120Ticks)
{
    ManualClock clock;
    // Passing true opens the screen in its waiting mode. Worked through: the title starts at 120,
    // reads 119 after one tick and 1 after 118 more, and the button turns on at tick 120.
    auto* login = showLogin(true);
    ui::Button* button = login->submitButton();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), QStringLiteral("等待120秒后登录"));
    clock.advance(1);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("等待119秒后登录"));
    clock.advance(118);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("等待1秒后登录"));
    EXPECT_FALSE(button->isEnabled());
    clock.advance(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), QStringLiteral("登录"));
    // Once the wait ends, the button gets its normal title back and also its enabled color.
    EXPECT_EQ(button->backgroundColor(), QColor(0, 122, 255));
    // The other buttons stay usable meanwhile; without the flag there is no wait.
    EXPECT_TRUE(login->forgotPasswordButton()->isEnabled());
    // Without the flag, the button can be tapped at once.
    EXPECT_TRUE(showLogin()->submitButton()->isEnabled());
}

TEST_F(AccountTest, FifthQuickTapOnTheLogoSwitchesServersForTheProcess)
{
    support::TestServer testServer;
    // The test server's address, plus the API path, goes under the test-server settings key, which
    // is where the server switch reads it.
    platform::Settings::shared().set(QStringLiteral("server.test.url"),
                                     testServer.baseUrl().toString() + QStringLiteral("/NotesAPI"));
    testServer.replyJson(path("/main/NotesLogin"), {{"code", 0}, {"msg", "测试服"}});
    auto* login = showLogin();
    const QPoint logo = login->logoimage()->mapTo(window.get(), login->logoimage()->rect().center());
    const QPoint elsewhere = logo + QPoint(0, 300);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, elsewhere);
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, logo);
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, logo);
    ASSERT_EQ(probes::alertTitle(), QStringLiteral("请选择服务器"));
    EXPECT_EQ(probes::alertActions(), (QStringList{QStringLiteral("正式系统服务器"),
                                                   QStringLiteral("测试系统服务器"), QStringLiteral("取消")}));
    // Choosing the test server flips the process-wide setting, and the sign-in below then reaches
    // testServer and never the fixture's server.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("测试系统服务器")));
    EXPECT_TRUE(app::isTestServer());

    enter(login->mobileTextFiled(), QStringLiteral("demo"));
    enter(login->passwordTextFiled(), QStringLiteral("pw"));
    probe::tap(login->submitButton());
    EXPECT_TRUE(waitForToast(QStringLiteral("测试服")));
    EXPECT_EQ(testServer.requestsTo(path("/main/NotesLogin")).size(), 1);
    EXPECT_EQ(countTo("/main/NotesLogin"), 0);
    // Restores the production server and clears the setting, so later tests talk to the fixture
    // again.
    app::useProductionServer();
    EXPECT_FALSE(app::isTestServer());
    platform::Settings::shared().set(QStringLiteral("server.test.url"), QString());
}

TEST_F(AccountTest, CompanySiteOpensOnlyAsHttpOrHttps)
{
    auto* login = showLogin();
    auto& settings = platform::Settings::shared();
    // A file URL is refused and an http URL opens. The fixture's opened list therefore holds only
    // the second address.
    settings.set(QStringLiteral("company.site.url"), QStringLiteral("file:///etc/passwd"));
    probe::tap(login->webButton());
    settings.set(QStringLiteral("company.site.url"), QStringLiteral("http://www.example.com/"));
    probe::tap(login->webButton());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("http://www.example.com/")));
    // A site that is not set, or refused, opens nothing and says so on the console.
    QStringList lines;
    platform::log::setSink([&lines](const QString& line) { lines.append(line); });
    settings.set(QStringLiteral("company.site.url"), QString());
    probe::tap(login->webButton());
    settings.set(QStringLiteral("company.site.url"), QStringLiteral("file:///etc/passwd"));
    probe::tap(login->webButton());
    platform::log::setSink({});
    settings.set(QStringLiteral("company.site.url"), QString());
    EXPECT_EQ(opened.size(), 1);
    // One line per refused tap, in order: first the unset site, then the scheme that is not http
    // or https.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("no company site: set \"company.site.url\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("not an http or https address"))) << lines[1].toStdString();
}

TEST_F(AccountTest, LateSignInReplyAfterTheScreenWentChangesNothingOnScreen)
{
    // Code 3 would normally raise an alert. The 200 ms delay lets another screen become root
    // before the reply arrives.
    server.replyJson(path("/main/NotesLogin"), {{"code", 3}, {"msg", "x"}});
    server.setDelay(path("/main/NotesLogin"), 200);
    auto* login = showLogin();
    enter(login->mobileTextFiled(), QStringLiteral("demo"));
    enter(login->passwordTextFiled(), QStringLiteral("pw"));
    probe::tap(login->submitButton());
    auto* other = show(new ui::ViewController);
    ASSERT_TRUE(waitForRequest("/main/NotesLogin"));
    // After every reply has been handled, the newer root is still in place and no alert has been
    // presented over it.
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(window->rootViewController(), other);
    EXPECT_EQ(probes::presentedAlert(), nullptr);
}

} // namespace
