#pragma once

#include <QPixmap>

namespace app {

// The scan button of the seal rows; drawn here when the icon set has none.
QPixmap sampleScanButtonImage();

} // namespace app
