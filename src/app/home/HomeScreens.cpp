/*
 * Registers the home screens in the main storyboard and the home snapshots in the snapshot
 * registry. Each snapshot builds its screen when the registry calls it and fills it with sample
 * data where no server is available.
 */
#include "app/home/HomeScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/home/FeaturePlaceholderViewController.h"
#include "app/home/FeatureScreens.h"
#include "app/home/GongzuoViewController.h"
#include "app/home/HomeTableViewController.h"
#include "app/home/HomeVIPController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

namespace app {

namespace {

// Registers a factory that makes a fresh T on each instantiate, so every open gets its own screen.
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
    // Registers the screens first so the tab screen built below can instantiate the home page and
    // workbench from the storyboard.
    registerHomeScreens();
    using ui::SnapshotRegistry;
    // Both inside the main tab screen, as a signed-in user sees them; the home lists are filled
    // with sample entries, since no server answers the tool.
    SnapshotRegistry::add(QStringLiteral("home-page"), [] {
        ui::ViewController* screen = mainStoryboard().instantiate(QStringLiteral("TabbarViewController"));
        auto* tabs = qobject_cast<ui::TabBarController*>(screen);
        // Follows the first tab's navigation stack down to its top screen; if any step is not of
        // the expected class, the tab screen is returned without sample data.
        auto* stack = tabs ? qobject_cast<ui::NavigationController*>(tabs->viewControllers().front()) : nullptr;
        auto* home = stack ? qobject_cast<HomeVIPController*>(stack->topViewController()) : nullptr;
        if (!home)
            return screen;
        home->setTitle(QStringLiteral("示例公司"));
        const auto notice = [](const char* subject) {
            return Gongao{std::nullopt, QString::fromUtf8(subject), std::nullopt, std::nullopt};
        };
        // Sample lists are written straight into the home page's view model, standing in for the
        // server's answers.
        home->viewModel()->gongaos = std::vector<Gongao>{notice("关于2027年元旦放假安排的通知"),
                                                         notice("总部办公区冬季消防安全检查通知"),
                                                         notice("年度绩效考核工作启动说明")};
        home->viewModel()->gsgongaos = std::vector<GsGongao>{
            {std::nullopt, QStringLiteral("厂区道路施工期间车辆绕行通知"), std::nullopt, std::nullopt},
            {std::nullopt, QStringLiteral("员工餐厅供餐时间调整"), std::nullopt, std::nullopt}};
        home->viewModel()->questions = std::vector<Question>{
            {QStringLiteral("2026/12/01"), QStringLiteral("Q-31"), QStringLiteral("k"),
             QStringLiteral("员工餐厅满意度调查"), QStringLiteral("http://127.0.0.1/q?OpenForm")}};
        return screen;
    });
    SnapshotRegistry::add(QStringLiteral("home-older"), [] {
        return new ui::NavigationController(new HomeTableViewController);
    });
    SnapshotRegistry::add(QStringLiteral("home-workbench"), [] {
        ui::ViewController* screen = mainStoryboard().instantiate(QStringLiteral("TabbarViewController"));
        // Index 1 selects the second tab, where the workbench is expected.
        if (auto* tabs = qobject_cast<ui::TabBarController*>(screen))
            tabs->setSelectedIndex(1);
        return screen;
    });
}

} // namespace app
