#pragma once

#include "platform/ui/ViewController.h"

namespace app {

// The base of the home page: a white view, presented full screen.
class HomeBaseViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit HomeBaseViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};

// A category's sub-menu screen: a plain white page. Nothing opens it.
class ClassifySubMenuController : public HomeBaseViewController {
    Q_OBJECT
public:
    explicit ClassifySubMenuController(QObject* parent = nullptr);

    int categoryId = 0;
    bool isVipPush = false;
};

} // namespace app
