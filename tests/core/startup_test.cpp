/*
 * Checks start-up routing, sign-in deep links, tap throttling and the navigation bar height. The
 * Startup fixture gives each test a temporary defaults file, an in-memory secret store and a reset
 * User. It registers a factory for the tab screen and hands AppDelegate a window whose root is a
 * FirstScreen, so onTabScreen can tell which screen launch or a link chose. LockedStartup swaps in
 * SlowKeychain, whose read completes only when answer is called, so the tests can act while a
 * restore is still under way. The TapGuard tests run time on a ManualClock and clear the tap hook
 * at the end, so later tests get plain buttons.
 */
#include "app/core/AppDelegate.h"
#include "app/core/GlobalConstants.h"
#include "app/core/TapGuard.h"
#include "app/core/User.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Marker type: a root of this type means the tab screen was chosen.
class TabScreen : public ui::ViewController {};

// A keychain that answers when the test says so (a locked one waits on the user's unlock), and
// notes every change asked of it.
class SlowKeychain final : public platform::SecretStore {
public:
    // Stored secrets; read only returns them after an answer that did not time out.
    std::map<QString, QString> values;
    // Each write appends its key and each remove appends the key prefixed with "-", so an empty
    // list proves nothing was changed.
    QStringList changes;
    bool answered = false;
    bool readOk = true;
    // Completion from load, held until answer runs it.
    std::function<void()> pending;

    void load(std::function<void()> done) override { pending = std::move(done); }
    bool isLoaded() const override { return answered; }
    bool readSucceeded() const override { return readOk; }
    // Answers the read: with the stored values, or (timedOut) with nothing.
    void answer(bool timedOut = false)
    {
        answered = true;
        readOk = !timedOut;
        if (auto done = std::move(pending))
            done();
    }
    std::optional<QString> read(const QString& key) override
    {
        if (!answered || !readOk || !values.count(key))
            return std::nullopt;
        return values[key];
    }
    bool write(const QString& key, const QString& value) override
    {
        changes << key;
        values[key] = value;
        return true;
    }
    bool remove(const QString& key) override
    {
        changes << QStringLiteral("-") + key;
        values.erase(key);
        return true;
    }
};
// Marker for any screen other than the tab screen, used as the starting root and as the built
// sign-in screen.
class FirstScreen : public ui::ViewController {};

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::UserDefaults::setStandardFilePath(m_dir.path() + QStringLiteral("/defaults.json"));
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        app::User::resetShared();
        // Launch and links build the tab screen through this name, so a TabScreen root shows the
        // tab screen was chosen.
        app::mainStoryboard().registerScreen(QStringLiteral("TabbarViewController"), [] { return new TabScreen; });
        m_window = new ui::Window;
        m_window->setRootViewController(new FirstScreen);
        app::AppDelegate::shared().setWindow(m_window);
    }
    void TearDown() override
    {
        delete m_window;
        app::User::resetShared();
    }
    bool onTabScreen() const { return dynamic_cast<TabScreen*>(m_window->rootViewController()); }

    QTemporaryDir m_dir;
    ui::Window* m_window = nullptr;
};

