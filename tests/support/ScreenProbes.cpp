/*
 * Reads what the user sees from the UI layer's own state: the key window's screens, the presented
 * alert, the last toast and the loading indicator. It also holds two helpers that turn the Qt
 * event loop. navigationStack starts from topScreen, and every alert accessor goes through
 * presentedAlert, so each gives empty text, an empty list or false when no alert is up. waitUntil
 * checks its condition between short event-loop turns and also delivers deferred deletes, which a
 * plain processEvents call leaves queued.
 */
#include "support/ScreenProbes.h"

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

namespace probes {

ui::ViewController* topScreen()
{
    ui::Window* window = ui::Window::keyWindow();
    if (!window || !window->rootViewController())
        return nullptr;
    // The top-most screen below any alert: walk the presented screens that are not alerts.
    ui::ViewController* base = window->rootViewController();
    // Later presented screens replace earlier ones here, so the last non-alert one becomes the
    // base; with none presented, the root stays the base.
    for (ui::ViewController* vc : window->presentedViewControllers()) {
        if (!qobject_cast<ui::AlertController*>(vc))
            base = vc;
    }
    // Descends through containers: a navigation controller to its top screen, a tab bar to its
    // selected screen. It repeats because these nest, and it stops at the first screen that is
    // neither, or at a container with nothing to show.
    for (;;) {
        if (auto* nav = qobject_cast<ui::NavigationController*>(base); nav && nav->topViewController())
            base = nav->topViewController();
        else if (auto* tabs = qobject_cast<ui::TabBarController*>(base); tabs && tabs->selectedViewController())
            base = tabs->selectedViewController();
        else
            return base;
    }
}

ui::AlertController* presentedAlert()
{
    return ui::AlertController::presented();
}

QString alertTitle()
{
    ui::AlertController* alert = presentedAlert();
    return alert ? alert->title() : QString();
}

QString alertMessage()
{
    ui::AlertController* alert = presentedAlert();
    return alert ? alert->message() : QString();
}

QStringList alertActions()
{
    ui::AlertController* alert = presentedAlert();
    return alert ? alert->actionTitles() : QStringList();
}

bool tapAlertAction(const QString& title)
{
    ui::AlertController* alert = presentedAlert();
    return alert && alert->tapAction(title);
}

QString lastToast()
{
    return ui::Toast::lastMessage();
}

std::vector<ui::ViewController*> navigationStack()
{
    ui::ViewController* top = topScreen();
    // Null when the top screen has no navigation controller, which yields the empty stack.
    ui::NavigationController* nav = top ? top->navigationController() : nullptr;
    return nav ? nav->viewControllers() : std::vector<ui::ViewController*>{};
}

bool hudShown(const QWidget* view)
{
    return ui::ActivityIndicator::isShown(view);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // Asks once more at the deadline, so a condition that became true during the last turn
        // still counts as met.
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not run deleteLater deletions, so they are sent here; without this, a
        // condition waiting for an object to be gone would never hold.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void flushEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second pass runs whatever the deletions and the first pass posted in turn.
    QCoreApplication::processEvents();
}

} // namespace probes
