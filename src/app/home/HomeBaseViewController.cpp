/*
 * Sets up the common look of home-page screens: a white, self-filling root view and full-screen
 * presentation, both applied when the view loads.
 */
#include "app/home/HomeBaseViewController.h"

#include "app/core/Colors.h"

#include <QPalette>
#include <QWidget>

namespace app {

HomeBaseViewController::HomeBaseViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

void HomeBaseViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, colors::white);
    root->setPalette(palette);
    setModalPresentationStyle(ui::PresentationStyle::FullScreen);
}

// Adds only its two public fields; it shows the same white page as its base.
ClassifySubMenuController::ClassifySubMenuController(QObject* parent)
    : HomeBaseViewController(parent)
{
}

} // namespace app
