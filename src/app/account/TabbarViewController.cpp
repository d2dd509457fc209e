#include "app/account/TabbarViewController.h"

#include "app/core/GlobalConstants.h"
#include "app/core/User.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace app {

namespace {

ui::ViewController* tabScreen(const QString& identifier, const QString& fallbackTitle)
{
    if (ui::ViewController* screen = mainStoryboard().instantiate(identifier))
        return screen;
    auto* placeholder = new ui::ViewController;
    placeholder->setTitle(fallbackTitle);
    return placeholder;
}

} // namespace

TabbarViewController::TabbarViewController(QObject* parent)
    : ui::TabBarController(parent)
{
    setModalPresentationStyle(ui::PresentationStyle::FullScreen);
    // The home page is titled with the user's company.
    addTab(new ui::NavigationController(
               tabScreen(QStringLiteral("HomeVIPController"), User::shared().ou1().value_or(QString()))),
           QStringLiteral("首页"));
    addTab(new ui::NavigationController(
               tabScreen(QStringLiteral("GongzuoViewController"), QStringLiteral("工作台"))),
           QStringLiteral("工作台"));
    addTab(new ui::NavigationController(
               tabScreen(QStringLiteral("SettingTableViewController"), QStringLiteral("设置"))),
           QStringLiteral("设置"));
}

} // namespace app
