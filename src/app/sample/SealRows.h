#pragma once

#include <QPixmap>

namespace app {

// The scan button of the seal rows and the camera button of the photo row; drawn here when
// the icon set has none.
QPixmap sampleScanButtonImage();
QPixmap sampleCameraButtonImage();

} // namespace app
