#include "AccountFixture.h"

#include "app/account/MyInfoViewController.h"
#include "app/account/SettingTableViewController.h"
#include "app/account/TabbarViewController.h"
#include "app/account/Version.h"
#include "app/core/GlobalConstants.h"
#include "app/core/PageflagScreen.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using app::Json;

namespace {

TEST(VersionReply, FieldsCountOnlyWithTheirJsonTypes)
{
    // Wraps a version object in a code-1 reply so each line below only has to vary the version
    // fields.
    const auto read = [](const Json& version) { return app::readVersionReply({{"code", 1}, {"version", version}}); };
    const auto full = read({{"v_title", "t"}, {"v_number", 13}, {"v_address", "https://x/y"}, {"v_meno", "新功能"}});
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->v_number, 13);
    EXPECT_EQ(full->v_memo, QStringLiteral("新功能"));
    EXPECT_EQ(full->v_address, QStringLiteral("https://x/y"));
    // A version with no edition reads as "ios", and an absent id stays empty instead of
    // defaulting.
    EXPECT_EQ(full->v_edition, QStringLiteral("ios"));
    EXPECT_FALSE(full->id.has_value());

    // v_number counts only as a JSON integer: the string "13" and the float 13.5 both leave it
    // empty.
    EXPECT_FALSE(read({{"v_number", "13"}})->v_number.has_value());
    EXPECT_FALSE(read({{"v_number", 13.5}})->v_number.has_value());
    EXPECT_FALSE(read({{"v_memo", "x"}})->v_memo.has_value());     // the server's key is "v_meno"
    EXPECT_FALSE(read({{"v_address", 5}})->v_address.has_value());
    // Without a version object, or with an array in its place, the whole reply reads as empty.
    EXPECT_FALSE(app::readVersionReply({{"code", 1}}).has_value());
    EXPECT_FALSE(app::readVersionReply({{"code", 1}, {"version", Json::array()}}).has_value());
}

TEST_F(AccountTest, UpdateAlertOnlyForANewerBuild)
{
    struct Case {
        Json version;
        bool alert;
        QString message;
    };
    // An alert appears only for a build above 12. A memo under "v_memo" is ignored, so the default
    // message shows. An empty "v_meno" gives an empty message, not the default.
    const Case cases[] = {
        {{{"v_number", 12}}, false, {}},
        {{{"v_number", 11}}, false, {}},
        {{{"v_number", "13"}}, false, {}},
        {Json::object(), false, {}},
        {{{"v_number", 13}, {"v_memo", "x"}}, true, QStringLiteral("请更新到新版本")},
        {{{"v_number", 13}, {"v_meno", "修复问题"}}, true, QStringLiteral("修复问题")},
        {{{"v_number", 13}, {"v_meno", ""}}, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.dump());
        auto* screen = show(new ui::ViewController);
        std::vector<app::Version> versions;
        // No code is given here, and the reply still reads as a version, because the code is not
        // needed for it.
        const auto version = app::readVersionReply({{"version", c.version}});
        ASSERT_TRUE(version.has_value());
        app::checkAppVersion(screen, versions, *version, 12);
        // The version is appended whether or not an alert follows.
        ASSERT_EQ(versions.size(), 1u);
        EXPECT_EQ(probes::presentedAlert() != nullptr, c.alert);
        if (c.alert) {
            EXPECT_EQ(probes::alertTitle(), QStringLiteral("更新提示"));
            EXPECT_EQ(probes::alertMessage(), c.message);
            EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
        }
    }
    EXPECT_TRUE(opened.isEmpty());   // none of them carried an address
}

TEST_F(AccountTest, ConfirmOpensOnlyAUsableWebAddress)
{
    // Of these four addresses only the https one is opened on confirm. Plain text, a javascript:
    // address and a file: URL are all dropped.
    const QString addresses[] = {QStringLiteral("https://dl.example.com/app"), QStringLiteral("not an address"),
                                 QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///tmp/x")};
    for (const QString& address : addresses) {
        auto* screen = show(new ui::ViewController);
        std::vector<app::Version> versions;
        app::Version version;
        version.v_number = 13;
        version.v_address = address;
        app::checkAppVersion(screen, versions, version, 12);
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://dl.example.com/app")));
}

TEST_F(AccountTest, SignInScreenChecksTheVersionOnceWhenLoaded)
{
    // The server offers a build one above the running one, so the screen's own load-time check is
    // certain to raise the alert.
    server.replyJson(path("/main/QueryVersion"),
                     {{"code", 1}, {"version", {{"v_number", platform::AppInfo::buildNumber() + 1}, {"v_meno", "请升级"}}}});
    auto* login = showLogin();
    ASSERT_TRUE(waitForAlert(QStringLiteral("更新提示")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("请升级"));
    // The query sends the edition as a form field with the value "ios".
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("edition")), QStringLiteral("ios"));
    EXPECT_EQ(login->versions().size(), 1u);
    // Loading the screen sends exactly one version query.
    EXPECT_EQ(countTo("/main/QueryVersion"), 1);
}

// Stand-ins for the screens of later subsystems that the settings open.
class ListStandIn : public ui::ViewController, public app::PageflagScreen {
public:
    // Keeps the pageflag the settings screen passes, so a test can read it after navigation.
    void setPageflag(const QString& pageflag) override { this->pageflag = pageflag; }
    QString pageflag;
};

class SettingsTest : public AccountTest {
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        // Both storyboard ids resolve to ListStandIn, so selecting either settings row pushes a
        // screen whose type and pageflag can be checked.
        for (const char* id : {"ChangyongfuheViewController", "NotesagentViewController"})
            app::mainStoryboard().registerScreen(QString::fromLatin1(id), [] { return new ListStandIn; });
        tabs = show(new app::TabbarViewController);
        // Tab 2 is the settings tab. The flush lets it appear before it is looked up as the top
        // screen.
        tabs->setSelectedIndex(2);
        probes::flushEvents();
        settings = qobject_cast<app::SettingTableViewController*>(probes::topScreen());
        ASSERT_NE(settings, nullptr);
    }
    // Calls the table delegate as a row tap would, then flushes so any push or alert has landed
    // before the next check.
    void select(int section, int row) { settings->didSelect(*settings->tableView(), {section, row}); probes::flushEvents(); }

    app::TabbarViewController* tabs = nullptr;
    app::SettingTableViewController* settings = nullptr;
};