// The tab screen is chosen only when islogin is exactly "true" (so "TRUE" fails) and verson equals
// the running short version. A missing or older verson, "false" or nothing at all lead elsewhere.
// didFinishLaunching returns true in every case.
TEST_F(Startup, FirstScreenFollowsTheStoredSession)
{
    const QString version = platform::AppInfo::shortVersion();
    struct Case {
        std::optional<QString> islogin;
        std::optional<QString> verson;
        bool tabs;
    };
    const Case cases[] = {
        {QStringLiteral("true"), version, true},
        {QStringLiteral("true"), std::nullopt, false},
        {QStringLiteral("TRUE"), version, false},
        {QStringLiteral("true"), QStringLiteral("0.9.0"), false},
        {QStringLiteral("false"), version, false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The root is reset each pass so a tab screen from the previous case cannot satisfy this
        // one.
        m_window->setRootViewController(new FirstScreen);
        app::User::shared().setIslogin(c.islogin);
        app::User::shared().setVerson(c.verson);
        EXPECT_TRUE(app::AppDelegate::shared().didFinishLaunching());
        EXPECT_EQ(onTabScreen(), c.tabs) << c.islogin.value_or(QStringLiteral("<none>")).toStdString();
    }
}

// The counting factory shows that a signed-in launch builds no sign-in screen and a signed-out
// launch builds exactly one. Each pass starts from a fresh window with no root, as at launch.
TEST_F(Startup, OnlyTheFirstScreenThatShowsIsBuilt)
{
    int signInScreensBuilt = 0;
    app::mainStoryboard().registerScreen(QStringLiteral("LoginViewController"), [&] {
        ++signInScreensBuilt;
        return new FirstScreen;
    });
    for (const bool signedIn : {true, false}) {
        signInScreensBuilt = 0;
        auto* window = new ui::Window;   // as at launch: no screen yet
        app::AppDelegate::shared().setWindow(window);
        app::User::shared().setIslogin(signedIn ? QStringLiteral("true") : QStringLiteral("false"));
        app::User::shared().setToken(QStringLiteral("t"));
        app::User::shared().setVerson(platform::AppInfo::shortVersion());
        app::AppDelegate::shared().didFinishLaunching();
        EXPECT_EQ(signInScreensBuilt, signedIn ? 0 : 1) << signedIn;
        EXPECT_EQ(dynamic_cast<TabScreen*>(window->rootViewController()) != nullptr, signedIn);
        delete window;
    }
    // The loop's windows are already deleted, so the delegate is pointed back at the fixture
    // window, which TearDown deletes.
    app::AppDelegate::shared().setWindow(m_window);
}

// The value "138%200000" is percent-decoded to "138 0000". The link stores the mobile and token
// and opens the tab screen, yet islogin stays "false".
TEST_F(Startup, DeepLinkStoresMobileAndToken)
{
    app::User::shared().setIslogin(QStringLiteral("false"));
    EXPECT_TRUE(app::AppDelegate::shared().openURL(QStringLiteral("oaclient://login?mobile=138%200000&token=abc")));
    EXPECT_EQ(app::User::shared().mobile(), QStringLiteral("138 0000"));
    EXPECT_EQ(app::User::shared().token(), QStringLiteral("abc"));
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_TRUE(onTabScreen());
}

// A login link missing either mobile or token, after keys are matched as written and values
// holding "=" are dropped, is refused with false. Links whose host is not exactly "login", or that
// have no host, are ignored but still answered with true. In every case no token is stored and the
// tab screen stays closed.
TEST_F(Startup, DeepLinkRefusalsAndIgnoredLinks)
{
    struct Case {
        const char* url;
        bool answer;
    };
    const Case cases[] = {
        {"x://login?mobile=1", false},
        {"x://login?token=t", false},
        {"x://login?%6Dobile=1&token=t", false},   // keys are not decoded
        {"x://login?mobile=1&token=a=b", false},   // a value holding "=" is dropped
        {"x://login", false},
        {"x://LOGIN?mobile=1&token=t", true},      // not the sign-in link: ignored
        {"x://other?mobile=1&token=t", true},
        {"x:/login?mobile=1&token=t", true},       // no host
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::AppDelegate::shared().openURL(QString::fromUtf8(c.url)), c.answer) << c.url;
        EXPECT_FALSE(app::User::shared().token()) << c.url;
        EXPECT_FALSE(onTabScreen()) << c.url;
    }
}

// A link for the stored mobile keeps the rest of the identity. A link for a different mobile
// clears username, level and password along with setting the new mobile.
TEST_F(Startup, DeepLinkForAnotherPersonClearsThePreviousIdentity)
{
    auto& user = app::User::shared();
    user.setMobile(QStringLiteral("13800000001"));
    user.setUsername(QStringLiteral("张三"));
    user.setLevel(1);
    user.setPassword(QStringLiteral("pw"));
    app::AppDelegate::shared().openURL(QStringLiteral("x://login?mobile=13800000001&token=t1"));
    EXPECT_EQ(user.username(), QStringLiteral("张三"));   // same person: nothing else changes

    app::AppDelegate::shared().openURL(QStringLiteral("x://login?mobile=13900000002&token=t2"));
    EXPECT_EQ(user.mobile(), QStringLiteral("13900000002"));
    EXPECT_FALSE(user.username());
    EXPECT_FALSE(user.level());
    EXPECT_FALSE(user.password());
}

// A stored session whose token is still in a locked keychain at start-up.
class LockedStartup : public Startup {
protected:
    // The session fields are written while the in-memory store is shared, so they land in the
    // defaults. Then SlowKeychain, already holding a token, is installed and the User is reset,
    // which leaves the restore waiting on a keychain that has not answered.
    void SetUp() override
    {
        Startup::SetUp();
        // A null root mimics launch, before any screen exists.
        m_window->setRootViewController(nullptr);
        auto& user = app::User::shared();
        user.setIslogin(QStringLiteral("true"));
        user.setVerson(platform::AppInfo::shortVersion());
        user.setMobile(QStringLiteral("13800000001"));
        auto store = std::make_unique<SlowKeychain>();
        store->values[QStringLiteral("token")] = QStringLiteral("stored-token");
        keychain = store.get();
        platform::SecretStore::setShared(std::move(store));
        app::User::resetShared();
    }
    SlowKeychain* keychain = nullptr;
};

