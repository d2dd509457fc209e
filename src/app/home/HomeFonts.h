#pragma once

#include <QFont>

namespace app {

// The light face the home page and the workbench write their captions in, at a size in points.
QFont pingFangLight(double pointSize);

} // namespace app