TEST_F(SettingsTest, DelegationOnlyForANotesAccount)
{
    // Both an unset level and level 0 count as having no Notes account. Each gets the toast and
    // stays on settings.
    for (std::optional<qint64> level : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        app::User::shared().setLevel(level);
        ui::Toast::clearRecord();
        select(1, 4);
        EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("您无notes账号，不能使用此功能"));
        EXPECT_EQ(probes::topScreen(), settings);
    }
    app::User::shared().setLevel(1);
    select(1, 4);
    ASSERT_NE(dynamic_cast<ListStandIn*>(probes::topScreen()), nullptr);
    // Opening delegation hides the tab bar.
    EXPECT_TRUE(tabs->isTabBarHidden());
}

TEST_F(SettingsTest, FrequentListOpensInKeepingMode)
{
    select(1, 2);
    auto* list = dynamic_cast<ListStandIn*>(probes::topScreen());
    ASSERT_NE(list, nullptr);
    // The frequent list is opened with pageflag "2", and settings sets its back item title before
    // pushing.
    EXPECT_EQ(list->pageflag, QStringLiteral("2"));
    EXPECT_EQ(settings->navigationItem().backItemTitle(), QStringLiteral("返回"));
}

TEST_F(SettingsTest, SignOutOnlyAfterConfirmation)
{
    app::User::shared().setToken(QStringLiteral("tok"));
    app::User::shared().setIslogin(QStringLiteral("true"));
    app::User::shared().setMobile(QStringLiteral("13800000000"));
    select(2, 0);
    ASSERT_EQ(probes::alertTitle(), QStringLiteral("是否退出登录"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    // Cancelling sign-out leaves the token in place.
    EXPECT_EQ(app::User::shared().token(), QStringLiteral("tok"));

    select(2, 0);
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
    EXPECT_FALSE(app::User::shared().token().has_value());
    // The stored flag is written as the string "false", and the login screen that becomes root is
    // prefilled with the session's mobile.
    EXPECT_EQ(platform::UserDefaults::standard().string(QStringLiteral("islogin")),
              QStringLiteral("false"));
    auto* login = qobject_cast<app::LoginViewController*>(window->rootViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->mobileTextFiled()->text(), QStringLiteral("13800000000"));
    // A relaunch reads the stored session the same way.
    app::User::resetShared();
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    EXPECT_FALSE(app::User::shared().token().has_value());
}

TEST_F(AccountTest, PersonalCardShowsTheSessionUnlessAnotherPersonIsAsked)
{
    app::User::shared().setUsername(QStringLiteral("自己"));
    app::User::shared().setOu1(QStringLiteral("总公司"));
    auto* own = new app::MyInfoViewController;
    // When isother is false the card ignores the username set on it and shows the session's name
    // and ou1. The session's mobile is blank here.
    own->username = QStringLiteral("别人");
    show(new ui::NavigationController(own));
    EXPECT_EQ(own->title(), QStringLiteral("个人信息"));
    EXPECT_EQ(own->myusername()->text(), QStringLiteral("自己"));
    EXPECT_EQ(own->myou1()->text(), QStringLiteral("总公司"));
    EXPECT_EQ(own->mymobile()->text(), QString());

    auto* other = new app::MyInfoViewController;
    other->username = QStringLiteral("别人");
    other->number = QStringLiteral("A001");
    // With isother set, the card shows the given name and number and leaves ou1 empty.
    other->isother = true;
    show(new ui::NavigationController(other));
    EXPECT_EQ(other->myusername()->text(), QStringLiteral("别人"));
    EXPECT_EQ(other->myempno()->text(), QStringLiteral("A001"));
    EXPECT_EQ(other->myou1()->text(), QString());
}

} // namespace
