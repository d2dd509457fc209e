/*
 * Shows toasts and the activity indicator on a screen's view, doing nothing for a null screen.
 */
#include "app/core/Toasts.h"

#include "app/core/GlobalConstants.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace app {

void showToast(ui::ViewController* screen, const QString& message)
{
    if (screen)
        ui::Toast::show(screen->view(), message);
}

void showLoadingToast(ui::ViewController* screen)
{
    if (!screen)
        return;
    QWidget* view = screen->view();
    // Fallback point: on a 375×812 screen this gives (187, 342). It is replaced by the key
    // window's centre, mapped into the view, when the view belongs to the key window.
    QPoint at(int(screenWidth() / 2), int(screenHeight() / 2 - 64));
    if (ui::Window* key = ui::Window::keyWindow(); key && ui::Window::forWidget(view) == key)
        at = view->mapFrom(key, QPoint(key->width() / 2, key->height() / 2));
    ui::ActivityIndicator::show(view, at);
}

void hideLoadingToast(ui::ViewController* screen)
{
    // Hides only when the view has loaded, so a screen whose view never loaded is left alone.
    if (screen && screen->isViewLoaded())
        ui::ActivityIndicator::hide(screen->view());
}

} // namespace app
