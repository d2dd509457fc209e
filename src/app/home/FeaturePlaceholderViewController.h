#pragma once

#include "platform/ui/ViewController.h"

namespace app {

// What a menu opens for a feature whose own screens have not landed: a plain page under the
// feature's name, which the feature replaces by registering its screen.
class FeaturePlaceholderViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit FeaturePlaceholderViewController(QObject* parent = nullptr);
};

} // namespace app
