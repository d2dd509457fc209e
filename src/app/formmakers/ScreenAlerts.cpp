/*
 * Builds and shows the two alerts a form screen uses. The first has a single 确定 that pops the
 * screen, and the second is a 取消/确定 confirmation. Each action is tied to the screen through
 * platform::bound. The alert is handed to screen->present, and if that fails and nothing adopted
 * it, it is deleted later.
 */
#include "app/formmakers/ScreenAlerts.h"

#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace app {

void presentClosingAlert(ui::ViewController* screen, const QString& title, const QString& message)
{
    // With no screen nothing is created or shown.
    if (!screen)
        return;
    auto* alert = new ui::AlertController(title, message);
    // The alert may outlive the screen (it belongs to the window while up); its "确定" closes
    // only this screen, and only while nothing has been pushed over it.
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(screen, [screen] { ui::NavigationController::popSelf(screen, true); }));
    // A refused alert with no parent has no owner, so deleteLater frees it; an alert that did get
    // a parent is left to that parent.
    if (!screen->present(alert) && !alert->parent())
        alert->deleteLater();
}

void presentConfirmation(ui::ViewController* screen, const QString& title, std::function<void()> confirmed,
                         std::function<void()> cancelled)
{
    if (!screen)
        return;
    auto* alert = new ui::AlertController(title);
    // Without a cancel callback, 取消 is added with no handler at all rather than a bound empty
    // lambda.
    if (cancelled)
        alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel,
                         platform::bound(screen, [cancelled = std::move(cancelled)] { cancelled(); }));
    else
        alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(screen, [confirmed = std::move(confirmed)] {
                         // `confirmed` may be an empty std::function; the check keeps the tap from
                         // throwing std::bad_function_call.
                         if (confirmed)
                             confirmed();
                     }));
    if (!screen->present(alert) && !alert->parent())
        alert->deleteLater();
}

} // namespace app
