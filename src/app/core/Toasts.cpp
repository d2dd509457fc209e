#include "app/core/Toasts.h"

#include "app/core/GlobalConstants.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace app {

void showToast(ui::ViewController& screen, const QString& message)
{
    ui::Toast::show(screen.view(), message);
}

void showLoadingToast(ui::ViewController& screen)
{
    QWidget* view = screen.view();
    ui::Window* key = ui::Window::keyWindow();
    QPoint at(int(screenWidth() / 2), int(screenHeight() / 2 - 64));
    if (key && key->isAncestorOf(view))
        at = view->mapFrom(key, QPoint(key->width() / 2, key->height() / 2));
    ui::ActivityIndicator::show(view, at);
}

void hideLoadingToast(ui::ViewController& screen)
{
    ui::ActivityIndicator::hide(screen.view());
}

} // namespace app
