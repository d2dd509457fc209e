/*
 * Drives the account-repair screens through the AccountTest fixture: phone binding, app and notes
 * unlock, password reset and change, and the SMS button countdown. Tests queue JSON replies on the
 * fixture's server by path, fill fields with enter() and tap buttons. They then check toasts,
 * alerts, the requests the server received and the shared User session. Where a test declares a
 * ManualClock, time moves only on clock.advance(), so countdowns and the delayed sign-in after
 * binding are stepped exactly. Checks meant to stop a screen before the network are confirmed by
 * flushing events and finding no request at all.
 */
#include "AccountFixture.h"

#include "app/account/BDMobilePhone.h"
#include "app/account/ButtonCountdown.h"
#include "app/account/PasswordViewController.h"
#include "app/account/TabbarViewController.h"
#include "app/account/UnlockAppViewController.h"
#include "app/account/UnlockNotesViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "support/ManualClock.h"
#include "support/WaitProbes.h"

using app::Json;

namespace {

// Code 1 is what these tests reply for success, while a code-0 reply's msg comes back as the
// screen's toast (see the first test).
const Json kOk = {{"code", 1}, {"msg", "ok"}};

// The sign-in screen that a return to sign-in leaves as the window's root.
app::LoginViewController* rootLogin(ui::Window& window)
{
    // Null when the root is any other screen, so ASSERT_NE on it both finds the sign-in screen and
    // proves the return to it happened.
    return qobject_cast<app::LoginViewController*>(window.rootViewController());
}

// A refused send (code 0) shows the server's message and leaves the button as it was; only an
// accepted send starts the countdown. The countdown shows the seconds left from 60s down to 1s,
// then re-enables the button under a new title. The tap made during the countdown adds nothing, so
// two requests reach the server in all.
TEST_F(AccountTest, SmsCountdownRunsSixtyTicksAndARefusalStartsNothing)
{
    ManualClock clock;
    auto* screen = show(new app::BDMobilePhone);
    ui::Button* sms = screen->smsButton();
    // Kept to prove that the refusal changed nothing visible on the button.
    const QString before = sms->currentTitle();

    server.replyJson(path("/main/verifyRegistCode"), {{"code", 0}, {"msg", "发送太频繁"}});
    enter(screen->mobileText(), QStringLiteral("13800000000"));
    probe::tap(sms);
    ASSERT_TRUE(waitForToast(QStringLiteral("发送太频繁")));
    EXPECT_TRUE(sms->isEnabled());
    EXPECT_EQ(sms->currentTitle(), before);

    server.replyJson(path("/main/verifyRegistCode"), kOk);
    probe::tap(sms);
    ASSERT_TRUE(waitForToast(QStringLiteral("验证码发送成功")));
    EXPECT_FALSE(sms->isEnabled());
    EXPECT_EQ(sms->currentTitle(), QStringLiteral("60s"));
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("mobile")), QStringLiteral("13800000000"));
    // One second after the start: 60 - 1 = 59s; 58 more seconds reach 1s, and the last second ends
    // the countdown.
    clock.advance(1);
    EXPECT_EQ(sms->currentTitle(), QStringLiteral("59s"));
    probe::tap(sms);   // disabled: nothing is sent
    clock.advance(58);
    EXPECT_EQ(sms->currentTitle(), QStringLiteral("1s"));
    clock.advance(1);
    EXPECT_TRUE(sms->isEnabled());
    EXPECT_EQ(sms->currentTitle(), QStringLiteral("重新获取验证码"));
    EXPECT_EQ(countTo("/main/verifyRegistCode"), 2);
}

// Starting again on the same button restarts the count: 30 s, a restart, then 30 s more leave 60 -
// 30 = 30. The title matches that count, so only the second start writes the button.
TEST_F(AccountTest, SecondCountdownStopsTheFirst)
{
    ManualClock clock;
    ui::Button button;
    auto countdown = app::ButtonCountdown::sms();
    countdown->start(&button);
    clock.advance(30);
    countdown->start(&button);
    clock.advance(30);
    EXPECT_EQ(countdown->count(), 30);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("30s"));
}

