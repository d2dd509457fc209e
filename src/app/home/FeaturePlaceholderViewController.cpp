#include "app/home/FeaturePlaceholderViewController.h"

namespace app {

FeaturePlaceholderViewController::FeaturePlaceholderViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

} // namespace app
