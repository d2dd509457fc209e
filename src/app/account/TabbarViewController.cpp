/*
 * Builds the three main tabs in the constructor. Each screen is wrapped in its own navigation
 * controller, with a grey icon and a blue selected icon drawn from the same image. A screen the
 * storyboard does not know is replaced by a plain screen with the given title, so there are always
 * three tabs.
 */
#include "app/account/TabbarViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/User.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace app {

namespace {

ui::ViewController* tabScreen(const QString& identifier, const QString& fallbackTitle)
{
    // Returns the storyboard's screen when the identifier is known; otherwise it returns a new
    // titled placeholder.
    if (ui::ViewController* screen = mainStoryboard().instantiate(identifier))
        return screen;
    auto* placeholder = new ui::ViewController;
    placeholder->setTitle(fallbackTitle);
    return placeholder;
}

void addNavigationTab(ui::TabBarController& tabs, ui::ViewController* screen, const QString& title,
                      const char* image)
{
    constexpr int kTabIconSize = 25;
    // Both icons come from one image at 25 points: secondaryText when not selected, systemBlue
    // when selected.
    tabs.addTab(new ui::NavigationController(screen), title,
                appImage(QString::fromLatin1(image), kTabIconSize, colors::secondaryText),
                appImage(QString::fromLatin1(image), kTabIconSize, colors::systemBlue));
}

} // namespace

TabbarViewController::TabbarViewController(QObject* parent)
    : ui::TabBarController(parent)
{
    // Full screen, so the tabs cover whatever presented them.
    setModalPresentationStyle(ui::PresentationStyle::FullScreen);
    // The home page is titled with the user's company.
    addNavigationTab(*this,
                     tabScreen(QStringLiteral("HomeVIPController"), User::shared().ou1().value_or(QString())),
                     QStringLiteral("首页"), kTabHomeImage);
    // Tabs appear in call order: home, workbench, settings. The home fallback title is empty when
    // the user has no ou1 value.
    addNavigationTab(*this, tabScreen(QStringLiteral("GongzuoViewController"), QStringLiteral("工作台")),
                     QStringLiteral("工作台"), kTabWorkbenchImage);
    addNavigationTab(*this, tabScreen(QStringLiteral("SettingTableViewController"), QStringLiteral("设置")),
                     QStringLiteral("设置"), kTabSettingsImage);
}

} // namespace app