// Each case goes through the binding screen and then the app-unlock screen. Both must show the
// same toast from their local checks, so neither sends a request.
TEST_F(AccountTest, MobileAndCodeChecksOfTheRepairScreens)
{
    struct Case {
        QString mobile;
        QString code;
        QString toast;   // empty: the checks pass
    };
    // Rows follow the order of the rules. The 11-character length check comes before the code
    // check, and letters of the right length pass it (third row), so length is all that is tested
    // of the number.
    const Case cases[] = {
        {QStringLiteral("1380000000"), QStringLiteral("1234"), QStringLiteral("请输入11位手机号码")},
        {QStringLiteral("138000000001"), QString(), QStringLiteral("请输入11位手机号码")},
        {QStringLiteral("abcdefghijk"), QString(), QStringLiteral("请输入验证码")},
        {QStringLiteral("13800000000"), QString(), QStringLiteral("请输入验证码")},
        // Characters as a person sees them, not UTF-16 units: ten here, in eleven units.
        {QStringLiteral("13800000😀0"), QStringLiteral("1234"), QStringLiteral("请输入11位手机号码")},
        {QStringLiteral("1380000😀000"), QString(), QStringLiteral("请输入验证码")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mobile.toStdString());
        auto* binding = show(new app::BDMobilePhone);
        enter(binding->mobileText(), c.mobile);
        enter(binding->codeText(), c.code);
        probe::tap(binding->submitButton());
        // The toast is read straight after the tap, with no wait, so the checks must show it
        // before the tap returns.
        EXPECT_EQ(ui::Toast::lastMessage(), c.toast);
        auto* unlock = show(new app::UnlockAppViewController);
        enter(unlock->mobileTextField(), c.mobile);
        enter(unlock->codeTextField(), c.code);
        probe::tap(unlock->submitButton());
        EXPECT_EQ(ui::Toast::lastMessage(), c.toast);
    }
    // Flushing first lets any queued request go out, so an empty list proves none was made by any
    // case.
    probes::flushEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

// Binding sends NotesTellNo with the username and password set on the screen and the typed code,
// then signs the session out. Five seconds later by the clock, it sends NotesLogin with that
// username in the mobile field. Its success puts the tab bar at the root and sets islogin to
// "true".
TEST_F(AccountTest, BindingSignsInFiveSecondsLaterWithTheTypedAccount)
{
    ManualClock clock;
    app::User::shared().setToken(QStringLiteral("old"));
    server.replyJson(path("/main/NotesTellNo"), kOk);
    server.replyJson(path("/main/NotesLogin"),
                     {{"code", 1}, {"userinfo", {{"token", "new"}, {"mobile", "13800000000"}}}});
    auto* binding = show(new app::BDMobilePhone);
    binding->setUsername(QStringLiteral("zhang.san"));
    binding->setPassword(QStringLiteral("pw"));
    enter(binding->mobileText(), QStringLiteral("13800000000"));
    enter(binding->codeText(), QStringLiteral("4321"));
    probe::tap(binding->submitButton());
    ASSERT_TRUE(waitForRequest("/main/NotesTellNo"));
    const auto form = server.lastRequest().form();
    EXPECT_EQ(form.value(QStringLiteral("username")), QStringLiteral("zhang.san"));
    EXPECT_EQ(form.value(QStringLiteral("password")), QStringLiteral("pw"));
    EXPECT_EQ(form.value(QStringLiteral("code")), QStringLiteral("4321"));
    // The sign-out is checked by the token being gone, not merely replaced by the reply's.
    ASSERT_TRUE(probes::waitUntil([] { return !app::User::shared().token().has_value(); }));
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));

    // 4.9 s is still short of the 5 s delay: the HUD is up and no sign-in has gone out; the next
    // 0.1 s reaches 5.0.
    clock.advance(4.9);
    probes::flushEvents();
    EXPECT_EQ(countTo("/main/NotesLogin"), 0);
    EXPECT_TRUE(probes::hudShown(binding->view()));
    clock.advance(0.1);
    ASSERT_TRUE(waitForRequest("/main/NotesLogin"));
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("mobile")), QStringLiteral("zhang.san"));
    ASSERT_TRUE(probes::waitUntil(
        [&] { return qobject_cast<app::TabbarViewController*>(window->rootViewController()) != nullptr; }));
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("true"));
}

