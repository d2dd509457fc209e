#pragma once

#include "platform/ui/ContainerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <QPalette>

#include <vector>

namespace ui {

// What the screens that hold other screens (navigation stack, tabs) share about their view.

// Their root view: white and screen-sized until the window places it.
inline ContainerView* makeContainerRoot()
{
    auto* root = new ContainerView;
    root->resize(Screen::size());
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::white);
    root->setPalette(palette);
    return root;
}

// Hides the loaded views of all `children` but `shown`'s, and makes that one (loading it if
// need be) fill `content`. Returns it, or nullptr when no child is shown.
inline QWidget* showOnlyChild(const std::vector<ViewController*>& children, ViewController* shown, QWidget* content)
{
    for (ViewController* vc : children) {
        if (vc != shown && vc->isViewLoaded())
            vc->view()->hide();
    }
    if (!shown)
        return nullptr;
    QWidget* view = shown->view();
    if (view->parentWidget() != content)
        view->setParent(content);
    view->setGeometry(content->rect());
    view->show();
    return view;
}

} // namespace ui
