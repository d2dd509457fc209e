/*
 * Fills the main storyboard with factories that build each sign-in and account screen, and the
 * main tab screen, from a string identifier, then adds named snapshot entries that build the same
 * screens for the snapshot tool. Each factory is a capture-free lambda that makes a new instance
 * every time it is called. Some snapshot entries wrap their screen in a navigation controller or
 * preselect a tab, so the snapshot shows the screen in that setting rather than bare.
 */
#include "app/account/AccountScreens.h"

#include "app/account/BDMobilePhone.h"
#include "app/account/LoginViewController.h"
#include "app/account/MyInfoViewController.h"
#include "app/account/PasswordViewController.h"
#include "app/account/SettingTableViewController.h"
#include "app/account/TabbarViewController.h"
#include "app/account/UnlockAppViewController.h"
#include "app/account/UnlockNotesViewController.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

namespace {

// Turns the identifier from Latin-1, so identifiers are meant to be plain ASCII; the registered
// lambda builds a fresh T on each request.
template <class T>
void add(const char* identifier)
{
    mainStoryboard().registerScreen(QString::fromLatin1(identifier), [] { return new T; });
}

} // namespace

void registerAccountScreens()
{
    add<LoginViewController>("LoginViewController");
    add<TabbarViewController>("TabbarViewController");
    add<BDMobilePhone>("BDMobilePhone");
    add<UnlockAppViewController>("UnlockAppViewController");
    add<UnlockNotesViewController>("UnlockNotesViewController");
    add<ForgetPasswordViewController>("ForgetPasswordViewController");
    add<ModifyPasswordViewController>("ModifyPasswordViewController");
    add<SettingTableViewController>("SettingTableViewController");
    add<MyInfoViewController>("MyInfoViewController");
}

void registerAccountSnapshots()
{
    // Storyboard registration runs first, so the identifiers are in place before any snapshot
    // entry builds a screen.
    registerAccountScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("account-login"), [] { return new LoginViewController; });
    SnapshotRegistry::add(QStringLiteral("account-binding"), [] { return new BDMobilePhone; });
    SnapshotRegistry::add(QStringLiteral("account-unlock-app"), [] { return new UnlockAppViewController; });
    SnapshotRegistry::add(QStringLiteral("account-unlock-notes"), [] {
        // The notes, password-change and card entries sit inside a navigation controller; the
        // other entries build their screen alone.
        return new ui::NavigationController(new UnlockNotesViewController);
    });
    SnapshotRegistry::add(QStringLiteral("account-password-reset"),
                          [] { return new ForgetPasswordViewController; });
    SnapshotRegistry::add(QStringLiteral("account-password-change"), [] {
        return new ui::NavigationController(new ModifyPasswordViewController);
    });
    // The settings entry is the whole tab screen with its third tab (index 2) selected, not a
    // settings controller on its own.
    SnapshotRegistry::add(QStringLiteral("account-settings"), [] {
        auto* tabs = new TabbarViewController;
        tabs->setSelectedIndex(2);
        return tabs;
    });
    SnapshotRegistry::add(QStringLiteral("account-card"), [] {
        return new ui::NavigationController(new MyInfoViewController);
    });
}

} // namespace app