// Going back before the 5 s delay ends drops the sign-in, so even 10 s later no NotesLogin request
// is made.
TEST_F(AccountTest, LeavingTheBindingDropsItsPendingSignIn)
{
    ManualClock clock;
    server.replyJson(path("/main/NotesTellNo"), kOk);
    auto* binding = show(new app::BDMobilePhone);
    binding->setUsername(QStringLiteral("demo"));
    binding->setPassword(QStringLiteral("pw"));
    enter(binding->mobileText(), QStringLiteral("13800000000"));
    enter(binding->codeText(), QStringLiteral("1"));
    probe::tap(binding->submitButton());
    ASSERT_TRUE(waitForRequest("/main/NotesTellNo"));
    ASSERT_TRUE(probes::waitUntil([] { return !app::User::shared().token().has_value()
                                              && app::User::shared().islogin() == QStringLiteral("false"); }));
    probe::tap(binding->backButton());
    probes::flushEvents();
    // The back button leaves the sign-in screen as the window's root.
    ASSERT_NE(rootLogin(*window), nullptr);
    clock.advance(10);
    probes::flushEvents();
    EXPECT_EQ(countTo("/main/NotesLogin"), 0);
}

// The code request is sent only after the username lookup's reply decodes. A reply missing msg, or
// with code as text, shows the data-error toast, keeps the SMS button enabled and sends no
// verifyRegistReCode.
TEST_F(AccountTest, UnlockLookupMustDecodeBeforeACodeIsSent)
{
    const Json badReplies[] = {
        {{"code", 1}, {"username", "demo"}},                       // no "msg"
        {{"code", "1"}, {"username", "demo"}, {"msg", "ok"}},      // code as text
    };
    for (const Json& reply : badReplies) {
        SCOPED_TRACE(reply.dump());
        // Cleared so that the second case's wait cannot match the toast left by the first case.
        ui::Toast::clearRecord();
        server.replyJson(path("/main/appusername"), reply);
        auto* unlock = show(new app::UnlockAppViewController);
        enter(unlock->mobileTextField(), QStringLiteral("13800000000"));
        probe::tap(unlock->smsButton());
        ASSERT_TRUE(waitForToast(QStringLiteral("数据错误!!!")));
        EXPECT_TRUE(unlock->smsButton()->isEnabled());
    }
    EXPECT_EQ(countTo("/main/verifyRegistReCode"), 0);
}

