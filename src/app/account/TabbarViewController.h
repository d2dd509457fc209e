#pragma once

#include "platform/ui/TabBarController.h"

namespace app {

// The main tab screen: home, workbench and settings, each inside its own navigation stack.
// The home and workbench screens come from the storyboard ("HomeVIPController",
// "GongzuoViewController"); until their subsystem registers them, plain titled screens stand in.
class TabbarViewController : public ui::TabBarController {
    Q_OBJECT
public:
    explicit TabbarViewController(QObject* parent = nullptr);
};

} // namespace app