// While restoring, launch returns true and leaves the root empty. The link is accepted but changes
// nothing in the keychain. Once the keychain answers, the restore ends and the held link is
// applied: its token replaces the stored one, is written back, and the tab screen opens.
TEST_F(LockedStartup, ALinkDuringTheRestoreIsHeldUntilItEnds)
{
    auto& delegate = app::AppDelegate::shared();
    EXPECT_TRUE(delegate.didFinishLaunching());
    EXPECT_TRUE(delegate.isRestoring());
    EXPECT_EQ(m_window->rootViewController(), nullptr);   // the window waits, it does not block

    EXPECT_TRUE(delegate.openURL(QStringLiteral("x://login?mobile=13800000001&token=link-token")));
    EXPECT_FALSE(onTabScreen());
    EXPECT_TRUE(keychain->changes.isEmpty());

    keychain->answer();
    EXPECT_FALSE(delegate.isRestoring());
    EXPECT_EQ(app::User::shared().token(), QStringLiteral("link-token"));
    EXPECT_EQ(keychain->values[QStringLiteral("token")], QStringLiteral("link-token"));
    EXPECT_TRUE(onTabScreen());
}

// The factory lets the signed-out launch build a sign-in screen, which is checked as a non-null,
// non-tab root.
TEST_F(LockedStartup, AReadThatTimedOutIsNotWrittenBack)
{
    auto& delegate = app::AppDelegate::shared();
    app::mainStoryboard().registerScreen(QStringLiteral("LoginViewController"), [] { return new FirstScreen; });
    delegate.didFinishLaunching();
    // A timed-out read means the run continues signed out, with no keychain changes and the stored
    // islogin still "true".
    keychain->answer(/*timedOut=*/true);
    // Signed out for this run, while the keychain and the stored flag keep what they had.
    EXPECT_FALSE(app::User::shared().token());
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_TRUE(keychain->changes.isEmpty());
    EXPECT_EQ(keychain->values[QStringLiteral("token")], QStringLiteral("stored-token"));
    EXPECT_EQ(platform::UserDefaults::standard().string(QStringLiteral("islogin")), QStringLiteral("true"));
    EXPECT_FALSE(onTabScreen());
    EXPECT_NE(m_window->rootViewController(), nullptr);
}

// Timeline: at 0 s a tap on button a runs both of a's actions. At 1 s a is dropped while b still
// counts, since the hold is per button. After 2 more seconds, at 3 s, a acts again.
TEST(TapGuard, DropsTapsForThreeSecondsPerButton)
{
    ManualClock clock;
    app::TapGuard::install();
    ui::Button a, b;
    a.resize(80, 40);
    b.resize(80, 40);
    int aTaps = 0, bTaps = 0, second = 0;
    a.addTarget(&a, QStringLiteral("count"), [&](ui::Button*) { ++aTaps; });
    a.addTarget(&a, QStringLiteral("second"), [&](ui::Button*) { ++second; });
    b.addTarget(&b, QStringLiteral("count"), [&](ui::Button*) { ++bTaps; });

    probe::tap(&a);                 // 0 s: acts, both actions of the tap run
    clock.advance(1);
    probe::tap(&a);                 // 1 s: dropped
    probe::tap(&b);                 // another button is not held back
    EXPECT_EQ(aTaps, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(bTaps, 1);
    clock.advance(2);
    probe::tap(&a);                 // 3 s: acts again
    EXPECT_EQ(aTaps, 2);
    ui::Button::setTapHook({});
}

TEST(TapGuard, ExemptClassesAreNeverHeldBack)
{
    ManualClock clock;
    app::TapGuard::install();
    // Any class can be exempted; the shutter and the plain radio buttons are.
    app::TapGuard::exemptClass(ui::Button::staticMetaObject);
    ui::Button shutter;
    shutter.resize(80, 40);
    int taps = 0;
    shutter.addTarget(&shutter, QStringLiteral("shoot"), [&](ui::Button*) { ++taps; });
    probe::tap(&shutter);
    probe::tap(&shutter);
    EXPECT_EQ(taps, 2);
    app::TapGuard::clearExemptions();
    ui::Button::setTapHook({});
}

// The action deletes its own button through deleteLater, and posting DeferredDelete destroys it
// right away. Advancing 3 s then reaches the point where the guard would reopen a button that no
// longer exists.
TEST(TapGuard, ActionThatDeletesItsButtonIsSafe)
{
    ManualClock clock;
    app::TapGuard::install();
    auto* doomed = new ui::Button;
    doomed->resize(80, 40);
    doomed->addTarget(doomed, QStringLiteral("close"), [](ui::Button* b) { b->deleteLater(); });
    doomed->sendActions();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.advance(3);   // the reopening finds no button and does nothing
    ui::Button::setTapHook({});
}

// Of these heights only 812 gives 88; 896, 844 and 667 give 64.
TEST(GlobalConstants, NavBarHeightOnlyForAnIPhoneXScreen)
{
    EXPECT_EQ(app::navBarHeightFor(812), 88);
    EXPECT_EQ(app::navBarHeightFor(896), 64);
    EXPECT_EQ(app::navBarHeightFor(844), 64);
    EXPECT_EQ(app::navBarHeightFor(667), 64);
}

} // namespace

