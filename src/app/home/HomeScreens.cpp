#include "app/home/HomeScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/home/FeaturePlaceholderViewController.h"
#include "app/home/FeatureScreens.h"
#include "app/home/GongzuoViewController.h"
#include "app/home/HomeTableViewController.h"
#include "app/home/HomeVIPController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

namespace app {

namespace {

template <class T>
void add(const QString& identifier)
{
    mainStoryboard().registerScreen(identifier, [] { return new T; });
}

} // namespace

void registerHomeScreens()
{
    add<HomeVIPController>(QStringLiteral("HomeVIPController"));
    add<GongzuoViewController>(QStringLiteral("GongzuoViewController"));
    add<HomeTableViewController>(QStringLiteral("HomeTableViewController"));
    add<ClassifySubMenuController>(QStringLiteral("ClassifySubMenuController"));
    add<FeaturePlaceholderViewController>(kFeaturePlaceholderIdentifier);
}

void registerHomeSnapshots()
{
    registerHomeScreens();
    using ui::SnapshotRegistry;
    // Both inside the main tab screen, as a signed-in user sees them.
    for (int tab : {0, 1}) {
        SnapshotRegistry::add(tab == 0 ? QStringLiteral("home-page") : QStringLiteral("home-workbench"), [tab] {
            ui::ViewController* screen = mainStoryboard().instantiate(QStringLiteral("TabbarViewController"));
            if (auto* tabs = qobject_cast<ui::TabBarController*>(screen))
                tabs->setSelectedIndex(tab);
            return screen;
        });
    }
}

} // namespace app