// The lookup's username is kept on the screen and used by the unlock, and the submit sends both
// NotesAppUnlock and NotesUnlock. Confirming the alert returns to a root sign-in screen with
// nothing presented. That screen's submit is disabled under a 120-second wait title.
TEST_F(AccountTest, UnlockSendsBothRequestsAndEndsOnAWaitingSignIn)
{
    ManualClock clock;
    server.replyJson(path("/main/appusername"), {{"code", 1}, {"username", "zhang.san"}, {"msg", "ok"}});
    server.replyJson(path("/main/verifyRegistReCode"), kOk);
    server.replyJson(path("/main/NotesAppUnlock"), kOk);
    server.replyJson(path("/main/NotesUnlock"), kOk);
    auto* unlock = show(new app::UnlockAppViewController);
    enter(unlock->mobileTextField(), QStringLiteral("13800000000"));
    probe::tap(unlock->smsButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("验证码发送成功")));
    EXPECT_EQ(unlock->username(), QStringLiteral("zhang.san"));
    enter(unlock->codeTextField(), QStringLiteral("8888"));
    probe::tap(unlock->submitButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("解锁请求")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("解锁请求已发送，请稍等2分钟登录！"));
    ASSERT_TRUE(waitForRequest("/main/NotesAppUnlock"));
    // The first NotesUnlock request carries the username from the lookup; none was typed on this
    // screen.
    EXPECT_EQ(server.requestsTo(path("/main/NotesUnlock")).front().form().value(QStringLiteral("username")),
              QStringLiteral("zhang.san"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    auto* login = rootLogin(*window);
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(window->presentedViewControllers().empty());
    EXPECT_FALSE(login->submitButton()->isEnabled());
    EXPECT_EQ(login->submitButton()->currentTitle(), QStringLiteral("等待120秒后登录"));
}

// Code 9 from NotesUnlock raises an alert with a single confirm action. Confirming leads to
// sign-in with the session's mobile filled in and submit enabled. Only islogin is set to "false".
TEST_F(AccountTest, CodeNineOnNotesUnlockAsksToSignInAgain)
{
    app::User::shared().setMobile(QStringLiteral("13800000000"));
    app::User::shared().setToken(QStringLiteral("tok"));
    server.replyJson(path("/main/NotesUnlock"), {{"code", 9}, {"msg", "异地"}});
    auto* unlock = new app::UnlockNotesViewController;
    show(new ui::NavigationController(unlock));
    // The number shown comes from the session set above; this screen has no field to type it.
    EXPECT_EQ(unlock->mobileLabel()->text(), QStringLiteral("13800000000"));
    probe::tap(unlock->submitButton());
    // Without a code, the check stops the submit at once with a toast, before any request.
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请输入验证码"));
    enter(unlock->codeTextField(), QStringLiteral("1"));
    probe::tap(unlock->submitButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
    EXPECT_EQ(probes::alertActions(), QStringList{QStringLiteral("确认")});
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    auto* login = rootLogin(*window);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->mobileTextFiled()->text(), QStringLiteral("13800000000"));
    EXPECT_TRUE(login->submitButton()->isEnabled());
    // Only islogin changed: the token stays.
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_EQ(app::User::shared().token(), QStringLiteral("tok"));
}

// Rows go in rule order, each failing only its own rule: code, password length of at least 6,
// missing repeat, mismatch. Three emoji are six UTF-16 units yet still fail, so length counts
// characters.
TEST_F(AccountTest, PasswordChecksFirstFailureWins)
{
    struct Case {
        QString code, password, repassword, toast;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("123456"), QStringLiteral("123456"), QStringLiteral("请输入验证码")},
        {QStringLiteral("1"), QStringLiteral("12345"), QString(), QStringLiteral("请输入新密码且密码长度不能小于6位")},
        {QStringLiteral("1"), QStringLiteral("😀😀😀"), QString(), QStringLiteral("请输入新密码且密码长度不能小于6位")},
        {QStringLiteral("1"), QStringLiteral("123456"), QString(), QStringLiteral("请输入新密码")},
        {QStringLiteral("1"), QStringLiteral("123456"), QStringLiteral("123457"), QStringLiteral("两次输入的密码不一致")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        auto* change = new app::ModifyPasswordViewController;
        show(new ui::NavigationController(change));
        enter(change->codeTextField(), c.code);
        enter(change->passwordTextField(), c.password);
        enter(change->repasswordTextField(), c.repassword);
        probe::tap(change->submitButton());
        EXPECT_EQ(ui::Toast::lastMessage(), c.toast);
    }
    // The reset tests the number before anything else.
    auto* reset = show(new app::ForgetPasswordViewController);
    // Only three digits and every other field empty: seeing the number's toast rather than the
    // code's proves the number is checked first.
    enter(reset->mobileTextField(), QStringLiteral("138"));
    probe::tap(reset->submitButton());
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("请输入11位手机号码"));
    probes::flushEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

// The reset looks up the username by mobile, then sends NotesChangePassword with that name and the
// new password under repassword only. The session is signed out before the alert is confirmed. The
// sign-in screen it returns to starts with submit disabled.
TEST_F(AccountTest, PasswordResetEndsSignedOutOnAWaitingSignIn)
{
    app::User::shared().setToken(QStringLiteral("tok"));
    server.replyJson(path("/main/appusername"), {{"code", 1}, {"username", "zhang.san"}, {"msg", "ok"}});
    server.replyJson(path("/main/verifyRegistReCode"), kOk);
    server.replyJson(path("/main/NotesChangePassword"), kOk);
    auto* reset = show(new app::ForgetPasswordViewController);
    enter(reset->mobileTextField(), QStringLiteral("13800000000"));
    probe::tap(reset->smsButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("验证码发送成功")));
    enter(reset->codeTextField(), QStringLiteral("5"));
    enter(reset->passwordTextField(), QStringLiteral("abcdef"));
    enter(reset->repasswordTextField(), QStringLiteral("abcdef"));
    probe::tap(reset->submitButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("密码修改成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("密码修改成功，请稍等2分钟登录！"));
    const auto form = server.lastRequest().form();
    EXPECT_EQ(form.value(QStringLiteral("name")), QStringLiteral("zhang.san"));
    EXPECT_EQ(form.value(QStringLiteral("repassword")), QStringLiteral("abcdef"));
    EXPECT_FALSE(form.contains(QStringLiteral("password")));
    EXPECT_FALSE(app::User::shared().token().has_value());
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    ASSERT_NE(rootLogin(*window), nullptr);
    EXPECT_FALSE(rootLogin(*window)->submitButton()->isEnabled());
}

// The same code-9 reply is only a toast of the server's message on the reset screen, with no alert
// presented. The change screen instead raises the other-device alert.
TEST_F(AccountTest, CodeNineOnAPasswordChangeIsAnAlertOnlyOnTheChangeScreen)
{
    server.replyJson(path("/main/NotesChangePassword"), {{"code", 9}, {"msg", "异地"}});
    // Fills the three fields both screens share through PasswordViewController; the reset also
    // needs its mobile, entered separately before.
    auto fill = [](app::PasswordViewController* screen) {
        enter(screen->codeTextField(), QStringLiteral("1"));
        enter(screen->passwordTextField(), QStringLiteral("123456"));
        enter(screen->repasswordTextField(), QStringLiteral("123456"));
    };
    auto* reset = show(new app::ForgetPasswordViewController);
    enter(reset->mobileTextField(), QStringLiteral("13800000000"));
    fill(reset);
    probe::tap(reset->submitButton());
    ASSERT_TRUE(waitForToast(QStringLiteral("异地")));
    EXPECT_EQ(probes::presentedAlert(), nullptr);

    auto* change = new app::ModifyPasswordViewController;
    show(new ui::NavigationController(change));
    fill(change);
    probe::tap(change->submitButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
}

} // namespace

namespace {

// The two repairs reached from the settings, each to its success: the code goes to the
// session's own number (the screen adds none), the alert tells the outcome, and "确认" leads
// back where each belongs.
TEST_F(AccountTest, NotesUnlockAndPasswordChangeSucceedFromTheSettings)
{
    // A signed-in session: the screens take mobile, username and token from it, as the request
    // checks below show.
    auto& user = app::User::shared();
    user.setMobile(QStringLiteral("13800000000"));
    user.setUsername(QStringLiteral("zhang.san"));
    user.setToken(QStringLiteral("tok"));
    user.setIslogin(QStringLiteral("true"));
    server.replyJson(path("/main/verifyRegistReCode"), kOk);
    server.replyJson(path("/main/NotesUnlock"), kOk);
    server.replyJson(path("/main/NotesChangePassword"), kOk);
    // A plain root under a navigation controller, so each repair is pushed on it and its return
    // shows as the stack shrinking back to one.
    auto* navigation = show(new ui::NavigationController(new ui::ViewController));

    // Clearing the requests and the toast record first makes the wait and lastRequest belong to
    // this tap alone.
    const auto expectSessionCodeRequest = [&](ui::Button* sms) {
        server.clearRequests();
        ui::Toast::clearRecord();
        probe::tap(sms);
        ASSERT_TRUE(waitForToast(QStringLiteral("验证码发送成功")));
        const auto form = server.lastRequest().form();
        EXPECT_EQ(server.lastRequest().path, path("/main/verifyRegistReCode"));
        EXPECT_EQ(form.value(QStringLiteral("mobile")), QStringLiteral("13800000000"));
        EXPECT_EQ(form.value(QStringLiteral("token")), QStringLiteral("tok"));
    };

    auto* unlock = new app::UnlockNotesViewController;
    navigation->push(unlock, false);
    probes::flushEvents();
    expectSessionCodeRequest(unlock->smsButton());
    enter(unlock->codeTextField(), QStringLiteral("2468"));
    probe::tap(unlock->submitButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("解锁请求")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("解锁请求已发送，请稍等2分钟登录！"));
    const auto unlockForm = server.lastRequest().form();
    EXPECT_EQ(unlockForm.value(QStringLiteral("username")), QStringLiteral("zhang.san"));
    EXPECT_EQ(unlockForm.value(QStringLiteral("code")), QStringLiteral("2468"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    // Back to the root screen alone, waiting up to the probes' ceiling for the pop.
    EXPECT_TRUE(probes::waitUntil([&] { return navigation->viewControllers().size() == 1u; }, probes::kWaitCeilingMs));
    EXPECT_EQ(user.islogin(), QStringLiteral("true"));   // an unlock keeps the session

    auto* change = new app::ModifyPasswordViewController;
    navigation->push(change, false);
    probes::flushEvents();
    expectSessionCodeRequest(change->smsButton());
    enter(change->codeTextField(), QStringLiteral("1357"));
    enter(change->passwordTextField(), QStringLiteral("newpass"));
    enter(change->repasswordTextField(), QStringLiteral("newpass"));
    probe::tap(change->submitButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("密码修改成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("密码修改成功，请重新登录！"));
    const auto changeForm = server.lastRequest().form();
    EXPECT_EQ(changeForm.value(QStringLiteral("mobile")), QStringLiteral("13800000000"));
    EXPECT_EQ(changeForm.value(QStringLiteral("name")), QStringLiteral("zhang.san"));
    // A change signs out before its alert is even confirmed, unlike the unlock above, which kept
    // islogin "true".
    EXPECT_FALSE(user.token().has_value());
    EXPECT_EQ(user.islogin(), QStringLiteral("false"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    auto* login = rootLogin(*window);
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->submitButton()->isEnabled());   // no wait after a change
    EXPECT_EQ(login->submitButton()->currentTitle(), QStringLiteral("登录"));
}

// A failed NotesLogin after binding shows the server's message as a toast and hides the HUD. The
// binding stays as root and the session stays signed out with no token.
TEST_F(AccountTest, AFailedSignInAfterBindingIsToldAndStaysOnTheBinding)
{
    ManualClock clock;
    server.replyJson(path("/main/NotesTellNo"), kOk);
    server.replyJson(path("/main/NotesLogin"), {{"code", 0}, {"msg", "密码错误"}});
    auto* binding = show(new app::BDMobilePhone);
    binding->setUsername(QStringLiteral("zhang.san"));
    binding->setPassword(QStringLiteral("pw"));
    enter(binding->mobileText(), QStringLiteral("13800000000"));
    enter(binding->codeText(), QStringLiteral("4321"));
    probe::tap(binding->submitButton());
    ASSERT_TRUE(waitForRequest("/main/NotesTellNo"));
    ASSERT_TRUE(probes::waitUntil([] { return app::User::shared().islogin() == QStringLiteral("false"); }));
    // Exactly the 5 s delay, at which the earlier binding test shows the sign-in request goes out.
    clock.advance(5.0);
    ASSERT_TRUE(waitForRequest("/main/NotesLogin"));
    ASSERT_TRUE(waitForToast(QStringLiteral("密码错误")));
    EXPECT_EQ(window->rootViewController(), binding);
    EXPECT_FALSE(probes::hudShown(binding->view()));
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_FALSE(app::User::shared().token().has_value());
}

} // namespace
